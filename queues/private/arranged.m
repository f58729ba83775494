% r = arranged (name, how, args): horzcat, vertcat, cat or repmat (how)
% of queues of the class `name` and empty arrays (args, the
% method's varargin), as the host makes arrays of objects.  MATLAB's
% builtin does; Octave's would call the class's methods again, so here the
% elements are arranged as cells and the array made of them.  Octave
% before 11 makes no arrays of objects but by indexed assignment, which
% cannot give every shape: refused.  Shared by the queue classes: the
% build puts a copy in each class folder's private/.
function r = arranged (name, how, args)
  if (~ exist ('OCTAVE_VERSION', 'builtin'))
    r = builtin (how, args{:});
    return;
  end
  if (compare_versions (OCTAVE_VERSION, '11.0.0', '<'))
    error ([name ':concatenate'], ['%s: Octave %s makes no array of ' ...
           'objects by %s (Octave 11 does); keep queues in a cell, ' ...
           '{q, r}.'], name, OCTAVE_VERSION, how);
  end
  switch (how)
    case 'horzcat'
      r = joined (name, 2, args);
    case 'vertcat'
      r = joined (name, 1, args);
    case 'cat'
      r = joined (name, args{1}, args(2:end));
    case 'repmat'
      r = of_cells (repmat (cells_of (args{1}), args{2:end}), args{1});
  end
end

% The parts concatenated along dim: queues, and empty arrays, which add
% nothing.  Empty by numel: a queue's isempty says whether it holds
% anything, so an empty queue of another class would pass for [].
function r = joined (name, dim, parts)
  cells = cell (size (parts));
  for k = 1:numel (parts)
    p = parts{k};
    if (~ isa (p, name) && numel (p) > 0)
      error ([name ':concatenate'], ['%s: queues concatenate with ' ...
             'queues only, not with %s.'], name, class (p));
    end
    cells{k} = cells_of (p);
  end
  queues = parts(cellfun (@(p) isa (p, name), parts));
  r = of_cells (cat (dim, cells{:}), queues{1});
end

% The elements of a, each in a cell, in a's shape.
function c = cells_of (a)
  c = cell (size (a));
  for j = 1:numel (a)
    c{j} = a(j);
  end
end

% The array of the queues in c, in c's shape (an empty one of like's class
% for an empty c).
function r = of_cells (c, like)
  if (isempty (c))
    r = reshape (like([]), size (c));
    return;
  end
  r = c{1};
  for k = 2:numel (c)
    r(k) = c{k};
  end
  r = reshape (r, size (c));
end
