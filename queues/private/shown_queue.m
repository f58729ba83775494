% [n, a, b] = shown_queue (name, q, args, nout): the part of disp that the
% queue classes share.  Judges the call (args and nout, disp's arguments
% and results) by the backend of the class `name`; shows an array of
% queues by its size, and a queue without storage as such, giving n = -1;
% otherwise shows nothing and gives the count n and the first element
% (a, b) that the backend's describe gives, for the class's own line.
% Shared by the queue classes: the build puts a copy in each class
% folder's private/.
function [n, a, b] = shown_queue (name, q, args, nout)
  backend = [name '_backend'];
  feval (backend, 'check', 'disp', args, nout);
  n = -1;
  a = [];
  b = [];
  if (numel (q) ~= 1)
    fprintf ('  %s array of %s\n', ...
             strjoin (arrayfun (@num2str, size (q), 'UniformOutput', false), ...
                      'x'), name);
    return;
  end
  [n, a, b] = feval (backend, 'describe', q);
  if (n < 0)
    fprintf (['  %s without storage (it was deleted, or its backend was ' ...
              'unloaded)\n'], name);
  end
end
