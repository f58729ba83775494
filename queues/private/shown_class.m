% c = shown_class (a): the class of a as the queues' refusals name it
% ("complex double", "sparse double", "int8", ...).  Shared by the queue
% classes: the build puts a copy in each class folder's private/.
function c = shown_class (a)
  c = class (a);
  if (isnumeric (a) && ~ isreal (a))
    c = ['complex ' c];
  elseif (issparse (a))
    c = ['sparse ' c];
  end
end
