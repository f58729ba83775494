classdef (Sealed) pairqueue < handle
  % -*- texinfo -*-
  % Priority queue of (key, value) pairs on a binary min-heap
  %
  % @deftypefn  {} {@var{q} =} pairqueue ()
  % @deftypefnx {} {@var{q} =} pairqueue (@var{keys}, @var{values})
  % @deftypefnx {} {@var{q} =} pairqueue (@dots{}, "Ties", @var{order})
  % A priority queue of (key, value) pairs: the pair with the smallest key
  % comes out first, and each value travels with its key.
  %
  % @code{pairqueue ()} makes an empty queue.  @code{pairqueue (@var{keys},
  % @var{values})} makes a queue of the pairs (@var{keys}(i),
  % @var{values}(i)), copied: @var{keys} and @var{values} are real numeric or
  % logical arrays (sparse ones too) with the same number of elements, taken
  % in column-major order and converted to double; doubles are kept bit for
  % bit.  The heap is built in linear time.  Either form may end with the
  % option @qcode{"Ties"} and @var{order}, @qcode{"any"} (the default) or
  % @qcode{"arrival"}, names and values in any case (below).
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
  % @item @var{q}.Ties
  % the order of equal keys: @qcode{"any"} or @qcode{"arrival"}.
  % @item @var{r} = copy (@var{q})
  % an independent queue with the same pairs in the same positions.
  % @item [@var{keys}, @var{values}] = contents (@var{q})
  % copies of the heap arrays as they stand, Count-by-1 columns.
  % @item disp (@var{q}), or @var{q} without a semicolon
  % shows the number of pairs, the first pair, and the ties when they are
  % @qcode{"arrival"}.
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
  % method's own file only when it loads it), and so have @code{Count}
  % and @code{Ties} from Octave 9 on (Octave 7 shows no help of a
  % property).  In Octave 7, @code{help pairqueue.delete},
  % @code{.saveobj}, @code{.loadobj} and @code{.repmat} show Octave's
  % own functions of those names, which its help finds first, and in
  % Octave @code{help @@pairqueue/pop} finds no method of a classdef
  % class: the table says what each does, and the reference of the
  % project's @file{docs/reference/} holds each method's help.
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
  % The order: ascending key, every NaN key after every number (NaN keys
  % all tie with each other); a NaN never changes the order of the other
  % keys.  Equal keys, -0 and +0 alike, leave in an order set by their
  % positions in the heap, unless the queue was made with
  % @qcode{"Ties"}, @qcode{"arrival"}: then they leave in the order they
  % came in (a construction's pairs in the order of the arrays, then each
  % push in turn, the pairs of one push in their order), NaN keys among
  % themselves too, at a cost of 8 bytes more per pair.
  %
  % The pairs with a number key are a heap of their own; with ties
  % @qcode{"any"} it is kept by the commands' own core, so for keys without
  % NaN the order is the one of the commands @code{heapify}, @code{popmin}
  % and @code{heappush}, bit for bit, ties included: a queue made by
  % @code{pairqueue (x, y)} pops the pairs that @code{[x, y] = heapify (x,
  % y)} and then @code{popmin} give, in the same order, and pushes leave
  % the arrays that @code{heappush} leaves, one pair at a time; a push of
  % more than one pair and at least a third as many as the heap holds
  % rebuilds it in linear time instead, leaving the arrays that
  % @code{heapify} leaves for the old pairs followed by the new ones.  With
  % NaN keys the same holds of the pairs with a number key alone, and the
  % pairs with a NaN key follow them in the order they came in.  (The
  % commands themselves order no NaN key.)
  %
  % The largest key first: negate the keys, @code{q = pairqueue (-keys,
  % values)}, and the keys popped, @code{[k, v] = pop (q); k = -k}.
  % Negation flips only the sign bit, so @code{-(-k)} gives every bit back,
  % NaN payloads included, and a NaN stays a NaN, so NaN keys still come
  % last.
  %
  % An interrupt (Ctrl-C) during or right after @code{pop (@var{q},
  % @var{k})} loses no pair in the .oct flavour: the results reach the
  % caller, or the queue holds every pair it held, in its order (with ties
  % @qcode{"any"} the numbers arranged anew as @code{heapify} arranges
  % them).  Octave's MEX host, and MATLAB's, tell a
  % plug-in nothing of an interrupt: there a pop of many pairs runs to its
  % end, and an interrupt that comes as it ends drops the results.  In
  % Octave, in either flavour, an interrupt as a queue goes (with its last
  % handle, or by @code{delete}) never keeps its storage.
  %
  % Every refusal begins with @qcode{"pairqueue: "}, names the argument,
  % carries an identifier of its kind (@code{pairqueue:arguments},
  % @code{pairqueue:results}, ...) and leaves the queue as it was; so does
  % asking a method for more results than it gives (@qcode{"pairqueue: pop
  % gives at most 2 results, not 3."}).  The interpreter itself refuses
  % setting @code{Count}, and more than one result of @code{pairqueue ()}
  % or @code{@var{q}.Count}.  A method given an array of queues (after
  % @code{c = q; c(2) = r}) refuses it, but @code{delete} releases each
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
  % @code{addpath} the other: new queues are then the other flavour's.  A
  % queue made before keeps its pairs in its own flavour's library, which
  % the other flavour does not reach: its methods by name refuse it as a
  % queue without storage, and @code{delete (q)} releases nothing; in
  % method syntax only the compiled methods its class called before the
  % change reach its pairs.  Its storage goes with its last handle, or by
  % @code{q.delete ()}.  To keep a queue across the change, take
  % @code{s = saveobj (q)} before it and @code{pairqueue.loadobj (s)}
  % after.  In MATLAB the methods are .m files over the MEX plug-in
  % @code{pairqueue_backend}, which holds the queues: after @code{clear
  % mex}, @code{clear functions} or @code{clear all} a queue made before has
  % no storage, as has one that was deleted: its methods refuse with a
  % message that says so, and its id can never reach another queue.
  %
  % Saving: MATLAB's @code{save} and @code{load} keep a queue's pairs and
  % its ties, through @code{saveobj} and @code{loadobj}.  Octave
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

    % -*- texinfo -*-
    % @deftypefn {} {@var{order} =} @var{q}.Ties
    % The order in which equal keys leave the queue @var{q}: @qcode{"any"}
    % (by their positions in the heap, the default) or @qcode{"arrival"}
    % (in the order they came in), as @code{pairqueue (@dots{}, "Ties",
    % @var{order})} chose it.
    % @end deftypefn
    Ties
  end

  % The methods that a loop calls once per element, each a file of this
  % folder: compiled (pop.oct, or pop.mex in Octave's MEX host), or over
  % the backend (pop.m, for MATLAB).  The help of each is its .m file's in
  % every flavour: the compiled method's is made from it.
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
  % constructor and Count are given one result by the interpreter, which
  % refuses more itself.
  methods
    function this = pairqueue (varargin)
      this.Id = pairqueue_backend ('new', varargin);
    end

    function n = get.Count (this)
      n = pairqueue_backend ('count', this);
    end

    function order = get.Ties (this)
      % By the backend's number of the order, as pair_checks.cc's
      % kTieOrders lists them.
      orders = {'any', 'arrival'};
      order = orders{pairqueue_backend ('ties', this) + 1};
    end

    function varargout = copy (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{r} =} copy (@var{q})
      % A new queue with the pairs of the queue @var{q} in the same
      % positions and its ties, independent of @var{q} from then on (@code{r = q} gives
      % the same queue instead).
      % @end deftypefn
      [varargout{1:max (1, nargout)}] = ...
          pairqueue_backend ('copy', this, varargin, pairqueue ());
    end

    function varargout = contents (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {[@var{keys}, @var{values}] =} contents (@var{q})
      % Copies of the arrays of the queue @var{q} as they stand, Count-by-1
      % columns: the heap of the pairs with a number key (@code{keys(1)} is
      % a smallest key), then the pairs with a NaN key in the order they
      % came in, which together are in heap order.  For keys without NaN
      % and ties @qcode{"any"}, the arrays that @code{heapify},
      % @code{popmin} and @code{heappush} would hold.
      % @end deftypefn
      [varargout{1:max (1, nargout)}] = ...
          pairqueue_backend ('contents', this, varargin);
    end

    function varargout = disp (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {} disp (@var{q})
      % Shows the class, the number of pairs and the first pair of the
      % queue @var{q}, and its ties when they are @qcode{"arrival"}; or
      % that it has no storage.
      % @end deftypefn
      [n, key, value] = shown_queue ('pairqueue', this, varargin, nargout);
      if (n < 0)
        return;
      end
      shown = 'pairqueue';
      if (~ strcmp (this.Ties, 'any'))
        shown = sprintf ('pairqueue (Ties "%s")', this.Ties);
      end
      if (n == 0)
        fprintf ('  %s, empty\n', shown);
      elseif (n == 1)
        fprintf ('  %s of 1 pair: key %s, value %s\n', shown, ...
                 num2str (key), num2str (value));
      else
        fprintf ('  %s of %d pairs; smallest key %s, its value %s\n', ...
                 shown, n, num2str (key), num2str (value));
      end
    end

    function varargout = saveobj (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{s} =} saveobj (@var{q})
      % The pairs of the queue @var{q} as a struct that @code{save} keeps:
      % @code{Format} (1), and @code{Keys} and @code{Values}, Count-by-1
      % columns.  With ties @qcode{"any"} they are the arrays of
      % @code{contents} in their positions.  With ties @qcode{"arrival"} they
      % are the pairs in pop order, and a field @code{Ties}
      % (@qcode{"arrival"}) follows: @code{pairqueue (s.Keys, s.Values,
      % "Ties", "arrival")} is the same queue (the pops are made on a copy,
      % O(n log n), which holds the pairs twice for the while).  A struct of
      % 0.1.0 (no @code{Ties}) loads with ties @qcode{"any"}.  MATLAB calls
      % it when it saves a queue; Octave does not (see @code{help
      % pairqueue}).
      % @end deftypefn
      pairqueue_backend ('check', 'saveobj', varargin, nargout);
      % The backend's ties judge the queue first (one, with storage).
      if (pairqueue_backend ('ties', this) == 0)    % "any"
        [keys, values] = pairqueue_backend ('contents', this, {});
        varargout{1} = struct ('Format', 1, 'Keys', keys, 'Values', values);
        return;
      end
      r = copy (this);
      [keys, values] = pop (r, r.Count);
      delete (r);
      varargout{1} = struct ('Format', 1, 'Keys', keys, 'Values', values, ...
                             'Ties', this.Ties);
    end

    function delete (this)
      % -*- texinfo -*-
      % @deftypefn {} {} delete (@var{q})
      % Releases the storage of the queue @var{q}, or of each queue of an
      % array of them; their methods refuse from then on.  The storage of
      % a queue goes by itself with its last handle.
      % @end deftypefn

      % MATLAB calls a delete method as the destructor only when it takes
      % the object alone and gives nothing; so its interpreter refuses
      % more, before the body runs.  Octave runs a compiled delete in place
      % of this one (queues/oct/keep_class.cc), which no interrupt stops
      % halfway.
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
      % made, bit for bit, with its ties (@qcode{"any"} when @var{s} has no
      % field @code{Ties}).  The pairs with a number key stay in their
      % positions when they are in heap order (no key greater than a
      % child's; with ties @qcode{"arrival"}, which arrive in the order of
      % the arrays, none equal to a later child's), and are arranged into a
      % heap otherwise, as @code{pairqueue (keys, values)} arranges them;
      % the pairs with a NaN key follow in the order of the arrays.  So a
      % struct that 0.1.0 saved, whose heap held NaN keys anywhere, loads
      % in the queue's order.  A struct that holds no such pairs is
      % refused, never trusted, and so is a queue (@code{copy} makes a new
      % one).  MATLAB calls it when it loads a queue; in Octave call it
      % yourself.
      % @end deftypefn
      pairqueue_backend ('check', 'loadobj', varargin, nargout);
      s = varargin{1};
      [keys, values] = saved_arrays ('pairqueue', s, {'Keys', 'Values'}, ...
                                     'pairs');
      order = 'any';
      if (isfield (s, 'Ties'))
        order = s.Ties;
      end
      try
        q = pairqueue ('Ties', order);
      catch err
        if (~ strcmp (err.identifier, 'pairqueue:arguments'))
          rethrow (err);
        end
        error ('pairqueue:badSaved', 'pairqueue: the struct''s %s', ...
               err.message(numel ('pairqueue: ') + 1:end));
      end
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

% The pairs with a NaN key of keys and values, and the others.
%!function [x, y, nk, nv] = split_nans (keys, values)
%!  nan = isnan (keys(:));
%!  x = keys(! nan);  y = values(! nan);
%!  nk = keys(nan);  nv = values(nan);
%!endfunction

% Pops from pairqueue (keys, values) give, bit for bit, what heapify and
% popmin give of the pairs with a number key, in the same order, and then
% the pairs with a NaN key in the order of the arrays; after each step the
% queue's arrays are the commands' first n elements followed by the NaN
% pairs still held.
%!test
%! rand ("seed", 11);  randn ("seed", 11);
%! for n = [0 1 2 3 7 50 257]
%!   [keys, values] = random_pairs (n);
%!   q = pairqueue (keys, values);
%!   [x, y, nk, nv] = split_nans (keys, values);
%!   [x, y] = cmd_heapify (x, y);
%!   m = numel (x);                  # the numbers held, then the NaN pairs
%!   gone = 0;                       # NaN pairs popped
%!   left = n;
%!   while (true)
%!     [qx, qy] = contents (q);
%!     assert ({bits(qx), bits(qy)}, {bits([x(1:m); nk(gone+1:end)]), ...
%!                                    bits([y(1:m); nv(gone+1:end)])});
%!     assert (q.Count, left);
%!     if (left == 0)
%!       break;
%!     endif
%!     k = min (left, randi (3) - 1);
%!     if (k == 0)
%!       [ks, vs] = pop (q);
%!       k = 1;
%!     else
%!       [ks, vs] = pop (q, k);
%!       assert (size (ks), [k, 1]);
%!     endif
%!     for j = 1:k
%!       if (m > 0)
%!         [m, ck, cv, x, y] = cmd_popmin (m, x, y);
%!       else
%!         gone += 1;
%!         [ck, cv] = deal (nk(gone), nv(gone));
%!       endif
%!       assert (bits ([ks(j), vs(j)]), bits ([ck, cv]));
%!     endfor
%!     left -= k;
%!   endwhile
%!   assert (isempty (q));
%! endfor

% Pushes leave the arrays heappush leaves of the pairs with a number key,
% one pair at a time, or, for a block of at least a third as many such
% pairs as the heap holds, the arrays heapify leaves for the old pairs and
% the new ones behind them; the pairs with a NaN key wait behind, in the
% order they came in; pops in between as popmin gives them.
%!test
%! rand ("seed", 12);
%! q = pairqueue ();
%! x = zeros (0, 1);  y = x;  n = 0;
%! nk = x;  nv = x;
%! for step = 1:150
%!   if (n + numel (nk) > 0 && rand () < 0.3)
%!     [key, value] = pop (q);
%!     if (n > 0)
%!       [n, ck, cv, x, y] = cmd_popmin (n, x, y);
%!       x = x(1:n);  y = y(1:n);
%!     else
%!       [ck, cv] = deal (nk(1), nv(1));
%!       nk(1) = [];  nv(1) = [];
%!     endif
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
%!     [keys, values, pk, pv] = split_nans (keys, values);
%!     nk = [nk; pk];  nv = [nv; pv];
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
%!   assert ({bits(qx), bits(qy)}, {bits([x; nk]), bits([y; nv])});
%! endfor

% The order against a plain model: the pairs in a list in arrival order,
% sorted stably by key with NaN after every number (-0 equal to 0).  With
% ties in arrival order every pop, pop of k and peek gives the model's
% first pairs bit for bit; with ties "any" the keys come in the model's
% order of values, and every pair pushed comes out once, bit for bit.
% Copies keep the order, and an interrupted pop of many (restored) does
% too.
%!function b = bits2 (m)
%!  b = reshape (typecast (m(:), "uint64"), size (m));
%!endfunction
%!function [keys, values] = model_first (model, k)
%!  [~, order] = sort (model(:,1));   # stable; NaN last
%!  keys = model(order(1:k),1);
%!  values = model(order(1:k),2);
%!endfunction
%!test
%! rand ("seed", 13);
%! for ties = {"any", "arrival"}
%!   arrival = strcmp (ties{1}, "arrival");
%!   [keys, values] = random_pairs (40);
%!   q = pairqueue (keys, values, "Ties", ties{1});
%!   assert (q.Ties, ties{1});
%!   model = [keys, values];
%!   pushed = model;
%!   popped = zeros (0, 2);
%!   for step = 1:120
%!     r = rand ();
%!     if (r < 0.15)
%!       q = copy (q);
%!       assert (q.Ties, ties{1});
%!     elseif (r < 0.5 && rows (model) > 0)
%!       k = randi (rows (model));
%!       [ks, vs] = pop (q, k);
%!       [mk, mv] = model_first (model, k);
%!       if (arrival)
%!         assert (bits ([ks, vs]), bits ([mk, mv]));
%!       else
%!         assert (ks, mk);
%!       endif
%!       popped = [popped; ks, vs];
%!       [~, order] = sort (model(:,1));
%!       model = model(sort (order(k+1:end)),:);
%!     elseif (r < 0.6 && rows (model) > 0)
%!       [key, value] = peek (q);
%!       [mk, mv] = model_first (model, 1);
%!       if (arrival)
%!         assert (bits ([key, value]), bits ([mk, mv]));
%!       endif
%!       assert (key, mk);
%!     else
%!       [keys, values] = random_pairs (randi (5) - 1);
%!       values += 1000 * step;
%!       push (q, keys, values);
%!       model = [model; keys, values];
%!       pushed = [pushed; keys, values];
%!     endif
%!     assert (q.Count, rows (model));
%!   endfor
%!   [ks, vs] = pop (q, q.Count);
%!   popped = [popped; ks, vs];
%!   assert (sortrows (bits2 (popped)), sortrows (bits2 (pushed)));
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
%!   setfield(s, "Format", true), "of no format this class reads.";
%!   setfield(s, "Format", int8(1)), "of no format this class reads.";
%!   [s s], "not a 1x2 struct array.";
%!   pairqueue(1, 2), "loadobj takes a struct that saveobj made, not pairqueue.";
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
%!   s = evalc ("help pairqueue.Ties");
%!   assert (! isempty (strfind (s, "The order in which equal keys leave")));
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
%! helpers = dir (fullfile (fileparts (which ("pairqueue")), "private", "*.m"));
%! assert (numel (helpers) > 0);
%! for h = {helpers.name}
%!   assert (isempty (strfind (listed, h{1}(1:end-2))), h{1});
%! endfor

% NaN keys after every number, and the numbers in order around them (the
% cases of the issue that found them out of order); ties in arrival order
% across a construction and pushes, -0 and +0 alike, NaN with NaN.
%!test
%! [k, v] = pop (pairqueue ([5 NaN 1 4 2], 1:5), 5);
%! assert ({k, v}, {[1; 2; 4; 5; NaN], [3; 5; 4; 1; 2]});
%! q = pairqueue ();
%! for key = [NaN 3 1 2]
%!   push (q, key, key);
%! endfor
%! [k, ~] = pop (q, 4);
%! assert (k, [1; 2; 3; NaN]);
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! q = pairqueue ([0 p 1 -0 NaN 0], 1:6, "TIES", "Arrival");
%! push (q, [-0 1 NaN], 7:9);
%! push (q, 0, 10);
%! [k, v] = pop (q, q.Count);
%! assert (v', [1 4 6 7 10 3 8 2 5 9]);
%! assert (bits (k), bits ([0 -0 0 -0 0 1 1 p NaN NaN]));
%! q = pairqueue ("ties", "ANY");
%! assert (q.Ties, "any");

%!test
%! q = pairqueue ("Ties", "arrival");
%! assert (strtrim (evalc ("disp (q)")), 'pairqueue (Ties "arrival"), empty');
%! push (q, [2 1 1], [20 10 11]);
%! assert (strtrim (evalc ("disp (q)")),
%!         'pairqueue (Ties "arrival") of 3 pairs; smallest key 1, its value 10');
%! r = copy (q);
%! assert (r.Ties, "arrival");
%! delete (q);
%! assert (strtrim (evalc ("disp (q)")),
%!         "pairqueue without storage (it was deleted, or its backend was unloaded)");

% A queue with ties in arrival order saves its pairs in pop order, with
% Ties, and loads as the same queue, through a file too; a struct whose
% Ties is no tie order is refused.
%!test
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! q = pairqueue ([1 NaN 0 1 p -0 1], 1:7, "Ties", "arrival");
%! s = saveobj (q);
%! assert (fieldnames (s), {"Format"; "Keys"; "Values"; "Ties"});
%! assert ({s.Format, s.Ties, s.Values'}, {1, "arrival", [3 6 1 4 7 2 5]});
%! f = [tempname() ".mat"];
%! save ("-v7", f, "s");
%! t = load (f);
%! unlink (f);
%! for r = {pairqueue.loadobj(s), pairqueue.loadobj(t.s)}
%!   assert (r{1}.Ties, "arrival");
%!   [k, v] = pop (r{1}, 7);
%!   assert (bits ([k, v]), bits ([s.Keys, s.Values]));
%! endfor
%! [k, v] = pop (q, 7);
%! assert (bits ([k, v]), bits ([s.Keys, s.Values]));
%! for bad = {"fifo", 3, {"any"}}
%!   fail ("pairqueue.loadobj (setfield (s, 'Ties', bad{1}))",
%!         "^pairqueue: the struct's Ties must be \"any\" or \"arrival\"");
%! endfor
%! try
%!   pairqueue.loadobj (setfield (s, "Ties", "fifo"));
%! catch err
%!   assert (err.identifier, "pairqueue:badSaved");
%! end_try_catch

% A struct that 0.1.0 saved: its heap arrays held NaN keys anywhere, the
% root among them; it loads with every pair in the queue's order.
%!test
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! s = struct ("Format", 1, "Keys", [p; 2; 1; 3; NaN], ...
%!             "Values", [10; 20; 30; 40; 50]);
%! q = pairqueue.loadobj (s);
%! assert (q.Ties, "any");
%! [k, v] = pop (q, 5);
%! assert (bits ([k; v]), bits ([1; 2; 3; p; NaN; 30; 20; 40; 10; 50]));

% The largest key first by negated keys: every bit of the keys comes back
% (NaN payloads, signed zeros, infinities), and NaN keys still come last;
% with ties in arrival order the pairs come in exactly one order.
%!test
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! keys = [3 p -0 Inf 0 -2.5 NaN 1e-310];
%! q = pairqueue (-keys, 1:8, "Ties", "arrival");
%! [k, v] = pop (q, 8);
%! k = -k;
%! assert (bits (k), bits ([Inf 3 1e-310 -0 0 -2.5 p NaN]));
%! assert (v', [4 1 8 3 5 6 2 7]);
%! q = pairqueue (-keys, 1:8);
%! [k, v] = pop (q, 8);
%! k = -k;
%! assert (sort (bits (k)), sort (bits (keys)));
%! assert (k, [Inf 3 1e-310 0 0 -2.5 NaN NaN]');
%! assert (bits (k(7:8)), bits ([p; NaN]));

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

%!error <^pairqueue: pairqueue takes no argument, or keys and values; either may be followed by "Ties" and its value\.$> pairqueue (1)
%!error <^pairqueue: pairqueue takes no argument, or keys and values; either may be followed by "Ties" and its value\.$> pairqueue (1, 2, 3)
%!error <^pairqueue: pairqueue takes no argument, or keys and values; either may be followed by "Ties" and its value\.$> pairqueue (1, 2, "Ties")
%!error <^pairqueue: 'Order' is no option of pairqueue; it takes "Ties"\.$> pairqueue ("Order", "arrival")
%!error <^pairqueue: an option name must be a row of characters \("Ties"\), not cell\.$> pairqueue (1, 2, {"Ties"}, "any")
%!error <^pairqueue: Ties must be "any" or "arrival", not 'fifo'\.$> pairqueue (1, 2, "ties", "fifo")
%!error <^pairqueue: Ties must be "any" or "arrival", not numeric\.$> pairqueue ("Ties", 1)
%!error <^pairqueue: Ties takes no argument\.$> pairqueue_backend ("ties", pairqueue (), {1})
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
