% [a, b] = saved_arrays (name, s, fields, held): the two arrays that
% saveobj of the class `name` saved in s under fields{1} and fields{2}, with
% Format 1, once judged: one struct (a queue itself is none), both fields,
% real full doubles of the same number of elements.  Anything else is
% refused (CLASS:badSaved), never trusted; what the arrays hold is the
% backend's to judge.  Shared by the queue classes: the build puts a copy
% in each class folder's private/.
function [a, b] = saved_arrays (name, s, fields, held)
  id = [name ':badSaved'];
  if (~ isstruct (s))
    error (id, '%s: loadobj takes a struct that saveobj made, not %s.', ...
           name, shown_class (s));
  end
  if (numel (s) ~= 1)
    error (id, ['%s: loadobj takes one struct that saveobj made, not a ' ...
           '%s struct array.'], name, ...
           strjoin (arrayfun (@num2str, size (s), 'UniformOutput', false), ...
                    'x'));
  end
  if (~ isfield (s, fields{1}) || ~ isfield (s, fields{2}))
    if (isfield (s, 'Id'))
      error (id, ['%s: this struct is a queue that save -v7 wrote, which ' ...
             'keeps no %s; save saveobj (q) instead.'], name, held);
    end
    error (id, '%s: the struct has no %s and %s of a saved queue.', ...
           name, fields{1}, fields{2});
  end
  % Format is the double 1 that saveobj writes, not a value equal to it
  % (true, int8 (1), 1 + 0i).
  if (~ isfield (s, 'Format') || ~ isa (s.Format, 'double') ...
      || ~ isscalar (s.Format) || ~ isreal (s.Format) ...
      || issparse (s.Format) || s.Format ~= 1)
    error (id, '%s: the struct is of no format this class reads.', name);
  end
  for f = fields
    v = s.(f{1});
    if (~ isa (v, 'double') || issparse (v) || ~ isreal (v))
      error (id, '%s: the saved %s must be real full doubles, not %s.', ...
             name, f{1}, shown_class (v));
    end
  end
  a = s.(fields{1});
  b = s.(fields{2});
  if (numel (a) ~= numel (b))
    error (id, ['%s: the saved %s and %s must have the same number of ' ...
           'elements, not %d and %d.'], name, fields{1}, fields{2}, ...
           numel (a), numel (b));
  end
end
