classdef (Sealed) pairqueue < handle
  % -*- texinfo -*-
  % Priority queue of (key, value) pairs on a binary min-heap
  %
  % @deftypefn  {} {@var{q} =} pairqueue ()
  % @deftypefnx {} {@var{q} =} pairqueue (@var{keys}, @var{values})
  % A priority queue of (key, value) pairs: the pair with the smallest key
  % comes out first, and each value travels with its key.
  %
  % @code{pairqueue ()} makes an empty queue.  @code{pairqueue (@var{keys},
  % @var{values})} makes a queue of the pairs (@var{keys}(i),
  % @var{values}(i)), copied: @var{keys} and @var{values} are real numeric or
  % logical arrays (sparse ones too) with the same number of elements, taken
  % in column-major order and converted to double; doubles are kept bit for
  % bit.  The heap is built in linear time.
  %
  % @table @code
  % @item push (@var{q}, @var{key}, @var{value})
  % @itemx push (@var{q}, @var{keys}, @var{values})
  % adds one pair, or many; all or none.
  % @item [@var{key}, @var{value}] = pop (@var{q})
  % takes the smallest pair out.
  % @item [@var{keys}, @var{values}] = pop (@var{q}, @var{k})
  % takes the @var{k} smallest out, in pop order, as @var{k}-by-1 columns.
  % @item [@var{key}, @var{value}] = peek (@var{q})
  % gives the smallest pair and leaves it in the queue.
  % @item @var{q}.Count, isempty (@var{q})
  % the number of pairs, and whether it is 0.
  % @item @var{r} = copy (@var{q})
  % an independent queue with the same pairs in the same positions.
  % @item [@var{keys}, @var{values}] = contents (@var{q})
  % copies of the heap arrays as they stand, Count-by-1 columns.
  % @item disp (@var{q}), or @var{q} without a semicolon
  % shows the number of pairs and the smallest pair.
  % @item delete (@var{q})
  % releases the queue's storage now, not with its last handle.
  % @item @var{s} = saveobj (@var{q}), @var{q} = pairqueue.loadobj (@var{s})
  % the pairs as a struct to save, and a queue made of one again.
  % @item repmat (@var{q}, @var{m}, @var{n}), [@var{q}, @var{r}]
  % arrays of queues, where the host makes arrays of objects.
  % @end table
  %
  % Each has help of its own, @code{help pairqueue.pop} (from Octave 9 on
  % once the method has run in the session: Octave reads the help of a
  % method's own file only when it loads it), and so has @code{Count} from
  % Octave 9 on (Octave 7 shows no help of a property).  In Octave 7,
  % @code{help pairqueue.delete}, @code{.saveobj}, @code{.loadobj} and
  % @code{.repmat} show Octave's own functions of those names, which its
  % help finds first, and in Octave @code{help @@pairqueue/pop} finds no
  % method of a classdef class: the table says what each does, and the
  % reference of the project's @file{docs/reference/} holds each method's
  % help.
  % Method syntax works as well: @code{q.push (k, v)}, @code{q.pop ()}.
  % Each call costs O(log n) for a queue of n pairs (a push of m pairs
  % O(m log (n + m)), or O(n + m) when it rebuilds, a construction O(m)),
  % and no call copies the queue.
  %
  % A pairqueue is a handle: after @code{w = q}, @var{w} and @var{q} are the
  % same queue, and a push through one shows in the other; @code{copy}
  % makes an independent one.  The queue owns its storage: no array of the
  % caller's is ever written or shared, so variables that share storage with
  % the keys or values given, and literals in functions, stay as they were.
  % The storage grows and shrinks geometrically and is released when the
  % last handle to the queue goes (@code{clear q}, or a function returning).
  % A queue holds at most 2^30 pairs.  The class is sealed: it has no
  % subclasses.
  %
  % The order is the one of the commands @code{heapify}, @code{popmin} and
  % @code{heappush}, bit for bit, ties and NaN keys included: a queue made by
  % @code{pairqueue (x, y)} pops the pairs that @code{[x, y] = heapify (x,
  % y)} and then @code{popmin} give, in the same order, and pushes leave the
  % arrays that @code{heappush} leaves, one pair at a time; a push of more
  % than one pair and at least a third as many as the queue holds rebuilds
  % the heap in linear time instead, leaving the arrays that @code{heapify}
  % leaves for the old pairs followed by the new ones.  Equal keys leave in an order set by
  % their positions in the heap, not by their arrival; NaN keys are not
  % ordered (remove them first when the order matters).
  %
  % An interrupt (Ctrl-C) during or right after @code{pop (@var{q},
  % @var{k})} loses no pair in the .oct flavour: the results reach the
  % caller, or the queue holds every pair it held, arranged anew as
  % @code{heapify} arranges them.  Octave's MEX host, and MATLAB's, tell a
  % plug-in nothing of an interrupt: there a pop of many pairs runs to its
  % end, and an interrupt that comes as it ends drops the results.
  %
  % Every refusal begins with @qcode{"pairqueue: "}, names the argument,
  % carries an identifier of its kind (@code{pairqueue:arguments},
  % @code{pairqueue:results}, ...) and leaves the queue as it was; so does
  % asking a method for more results than it gives (@qcode{"pairqueue: pop
  % gives at most 2 results, not 3."}).  The interpreter itself refuses
  % setting @code{Count}, more than one result of @code{pairqueue ()} or
  % @code{@var{q}.Count}, and an argument or a result of @code{delete}.
  % A method given an array of queues (after @code{c = q; c(2) = r})
  % refuses it, but @code{delete} releases each
  % queue of it and @code{disp} shows its size.  Concatenation
  % (@code{[q, r]}, @code{cat}, @code{repmat}) makes an array of queues
  % where the host makes arrays of objects (MATLAB, Octave 11); Octave 7 and
  % 9 make none, and the class refuses it (for @code{[q, r]} Octave puts
  % its own text, @qcode{"pairqueue/horzcat method failed"}, in place of the
  % class's).  Keep several queues in a cell: @code{@{q, r@}}.
  %
  % The class lives in the folder @file{@@pairqueue}, beside the backend
  % @code{pairqueue_backend}: add the folder that holds both to the path
  % (@file{build/oct}, @file{build/mex}, the folder @code{build_mex} made,
  % or the unpacked Windows zip), or @code{pkg load pairheap}; keep one of
  % them on the path.  In Octave the methods a loop calls per element,
  % @code{pop}, @code{push}, @code{peek} and @code{isempty}, are compiled
  % files of the class folder (.oct, or .mex in Octave's MEX host), and the
  % queues live in a library beside them that stays loaded while Octave
  % runs, and keeps the class's definition loaded too: a queue made before
  % @code{clear functions}, or before its folder left the path and came
  % back, keeps its pairs and every method, by name and in method syntax.
  % While the folder is off the path (@code{rmpath}, @code{pkg unload})
  % its queues keep their pairs, but only the methods Octave has loaded
  % work; the others, and @code{pairqueue ()}, fail with Octave's own error
  % until the folder is back.  To change to the other flavour's folder in
  % one session, @code{rmpath} the one, @code{clear functions} and
  % @code{addpath} the other: new queues are then the other flavour's, and
  % the methods of a queue made before, by name, refuse it as a queue
  % without storage (method syntax, @code{q.pop ()}, still reaches its
  % pairs).  In MATLAB the methods are .m files over the MEX plug-in
  % @code{pairqueue_backend}, which holds the queues: after @code{clear
  % mex}, @code{clear functions} or @code{clear all} a queue made before has
  % no storage, as has one that was deleted: its methods refuse with a
  % message that says so, and its id can never reach another queue.
  %
  % Saving: MATLAB's @code{save} and @code{load} keep a queue's pairs, in
  % their positions, through @code{saveobj} and @code{loadobj}.  Octave
  % calls neither, and its @code{save} keeps no pairs of a queue (its own
  % format refuses one; @code{-v7} writes a struct of no use): save the
  % struct that @code{saveobj} gives, and make the queue anew from it,
  % @code{s = saveobj (q); save ("-v7", "f.mat", "s")}, then
  % @code{load ("f.mat"); q = pairqueue.loadobj (s)}.  The formats
  % @code{-v7}, @code{-v6}, @code{-binary} and @code{-hdf5} keep every bit
  % of the keys and values; Octave's default text format, @code{-zip} and
  % @code{-float-binary} do not (NaN payloads are lost, and
  % @code{-float-binary} keeps singles).
  %
  % Example:
  % @example
  % @group
  % q = pairqueue ([5 3 1 4], [1 2 3 4]);
  % push (q, 2, 5);
  % [key, value] = pop (q)       % key = 1, value = 3
  % [keys, values] = pop (q, 2)  % keys = [2; 3], values = [5; 2]
  % q.Count                      % 2
  % @end group
  % @end example
  %
  % @seealso{heapify, popmin, heappush}
  % @end deftypefn

  properties (Hidden, Transient, SetAccess = private)
    % The queue's id in its backend; empty in a queue that was loaded.
    Id = zeros (1, 0);
  end

  properties (Dependent, SetAccess = private)
    % -*- texinfo -*-
    % @deftypefn {} {@var{n} =} @var{q}.Count
    % The number of pairs in the queue @var{q}, a double.
    % @end deftypefn
    Count
  end

  % The methods that a loop calls once per element, each a file of this
  % folder: compiled (pop.oct, or pop.mex in Octave's MEX host), or over
  % the backend (pop.m, for MATLAB).
  methods
    varargout = push (this, varargin)
    varargout = pop (this, varargin)
    varargout = peek (this, varargin)
    varargout = isempty (this, varargin)
  end

  % Each method judges the counts of its arguments and results itself,
  % with the texts of the backend: it passes on its varargin, and asks the
  % backend for as many results as it was asked for, or, where its results
  % are not the backend's, has them judged by the backend's check.  The
  % constructor and Count are given one result by the interpreter, delete
  % the object alone and no result (as MATLAB's destructor must be), and
  % the interpreter refuses more itself.
  methods
    function this = pairqueue (varargin)
      this.Id = pairqueue_backend ('new', varargin);
    end

    function n = get.Count (this)
      n = pairqueue_backend ('count', this);
    end

    function varargout = copy (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{r} =} copy (@var{q})
      % A new queue with the pairs of the queue @var{q} in the same
      % positions, independent of @var{q} from then on (@code{r = q} gives
      % the same queue instead).
      % @end deftypefn
      [varargout{1:max (1, nargout)}] = ...
          pairqueue_backend ('copy', this, varargin, pairqueue ());
    end

    function varargout = contents (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {[@var{keys}, @var{values}] =} contents (@var{q})
      % Copies of the heap arrays of the queue @var{q} as they stand:
      % Count-by-1 columns in heap order (@code{keys(1)} is a smallest key),
      % the arrays that @code{heapify}, @code{popmin} and @code{heappush}
      % would hold.
      % @end deftypefn
      [varargout{1:max (1, nargout)}] = ...
          pairqueue_backend ('contents', this, varargin);
    end

    function varargout = disp (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {} disp (@var{q})
      % Shows the class, the number of pairs and the smallest pair of the
      % queue @var{q}, or that it has no storage.
      % @end deftypefn
      pairqueue_backend ('check', 'disp', varargin, nargout);
      if (numel (this) ~= 1)
        fprintf ('  %s array of pairqueue\n', ...
                 strjoin (arrayfun (@num2str, size (this), ...
                                    'UniformOutput', false), 'x'));
        return;
      end
      [n, key, value] = pairqueue_backend ('describe', this);
      if (n < 0)
        fprintf (['  pairqueue without storage (it was deleted, or its ' ...
                  'backend was unloaded)\n']);
      elseif (n == 0)
        fprintf ('  pairqueue, empty\n');
      elseif (n == 1)
        fprintf ('  pairqueue of 1 pair: key %s, value %s\n', ...
                 num2str (key), num2str (value));
      else
        fprintf ('  pairqueue of %d pairs; smallest key %s, its value %s\n', ...
                 n, num2str (key), num2str (value));
      end
    end

    function varargout = saveobj (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{s} =} saveobj (@var{q})
      % The pairs of the queue @var{q} as a struct that @code{save} keeps:
      % @code{Format} (1), and @code{Keys} and @code{Values}, its heap arrays
      % in their positions, Count-by-1 columns.  MATLAB calls it when it
      % saves a queue; Octave does not (see @code{help pairqueue}).
      % @end deftypefn
      pairqueue_backend ('check', 'saveobj', varargin, nargout);
      [keys, values] = pairqueue_backend ('contents', this, {});
      varargout{1} = struct ('Format', 1, 'Keys', keys, 'Values', values);
    end

    function delete (this)
      % -*- texinfo -*-
      % @deftypefn {} {} delete (@var{q})
      % Releases the storage of the queue @var{q}, or of each queue of an
      % array of them; their methods refuse from then on.  The storage of
      % a queue goes by itself with its last handle.
      % @end deftypefn

      % MATLAB calls a delete method as the destructor only when it takes
      % the object alone and gives nothing; so the interpreter refuses
      % more, before the body runs.  (Reading nargout would also cost 2.3
      % us of a destruction's 13.)
      pairqueue_backend ('free', this);
    end

    function varargout = horzcat (varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{c} =} horzcat (@var{q}, @var{r}, @dots{})
      % The queues side by side, @code{[@var{q}, @var{r}]}: an array of the
      % queues themselves, not of copies, where the host makes arrays of
      % objects (MATLAB, Octave 11); empty arrays add nothing.  Refused with
      % another class, and in Octave before 11, which makes no arrays of
      % objects: keep several queues in a cell, @code{@{q, r@}}.
      % @end deftypefn

      % Concatenation and repmat make arrays of queues where the host makes
      % arrays of objects (MATLAB, Octave 11); before Octave 11 they are
      % refused here, rather than by Octave's internal error.  (Octave puts
      % its own text in place of the class's for [q, r] and [q; r].)  Each
      % help stands inside its method: Octave takes a comment just before a
      % method for that method's help.
      [varargout{1:max (1, nargout)}] = ...
          arranged ('pairqueue', 'horzcat', varargin);
    end

    function varargout = vertcat (varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{c} =} vertcat (@var{q}, @var{r}, @dots{})
      % The queues one above another, @code{[@var{q}; @var{r}]}, as
      % @code{horzcat} puts them side by side.
      % @end deftypefn
      [varargout{1:max (1, nargout)}] = ...
          arranged ('pairqueue', 'vertcat', varargin);
    end

    function varargout = cat (varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{c} =} cat (@var{dim}, @var{q}, @var{r}, @dots{})
      % The queues along dimension @var{dim}, as @code{horzcat} puts them
      % side by side.
      % @end deftypefn
      [varargout{1:max (1, nargout)}] = ...
          arranged ('pairqueue', 'cat', varargin);
    end

    function varargout = repmat (varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{c} =} repmat (@var{q}, @var{m}, @var{n}, @dots{})
      % An @var{m}-by-@var{n} array whose every element is the queue
      % @var{q} itself, not a copy, where the host makes arrays of objects
      % (MATLAB, Octave 11); refused in Octave before 11, as @code{horzcat}
      % is.
      % @end deftypefn
      [varargout{1:max (1, nargout)}] = ...
          arranged ('pairqueue', 'repmat', varargin);
    end
  end

  methods (Static)
    function varargout = loadobj (varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{q} =} pairqueue.loadobj (@var{s})
      % A new queue with the pairs of @var{s}, a struct that @code{saveobj}
      % made, in their positions, bit for bit.  Arrays that are not in heap
      % order (no key greater than a child's) are arranged into a heap, as
      % @code{pairqueue (keys, values)} arranges them.  A struct that holds
      % no such pairs is refused, never trusted.  MATLAB calls it when it
      % loads a queue; in Octave call it yourself.
      % @end deftypefn
      pairqueue_backend ('check', 'loadobj', varargin, nargout);
      s = varargin{1};
      if (isa (s, 'pairqueue'))
        varargout{1} = s;      % MATLAB may give back what it could load itself
        return;
      end
      [keys, values] = saved_arrays ('pairqueue', s, {'Keys', 'Values'}, ...
                                     'pairs');
      q = pairqueue ();
      pairqueue_backend ('load', q, {keys, values});
      varargout{1} = q;
    end
  end
end

%!test
%! q = pairqueue ([5 3 1 4], [1 2 3 4]);
%! push (q, 2, 5);
%! [key, value] = pop (q);
%! assert ([key, value], [1, 3]);
%! [keys, values] = pop (q, 2);
%! assert ({keys, values}, {[2; 3], [5; 2]});
%! assert (q.Count, 2);

% The flavour of the commands and of the backend on the path, and the
% commands called in that flavour's form: the .oct ones give the new
% arrays back, the .mex ones change fresh arrays in place (and push only
% into preallocated room).
%!function f = flavour ()
%!  [~, ~, ext] = fileparts (which ("pairqueue_backend"));
%!  f = ext(2:end);
%!endfunction
%!function v = fresh (v)
%!  v = v(:);
%!  if (! isempty (v))
%!    v(1) = v(1);      # storage of its own, bits kept (x + 0 turns -0 to 0)
%!  endif
%!endfunction
%!function [x, y] = cmd_heapify (x, y)
%!  x = fresh (x);  y = fresh (y);
%!  if (strcmp (flavour (), "mex"))
%!    heapify (x, y);
%!  else
%!    [x, y] = heapify (x, y);
%!  endif
%!endfunction
%!function [n, key, value, x, y] = cmd_popmin (n, x, y)
%!  if (strcmp (flavour (), "mex"))
%!    [n, key, value] = popmin (n, x, y);
%!  else
%!    [n, key, value, x, y] = popmin (n, x, y);
%!  endif
%!endfunction
%!function [n, x, y] = cmd_heappush (n, x, y, key, value)
%!  if (strcmp (flavour (), "mex"))
%!    x = [x; 0];  y = [y; 0];    # new storage, with room for the pair
%!    n = heappush (n, x, y, key, value);
%!  else
%!    [n, x, y] = heappush (n, x, y, key, value);
%!  endif
%!endfunction
%!function b = bits (v)
%!  b = typecast (v(:), "uint64");
%!endfunction

% Keys with ties, NaN keys (with payloads), signed zeros and infinities;
% values with NaN payloads and signed zeros.
%!function [keys, values] = random_pairs (n)
%!  p = typecast (uint64 (0x7FF8000000001234), "double");
%!  q = typecast (uint64 (0xFFF800000000BEEF), "double");
%!  alphabet = [NaN, p, 0, -0, 1, 2, 2, 3, -1.5, Inf, -Inf, 1e-310];
%!  keys = alphabet(randi (numel (alphabet), n, 1));
%!  keys = keys(:);
%!  values = (1:n)';
%!  values(rand (n, 1) < 0.2) = q;
%!  values(rand (n, 1) < 0.1) = -0;
%!endfunction

% Pops from pairqueue (x, y) give, bit for bit, what heapify and popmin
% give, in the same order; after each step the queue's arrays are the
% commands' first n elements.
%!test
%! rand ("seed", 11);  randn ("seed", 11);
%! for n = [0 1 2 3 7 50 257]
%!   [keys, values] = random_pairs (n);
%!   q = pairqueue (keys, values);
%!   [x, y] = cmd_heapify (keys, values);
%!   [qx, qy] = contents (q);
%!   assert ({bits(qx), bits(qy)}, {bits(x), bits(y)});
%!   m = n;
%!   while (m > 0)
%!     k = min (m, randi (3) - 1);
%!     if (k == 0)
%!       [key, value] = pop (q);
%!       [m, ck, cv, x, y] = cmd_popmin (m, x, y);
%!       assert (bits ([key, value]), bits ([ck, cv]));
%!     else
%!       [ks, vs] = pop (q, k);
%!       assert (size (ks), [k, 1]);
%!       for j = 1:k
%!         [m, ck, cv, x, y] = cmd_popmin (m, x, y);
%!         assert (bits ([ks(j), vs(j)]), bits ([ck, cv]));
%!       endfor
%!     endif
%!     [qx, qy] = contents (q);
%!     assert ({bits(qx), bits(qy)}, {bits(x(1:m)), bits(y(1:m))});
%!     assert (q.Count, m);
%!   endwhile
%!   assert (isempty (q));
%! endfor

% Pushes leave the arrays heappush leaves, one pair at a time, or, for a
% block of at least a third as many pairs as the queue holds, the arrays
% heapify leaves for the old pairs and the new ones behind them; pops in
% between as popmin gives them.
%!test
%! rand ("seed", 12);
%! q = pairqueue ();
%! x = zeros (0, 1);  y = x;  n = 0;
%! for step = 1:150
%!   if (n > 0 && rand () < 0.3)
%!     [key, value] = pop (q);
%!     [n, ck, cv, x, y] = cmd_popmin (n, x, y);
%!     x = x(1:n);  y = y(1:n);
%!     assert (bits ([key, value]), bits ([ck, cv]));
%!   else
%!     m = randi (4) - 1;
%!     if (n < 60 && rand () < 0.2)
%!       m = ceil (n / 3) + randi (3) - 2;   # about a third of the queue
%!     endif
%!     [keys, values] = random_pairs (m);
%!     if (rand () < 0.5)
%!       push (q, keys', values');      # rows: column-major all the same
%!     else
%!       q.push (keys, values);
%!     endif
%!     if (numel (keys) > 1 && 3 * numel (keys) >= n)
%!       [x, y] = cmd_heapify ([x; keys], [y; values]);
%!       n = numel (x);
%!     else
%!       for j = 1:numel (keys)
%!         [n, x, y] = cmd_heappush (n, x, y, keys(j), values(j));
%!       endfor
%!     endif
%!   endif
%!   [qx, qy] = contents (q);
%!   assert ({bits(qx), bits(qy)}, {bits(x), bits(y)});
%! endfor

% Keys and values of every real numeric class, logical and sparse ones,
% ranges and N-d arrays, in column-major order, converted to double as
% double () converts them.
%!test
%! big = intmax ("uint64");
%! cases = {
%!   int8([3 -1 2]), uint16([7 8 9]);
%!   single([2.5 1.25]), logical([1 0]);
%!   uint64([big; 0; 5]), int64([-5; intmax("int64"); 1]);
%!   sparse([0 2; 1 0]), sparse(logical([1 0; 0 1]));
%!   4:-1:1, (1:4)*10;
%!   cat(3, [2 1], [4 3]), ones(1, 2, 2);
%!   true, int32(7);
%! };
%! for c = cases'
%!   [keys, values] = deal (c{:});
%!   q = pairqueue (keys, values);
%!   [x, y] = cmd_heapify (double (full (keys)), double (full (values)));
%!   [qx, qy] = contents (q);
%!   assert ({bits(qx), bits(qy)}, {bits(x), bits(y)});
%!   r = pairqueue ();
%!   push (r, keys, values);
%!   [kr, vr] = pop (r, r.Count);
%!   assert (sort (kr), sort (double (full (keys(:)))));
%!   assert (class (kr), "double");
%! endfor

% No array of the caller's is written or shared: variables sharing the
% storage of the arguments, transposes, results taken out, and a literal
% inside a function stay as they were, in either flavour.
%!function [first, later] = drain_a_literal ()
%!  q = pairqueue ([5; 3; 1; 4], [1; 2; 3; 4]);
%!  [first, ~] = pop (q, 4);
%!  x = [5; 3; 1; 4];
%!  later = x;
%!endfunction
%!test
%! x = [5; 3; 1; 4] + 0;  y = [1; 2; 3; 4] + 0;
%! w = x;  r = x';  v = y;
%! q = pairqueue (x, y);
%! push (q, x, y);
%! pop (q, 3);
%! push (q, r, y');
%! assert ({x, y, w, r, v}, {[5; 3; 1; 4], [1; 2; 3; 4], [5; 3; 1; 4], ...
%!                          [5 3 1 4], [1; 2; 3; 4]});
%! [a, b] = contents (q);
%! a(:) = 0;  b(:) = 0;
%! assert (q.Count, 9);
%! [a, b] = contents (q);
%! assert (any (a != 0));
%! [first, later] = drain_a_literal ();
%! [first, later2] = drain_a_literal ();
%! assert ({first, later, later2}, {[1; 3; 4; 5], [5; 3; 1; 4], [5; 3; 1; 4]});

% Handle semantics: w = q is the same queue; copy is not, and keeps the
% positions.
%!test
%! q = pairqueue ([4 2 6 1], [40 20 60 10]);
%! w = q;
%! push (w, 0, 0);
%! assert (q.Count, 5);
%! [key, value] = peek (q);
%! assert ([key, value], [0, 0]);
%! r = copy (q);
%! [a, b] = contents (q);
%! [c, d] = contents (r);
%! assert ({c, d}, {a, b});
%! pop (r);
%! push (q, -1, -10);
%! assert ([q.Count, r.Count], [6, 4]);
%! assert (peek (r), 1);
%! assert (peek (q), -1);
%! s = copy (pairqueue ());
%! assert (isempty (s));

% pop (q, k) for k = 0 and k = Count; results in pop order as columns;
% k of any real numeric class, -0 counting as 0.
%!test
%! q = pairqueue ([3 1 2], [30 10 20]);
%! [k, v] = pop (q, 0);
%! assert ({size(k), size(v), class(k)}, {[0 1], [0 1], "double"});
%! [k, v] = pop (q, int8 (1));
%! assert ([k, v], [1, 10]);
%! [k, v] = pop (q, -0);
%! assert (size (k), [0 1]);
%! [k, v] = q.pop (single (2));
%! assert ({k, v}, {[2; 3], [20; 30]});
%! [k, v] = contents (q);
%! assert ({size(k), size(v)}, {[0 1], [0 1]});
%! [k, v] = pop (q, 0);
%! assert (size (k), [0 1]);
%! assert (isempty (q) && q.Count == 0);
%! assert (class (isempty (q)), "logical");

% A refused call changes nothing: a push of many pairs goes in whole or
% not at all.
%!test
%! q = pairqueue ([3 1 2], [30 10 20]);
%! [a, b] = contents (q);
%! bad = {
%!   @() push(q, [1 2 3], [1 2]);
%!   @() push(q, [1 2], {1, 2});
%!   @() push(q, [1 2i], [1 2]);
%!   @() push(q, "ab", [1 2]);
%!   @() push(q, sparse(2^30 - 2, 1), sparse(2^30 - 2, 1));
%!   @() push(q, 1);
%!   @() pop(q, 4);
%!   @() pop(q, 1.5);
%!   @() pop(q, [1 1]);
%!   @() pop(q, 1, 2);
%!   @() peek(q, 1);
%!   @() copy(q, 1);
%!   @() contents(q, 1);
%!   @() isempty(q, 1);
%! };
%! for k = 1:numel (bad)
%!   msg = "";
%!   try
%!     bad{k} ();
%!   catch err
%!     msg = err.message;
%!   end_try_catch
%!   ## Not msg alone: an empty message makes assert pass.
%!   assert (strncmp (msg, "pairqueue: ", 11), "call %d gave '%s'", k, msg);
%!   [c, d] = contents (q);
%!   assert ({bits(c), bits(d)}, {bits(a), bits(b)});
%! endfor

%!test
%! q = pairqueue ();
%! assert (strtrim (evalc ("disp (q)")), "pairqueue, empty");
%! push (q, [2 1], [20 10]);
%! assert (strtrim (evalc ("disp (q)")),
%!         "pairqueue of 2 pairs; smallest key 1, its value 10");
%! pop (q);
%! assert (strtrim (evalc ("disp (q)")), "pairqueue of 1 pair: key 2, value 20");
%! s = evalc ("q");
%! assert (! isempty (strfind (s, "q =")));
%! assert (! isempty (strfind (s, "pairqueue of 1 pair")));

% saveobj and loadobj give back the queue bit for bit, through a file too
% (Octave calls neither itself): NaN keys and payloads, signed zeros.
%!test
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! q = pairqueue ([3 NaN 1 -0 0 2 p 4], [p -0 1 2 3 NaN 0 -Inf]);
%! push (q, 5, 6);
%! pop (q);
%! s = saveobj (q);
%! assert (fieldnames (s), {"Format"; "Keys"; "Values"});
%! f = [tempname() ".mat"];
%! save ("-v7", f, "s");
%! t = load (f);
%! unlink (f);
%! [a, b] = contents (q);
%! for r = {pairqueue.loadobj(s), pairqueue.loadobj(t.s)}
%!   [c, d] = contents (r{1});
%!   assert ({bits(c), bits(d)}, {bits(a), bits(b)});
%! endfor
%! e = pairqueue.loadobj (saveobj (pairqueue ()));
%! assert (isempty (e));

% A struct not in heap order is arranged into a heap of its pairs; one that
% holds no sound pairs is refused, never trusted.
%!test
%! s = saveobj (pairqueue ([5 3 8 1 9 2], [50 30 80 10 90 20]));
%! r = s;
%! r.Keys = flipud (s.Keys);
%! r.Values = flipud (s.Values);
%! [x, y] = cmd_heapify (r.Keys, r.Values);
%! [c, d] = contents (pairqueue.loadobj (r));
%! assert ({c, d}, {x, y});
%! bad = {
%!   3, "loadobj takes a struct that saveobj made, not double.";
%!   struct(), "the struct has no Keys and Values of a saved queue.";
%!   struct("Id", [1 2], "Count", 6), "this struct is a queue that save -v7 wrote";
%!   setfield(s, "Keys", s.Keys(1:end-1)), "must have the same number of elements, not 5 and 6.";
%!   setfield(s, "Keys", complex(s.Keys)), "the saved Keys must be real full doubles, not complex double.";
%!   setfield(s, "Values", int32(s.Values)), "the saved Values must be real full doubles, not int32.";
%!   setfield(s, "Format", 2), "of no format this class reads.";
%!   [s s], "not a 1x2 struct array.";
%! };
%! for k = 1:rows (bad)
%!   msg = "accepted";
%!   id = "";
%!   try
%!     pairqueue.loadobj (bad{k,1});
%!   catch err
%!     [msg, id] = deal (err.message, err.identifier);
%!   end_try_catch
%!   assert (strncmp (msg, "pairqueue: ", 11) && ! isempty (strfind (msg, bad{k,2})),
%!           "case %d gave '%s'", k, msg);
%!   assert (id, "pairqueue:badSaved");
%! endfor

%!test
%! s = evalc ("help pairqueue");
%! assert (! isempty (strfind (s, "A priority queue of (key, value) pairs")));
%! for m = {"push", "pop", "peek", "isempty", "copy", "contents", "disp", "saveobj", "loadobj", "delete", "horzcat", "vertcat", "cat", "repmat"}
%!   h = evalc (["help pairqueue." m{1}]);
%!   ## The method's own help, or Octave's function of the name, which the
%!   ## class's help then names.
%!   own = ! isempty (strfind (h, "queue")) && ! isempty (strfind (h, [m{1} " ("]));
%!   assert (own || ! isempty (strfind (s, ["." m{1} "'"])), m{1});
%! endfor
%! ## Octave 7 shows the help of no property.
%! if (compare_versions (OCTAVE_VERSION, "9.0.0", ">="))
%!   s = evalc ("help pairqueue.Count");
%!   assert (! isempty (strfind (s, "The number of pairs in the queue")));
%! endif

% An array of queues holds the queues themselves: made by indexed
% assignment everywhere, by concatenation where the host makes arrays of
% objects; delete releases each queue of it.
%!test
%! q = pairqueue (1, 10);
%! r = pairqueue (2, 20);
%! c = q;
%! c(2) = r;
%! if (compare_versions (OCTAVE_VERSION, "11.0.0", ">="))
%!   c = [c; [r, q]];
%!   assert (size (c), [2 2]);
%!   push (c(1,2), 0, 0);
%!   assert (peek (r), 0);
%! endif
%! assert (strtrim (evalc ("disp (c)")), sprintf ("%dx2 array of pairqueue", rows (c)));
%! delete (c);
%! fail ("pop (q)", "no storage");
%! fail ("pop (r)", "no storage");

% methods lists what a user may call, and nothing private.
%!test
%! listed = evalc ("methods pairqueue");
%! for m = {"push", "pop", "peek", "isempty", "copy", "contents", "disp", "saveobj", "delete"}
%!   assert (! isempty (regexp (listed, ['\<' m{1} '\>'], "once")), m{1});
%! endfor
%! assert (isempty (strfind (listed, "shown_class")));

% The save formats that keep every bit of a saved queue, and those that
% do not, as the help says.
%!test
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! sn = typecast (uint64 (0x7FF0000000000001), "double");
%! q = pairqueue ([p 1 -0], [sn -0 p]);
%! s = saveobj (q);
%! formats = {"-v7", true; "-v6", true; "-binary", true; "-hdf5", true;
%!            "-text", false; "-zip", false; "-float-binary", false};
%! for k = 1:rows (formats)
%!   f = tempname ();
%!   save (formats{k,1}, f, "s");
%!   t = load (f);
%!   unlink (f);
%!   kept = isequal (bits (t.s.Keys), bits (s.Keys)) ...
%!          && isequal (bits (t.s.Values), bits (s.Values));
%!   assert (kept, formats{k,2}, formats{k,1});
%! endfor

%!error <^pairqueue: pairqueue takes no argument, or keys and values\.$> pairqueue (1)
%!error <^pairqueue: pairqueue takes no argument, or keys and values\.$> pairqueue (1, 2, 3)
%!error <^pairqueue: keys must be a real numeric or logical array, not cell\.$> pairqueue ({1}, 2)
%!error <^pairqueue: values must be a real numeric or logical array, not char\.$> pairqueue (1, "a")
%!error <^pairqueue: values must be a real numeric or logical array, not struct\.$> pairqueue (1, struct ())
%!error <^pairqueue: keys must be a real numeric or logical array, not function_handle\.$> pairqueue (@sin, 1)
%!error <^pairqueue: keys must be real, not complex\.$> pairqueue (sparse ([1i 2]), [1 2])
%!error <^pairqueue: keys and values must have the same number of elements, not 2 and 3\.$> pairqueue ([1 2], [1 2 3])
%!error <^pairqueue: 1073741825 pairs would exceed the limit of 1073741824 per queue\.$> pairqueue (sparse (2^30 + 1, 1), sparse (2^30 + 1, 1))
%!error <^pairqueue: push takes keys and values\.$> push (pairqueue (), 1, 2, 3)
%!error <^pairqueue: pop of an empty queue\.$> pop (pairqueue ())
%!error <^pairqueue: peek of an empty queue\.$> peek (pairqueue ())
%!error <^pairqueue: pop takes at most one argument, k\.$> pop (pairqueue (1, 1), 1, 1)
%!error <^pairqueue: k must be a whole number from 0 to Count, not -1\.$> pop (pairqueue (1, 1), -1)
%!error <^pairqueue: k must be a whole number from 0 to Count, not 0\.5\.$> pop (pairqueue (1, 1), 0.5)
%!error <^pairqueue: k must be a whole number from 0 to Count, not NaN\.$> pop (pairqueue (1, 1), NaN)
%!error <^pairqueue: k is Inf, but the queue holds 1 pair\.$> pop (pairqueue (1, 1), Inf)
%!error <^pairqueue: k is 2, but the queue holds 1 pair\.$> pop (pairqueue (1, 1), 2)
%!error <^pairqueue: k must be a scalar, not 0x0\.$> pop (pairqueue (1, 1), [])
%!error <^pairqueue: k must be a real numeric scalar, not char\.$> pop (pairqueue (1, 1), "1")
%!error <^pairqueue: k must be real, not complex\.$> pop (pairqueue (1, 1), 1i)

% The file runs in MATLAB too: outside the class, only comments (test
% blocks included); no line begins with Octave's own comment character.
%!test
%! text = strsplit (fileread (which ("pairqueue")), "\n");
%! assert (isempty (find (strncmp (text, "#", 1), 1)));
