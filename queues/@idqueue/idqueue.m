classdef (Sealed) idqueue < handle
  % -*- texinfo -*-
  % Priority queue of keys by id on an indexed min-heap
  %
  % @deftypefn  {} {@var{q} =} idqueue ()
  % @deftypefnx {} {@var{q} =} idqueue (@var{ids}, @var{keys})
  % A priority queue of keys by id: each id holds at most one key, which
  % can be changed, lowered or taken out by its id, and the id with the
  % smallest key comes out first.
  %
  % @code{idqueue ()} makes an empty queue.  @code{idqueue (@var{ids},
  % @var{keys})} makes a queue in which each id of @var{ids} holds its key
  % of @var{keys}, as @code{update} on an empty queue does, built in
  % linear time.  Ids are whole numbers from 1 to 2^30, given as any real
  % numeric class; keys are real numeric or logical (sparse ones too),
  % converted to double and kept bit for bit.  Both are taken in
  % column-major order and must have the same number of elements.
  %
  % @table @code
  % @item update (@var{q}, @var{ids}, @var{keys})
  % each id takes its key, and is inserted where absent; an id given twice
  % takes its last key, as @code{x(ids) = keys} does.
  % @item decrease (@var{q}, @var{ids}, @var{keys})
  % each id takes the smaller of its key and the given one, and is
  % inserted where absent.
  % @item @var{tf} = remove (@var{q}, @var{ids})
  % takes the ids out; true where an id was in the queue.
  % @item @var{tf} = has (@var{q}, @var{ids})
  % true where an id is in the queue.
  % @item @var{k} = key (@var{q}, @var{ids})
  % the keys of ids in the queue.
  % @item [@var{id}, @var{k}] = pop (@var{q})
  % takes the first id out, with its key.
  % @item [@var{ids}, @var{ks}] = pop (@var{q}, @var{m})
  % takes the @var{m} first out, in order, as @var{m}-by-1 columns.
  % @item [@var{id}, @var{k}] = peek (@var{q})
  % gives the first id and its key, and leaves them in the queue.
  % @item @var{q}.Count, isempty (@var{q})
  % the number of ids, and whether it is 0.
  % @item [@var{ids}, @var{ks}] = contents (@var{q})
  % the held ids in ascending order with their keys, Count-by-1 columns.
  % @item @var{r} = copy (@var{q})
  % an independent queue with the same ids and keys.
  % @item disp (@var{q}), or @var{q} without a semicolon
  % shows the number of ids and the first id with its key.
  % @item delete (@var{q})
  % releases the queue's storage now, not with its last handle.
  % @item @var{s} = saveobj (@var{q}), @var{q} = idqueue.loadobj (@var{s})
  % the ids and keys as a struct to save, and a queue made of one again.
  % @item repmat (@var{q}, @var{m}, @var{n}), [@var{q}, @var{r}]
  % arrays of queues, where the host makes arrays of objects.
  % @end table
  %
  % Each has help of its own, @code{help idqueue.decrease} (from Octave 9
  % on once the method has run in the session: Octave reads the help of a
  % method's own file only when it loads it), and so has @code{Count} from
  % Octave 9 on.  In Octave 7, @code{help idqueue.delete}, @code{.saveobj},
  % @code{.loadobj} and @code{.repmat} show Octave's own functions of those
  % names, which its help finds first, and in Octave @code{help
  % @@idqueue/update} finds no method of a classdef class: the table says
  % what each does, and the reference of the project's
  % @file{docs/reference/} holds each method's help.  Method syntax works
  % as well: @code{q.update (i, k)}, @code{q.pop ()}.  A call with one id costs
  % O(log n) for a queue of n ids; one with m ids O(m log (n + m)), or
  % O(n + m) when it changes so many that the queue is built anew, which
  % costs less (a construction always is); @code{contents} O(n log n).
  % No call copies the queue.
  %
  % The order: ascending key, every NaN after every number, ties (-0 and
  % +0 among them, and NaN against NaN) by ascending id.  So pops are the
  % same on every host, and @code{pop (q, q.Count)} gives the held pairs
  % sorted by key, stably, after ordering them by id.  @code{decrease}
  % changes a key only to a strictly smaller one: an equal key (-0 against
  % +0, NaN against NaN) keeps the bits it had.
  %
  % An idqueue is a handle: after @code{w = q}, @var{w} and @var{q} are
  % the same queue; @code{copy} makes an independent one.  The queue owns
  % its storage: no array of the caller's is ever written or shared.  It
  % keeps, beside its entries, a table by id up to the largest it has
  % held, of which only the pages its ids reach are resident, so ids need
  % not be dense, but sparse ones cost a page each and large ones address
  % space (the manual's page on the class gives the costs).  Everything
  % is released when the last handle to the queue goes.  The class is
  % sealed.
  %
  % In the .oct flavour an interrupt (Ctrl-C) loses nothing: @code{pop
  % (@var{q}, @var{m})} delivers its results or leaves every id in the
  % queue, and no call is stopped halfway through a change.  Octave's MEX
  % host, and MATLAB's, tell a plug-in nothing of an interrupt: there a
  % pop of many runs to its end, and an interrupt that comes as it ends
  % drops the results.  In Octave, in either flavour, an interrupt as a
  % queue goes never keeps its storage.
  %
  % Every refusal begins with @qcode{"idqueue: "}, names the argument,
  % carries an identifier of its kind (@code{idqueue:badIds},
  % @code{idqueue:absent}, ...) and leaves the queue as it was: a call of
  % many ids with one bad id at its end changes nothing, and so does one
  % whose table or queue would not fit in memory, refused with
  % @code{idqueue:outOfMemory}.  Arrays of queues, concatenation, the class folder, the
  % flavours and the lifetime of the queues are as for @code{pairqueue}
  % (see @code{help pairqueue}): the two classes keep their queues in one
  % store, and an id of one class reaches no queue of the other.
  %
  % Saving: @code{saveobj} gives a struct of the ids and keys, which
  % @code{idqueue.loadobj} makes a queue of again; MATLAB's @code{save}
  % and @code{load} call them, Octave's do not (see @code{help
  % pairqueue}: save the struct instead).
  %
  % Example:
  % @example
  % @group
  % q = idqueue ([7 3 9], [2.5 1 4]);
  % decrease (q, 9, 0.5);        % id 9 now first
  % update (q, 3, 8);            % id 3 last
  % [id, k] = pop (q)            % id = 9, k = 0.5
  % remove (q, 7);
  % [ids, ks] = contents (q)     % ids = 3, ks = 8
  % @end group
  % @end example
  %
  % @seealso{pairqueue}
  % @end deftypefn

  properties (Hidden, Transient, SetAccess = private)
    % The queue's id in its backend; empty in a queue that was loaded.
    Id = zeros (1, 0);
  end

  properties (Dependent, SetAccess = private)
    % -*- texinfo -*-
    % @deftypefn {} {@var{n} =} @var{q}.Count
    % The number of ids in the queue @var{q}, a double.
    % @end deftypefn
    Count
  end

  % The methods that a loop calls once per element, each a file of this
  % folder: compiled (pop.oct, or pop.mex in Octave's MEX host), or over
  % the backend (pop.m, for MATLAB).  The help of each is its .m file's in
  % every flavour: the compiled method's is made from it.
  methods
    varargout = update (this, varargin)
    varargout = decrease (this, varargin)
    varargout = remove (this, varargin)
    varargout = has (this, varargin)
    varargout = key (this, varargin)
    varargout = pop (this, varargin)
    varargout = peek (this, varargin)
    varargout = isempty (this, varargin)
  end

  % As in the pairqueue class: each method judges the counts of its
  % arguments and results with the backend's texts, passing on its
  % varargin and the number of results it was asked for.
  methods
    function this = idqueue (varargin)
      this.Id = idqueue_backend ('new', varargin);
    end

    function n = get.Count (this)
      n = idqueue_backend ('count', this);
    end

    function varargout = copy (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{r} =} copy (@var{q})
      % A new queue with the ids and keys of the queue @var{q}, independent
      % of @var{q} from then on (@code{r = q} gives the same queue instead).
      % @end deftypefn
      [varargout{1:max (1, nargout)}] = ...
          idqueue_backend ('copy', this, varargin, idqueue ());
    end

    function varargout = contents (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {[@var{ids}, @var{keys}] =} contents (@var{q})
      % The ids that the queue @var{q} holds, in ascending order, and the
      % key of each, bit for bit: Count-by-1 columns.
      % @end deftypefn
      [varargout{1:max (1, nargout)}] = ...
          idqueue_backend ('contents', this, varargin);
    end

    function varargout = disp (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {} disp (@var{q})
      % Shows the class, the number of ids and the first id with its key
      % of the queue @var{q}, or that it has no storage.
      % @end deftypefn
      [n, id, key] = shown_queue ('idqueue', this, varargin, nargout);
      if (n == 0)
        fprintf ('  idqueue, empty\n');
      elseif (n == 1)
        fprintf ('  idqueue of 1 id: id %d, key %s\n', id, num2str (key));
      elseif (n > 1)
        fprintf ('  idqueue of %d ids; first id %d, its key %s\n', ...
                 n, id, num2str (key));
      end
    end

    function varargout = saveobj (this, varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{s} =} saveobj (@var{q})
      % The ids and keys of the queue @var{q} as a struct that @code{save}
      % keeps: @code{Format} (1), and @code{Ids} and @code{Keys}, as
      % @code{contents} gives them.  MATLAB calls it when it saves a
      % queue; Octave does not (see @code{help pairqueue}).
      % @end deftypefn
      idqueue_backend ('check', 'saveobj', varargin, nargout);
      [ids, keys] = idqueue_backend ('contents', this, {});
      varargout{1} = struct ('Format', 1, 'Ids', ids, 'Keys', keys);
    end

    function delete (this)
      % -*- texinfo -*-
      % @deftypefn {} {} delete (@var{q})
      % Releases the storage of the queue @var{q}, or of each queue of an
      % array of them; their methods refuse from then on.  The storage of
      % a queue goes by itself with its last handle.
      % @end deftypefn

      % The destructor's signature and its compiled stand-in in Octave, as
      % in the pairqueue class.
      idqueue_backend ('free', this);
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
      [varargout{1:max (1, nargout)}] = ...
          arranged ('idqueue', 'horzcat', varargin);
    end

    function varargout = vertcat (varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{c} =} vertcat (@var{q}, @var{r}, @dots{})
      % The queues one above another, @code{[@var{q}; @var{r}]}, as
      % @code{horzcat} puts them side by side.
      % @end deftypefn
      [varargout{1:max (1, nargout)}] = ...
          arranged ('idqueue', 'vertcat', varargin);
    end

    function varargout = cat (varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{c} =} cat (@var{dim}, @var{q}, @var{r}, @dots{})
      % The queues along dimension @var{dim}, as @code{horzcat} puts them
      % side by side.
      % @end deftypefn
      [varargout{1:max (1, nargout)}] = ...
          arranged ('idqueue', 'cat', varargin);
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
          arranged ('idqueue', 'repmat', varargin);
    end
  end

  methods (Static)
    function varargout = loadobj (varargin)
      % -*- texinfo -*-
      % @deftypefn {} {@var{q} =} idqueue.loadobj (@var{s})
      % A new queue with the ids and keys of @var{s}, a struct that
      % @code{saveobj} made, bit for bit.  A struct that holds no such
      % queue (ids that are no whole numbers from 1 to 2^30, an id given
      % twice, unequal lengths, complex or other arrays than doubles, a
      % @code{Format} other than the double 1) is refused, never trusted,
      % and so is a queue (@code{copy} makes a new one).  MATLAB calls it
      % when it loads a queue; in Octave call it yourself.
      % @end deftypefn
      idqueue_backend ('check', 'loadobj', varargin, nargout);
      s = varargin{1};
      [ids, keys] = saved_arrays ('idqueue', s, {'Ids', 'Keys'}, ...
                                  'ids and keys');
      q = idqueue ();
      idqueue_backend ('load', q, {ids, keys});
      varargout{1} = q;
    end
  end
end

%!test
%! q = idqueue ([7 3 9], [2.5 1 4]);
%! decrease (q, 9, 0.5);
%! update (q, 3, 8);
%! [id, k] = pop (q);
%! assert ([id, k], [9, 0.5]);
%! assert (remove (q, [7 7 2]), [true false false]);
%! [ids, ks] = contents (q);
%! assert ({ids, ks, q.Count}, {3, 8, 1});

% The reference: the held ids in ascending order with their keys, changed
% one id at a time, and the queue's order computed by sorting.  It knows
% nothing of heaps; the queue is held against it bit for bit.
%!function m = model (ids, keys)
%!  m = struct ("ids", zeros (0, 1), "keys", zeros (0, 1));
%!  if (nargin > 0)
%!    m = model_change (m, ids, keys, false);
%!  endif
%!endfunction
%!function tf = before (a, b)
%!  tf = a < b || (isnan (b) && ! isnan (a));
%!endfunction
%!function m = model_change (m, ids, keys, decrease)
%!  ids = double (ids(:));
%!  keys = double (full (keys(:)));
%!  for j = 1:numel (ids)
%!    i = find (m.ids == ids(j));
%!    if (isempty (i))
%!      m.ids = [m.ids; ids(j)];
%!      m.keys = [m.keys; keys(j)];
%!    elseif (! decrease || before (keys(j), m.keys(i)))
%!      m.keys(i) = keys(j);
%!    endif
%!  endfor
%!  [m.ids, o] = sort (m.ids);
%!  m.keys = m.keys(o);
%!endfunction
%!function [m, tf] = model_remove (m, ids)
%!  tf = false (size (ids));
%!  for j = 1:numel (ids)
%!    kept = m.ids != double (ids(j));
%!    tf(j) = ! all (kept);
%!    m.ids = m.ids(kept)(:);
%!    m.keys = m.keys(kept)(:);
%!  endfor
%!endfunction
% The positions of the held ids in pop order: ascending key, NaN last, ties
% by ascending id.
%!function o = model_order (m)
%!  k = m.keys;
%!  k(isnan (k)) = 0;
%!  [~, o] = sortrows ([isnan(m.keys), k, m.ids]);
%!endfunction
%!function [m, ids, keys] = model_pop (m, count)
%!  o = model_order (m);
%!  ids = m.ids(o(1:count));
%!  keys = m.keys(o(1:count));
%!  kept = sort (o(count+1:end));
%!  m.ids = m.ids(kept)(:);
%!  m.keys = m.keys(kept)(:);
%!endfunction
%!function b = bits (v)
%!  b = typecast (double (v(:)), "uint64");
%!endfunction
% The queue q holds what the model m holds, bit for bit: its contents, its
% count, its first pair, and which of the ids of `pool` it has.
%!function check (q, m, pool, what)
%!  [ids, keys] = contents (q);
%!  same (size (ids), [numel(m.ids), 1], what);
%!  same (size (keys), [numel(m.ids), 1], what);
%!  same ({bits(ids), bits(keys)}, {bits(m.ids), bits(m.keys)}, what);
%!  same ({q.Count, isempty(q)}, {numel(m.ids), isempty(m.ids)}, what);
%!  if (! isempty (m.ids))
%!    o = model_order (m);
%!    [id, key] = peek (q);
%!    same (bits ([id; key]), bits ([m.ids(o(1)); m.keys(o(1))]), what);
%!  endif
%!  if (nargin > 2)
%!    same (has (q, pool), ismember (pool, m.ids), what);
%!  endif
%!endfunction
% got equals want (assert's judgement), or an error that names the case.
%!function same (got, want, what)
%!  try
%!    assert (got, want);
%!  catch err
%!    error ("%s: %s", what, err.message);
%!  end_try_catch
%!endfunction
% The message of the error that f () raises, and its identifier.
%!function [msg, id] = refusal (f)
%!  msg = "accepted";
%!  id = "";
%!  try
%!    f ();
%!  catch err
%!    [msg, id] = deal (err.message, err.identifier);
%!  end_try_catch
%!endfunction

% Keys with ties, NaNs with payloads (quiet, negative, signalling), signed
% zeros, infinities and denormals; the keys that order as equal but differ
% in their bits come often, so that a decrease meets them often.
%!function a = key_alphabet ()
%!  u = @(x) typecast (uint64 (x), "double");
%!  a = [NaN, u(0x7FF8000000001234), u(0xFFF800000000BEEF), ...
%!       u(0x7FF0000000000001), 0, -0, 0, -0, 0, -0, 1, 2, 2, 3, -1.5, ...
%!       Inf, -Inf, 1e-310, -u(1), realmax];
%!endfunction
%!function keys = random_keys (n)
%!  a = key_alphabet ();
%!  keys = a(randi (numel (a), n, 1));
%!  keys = keys(:);
%!endfunction
% ids of random classes and shapes, as a user may give them.
%!function ids = random_class (ids)
%!  ## Only classes that hold every id: a cast saturates.
%!  classes = {"double", "int32", "single", "int64", "uint32"};
%!  if (all (ids <= 65535))
%!    classes{end+1} = "uint16";
%!  endif
%!  if (all (ids <= 127))
%!    classes(end+1:end+2) = {"int8", "uint8"};
%!  endif
%!  ids = cast (ids, classes{randi(numel (classes))});
%!  if (rand () < 0.5)
%!    ids = ids';
%!  endif
%!endfunction

% Long seeded runs of every method, on a queue and on its copies, held
% against the model after every step: update and decrease of few ids (one
% sift each) and of many (one build), repeated ids within one call, remove,
% has, key and its refusal, pop, pop (q, m), peek, copy, saveobj and
% loadobj.
%!function run_against_model (seed, steps, pool)
%!  rand ("seed", seed);
%!  queues = {idqueue()};
%!  models = {model()};
%!  for step = 1:steps
%!    w = randi (numel (queues));
%!    q = queues{w};
%!    m = models{w};
%!    what = sprintf ("seed %d, step %d", seed, step);
%!    n = randi (4) - 1;
%!    if (rand () < 0.1)
%!      n = randi (max (2, round (q.Count / 2)) + 8);   # a build of them
%!    endif
%!    ids = pool(randi (numel (pool), n, 1));
%!    op = randi (11);
%!    switch (op)
%!      case {1, 2}
%!        keys = random_keys (n);
%!        if (rand () < 0.5)
%!          update (q, random_class (ids), keys);
%!        else
%!          q.update (random_class (ids), keys');
%!        endif
%!        m = model_change (m, ids, keys, false);
%!      case {3, 4}
%!        keys = random_keys (n);
%!        if (rand () < 0.5)
%!          decrease (q, random_class (ids), keys);
%!        else
%!          q.decrease (random_class (ids), keys');
%!        endif
%!        m = model_change (m, ids, keys, true);
%!      case 5
%!        given = random_class (ids);
%!        tf = remove (q, given);
%!        [m, want] = model_remove (m, ids);
%!        same ({class(tf), size(tf)}, {"logical", size(given)}, what);
%!        same (tf(:), want(:), what);
%!      case 6
%!        if (! isempty (m.ids))
%!          held = m.ids(randi (numel (m.ids), n + 1, 1));
%!          [~, at] = ismember (held, m.ids);
%!          k = key (q, random_class (held));
%!          same (bits (k), bits (m.keys(at)), what);
%!        endif
%!        absent = setdiff (pool, m.ids);
%!        if (! isempty (absent) && ! isempty (m.ids))
%!          given = [m.ids(1); absent(1); m.ids(end)];
%!          [msg, id] = refusal (@() key (q, given));
%!          same (msg, sprintf ("idqueue: id %d is not in the queue.",
%!                              absent(1)), what);
%!          same (id, "idqueue:absent", what);
%!        endif
%!      case 7
%!        if (! isempty (m.ids))
%!          [i, k] = pop (q);
%!          [m, want_id, want_key] = model_pop (m, 1);
%!          same (bits ([i; k]), bits ([want_id; want_key]), what);
%!        endif
%!      case 8
%!        count = randi (numel (m.ids) + 1) - 1;
%!        if (rand () < 0.5)
%!          [ids, keys] = pop (q, count);
%!        else
%!          [ids, keys] = q.pop (count);
%!        endif
%!        [m, want_ids, want_keys] = model_pop (m, count);
%!        same ({size(ids), size(keys)}, {[count, 1], [count, 1]}, what);
%!        same ({bits(ids), bits(keys)}, {bits(want_ids), bits(want_keys)},
%!              what);
%!      case 9
%!        if (numel (queues) < 3)
%!          queues{end+1} = copy (q);
%!          models{end+1} = m;
%!        endif
%!      case 10
%!        q = idqueue.loadobj (saveobj (q));
%!        queues{w} = q;
%!      case 11
%!        if (numel (queues) > 1)
%!          queues(w) = [];
%!          models(w) = [];
%!          continue;
%!        endif
%!    endswitch
%!    models{w} = m;
%!    check (q, m, pool, what);
%!  endfor
%!  for w = 1:numel (queues)
%!    check (queues{w}, models{w}, pool, "at the end");
%!  endfor
%!endfunction
%!test
%! run_against_model (21, 400, 1:12);      # few ids: many repeats and ties
%!test
%! run_against_model (22, 400, 1:40);
%!test
%! run_against_model (23, 250, [1:30, 127, 128, 255, 256, 1000, 65535, 65536]);

% Construction, update and decrease: named cases of the queue they leave
% (contents by ascending id, bit for bit).
%!function q = decreased (q, ids, keys)
%!  decrease (q, ids, keys);
%!endfunction
%!function q = updated (q, ids, keys)
%!  update (q, ids, keys);
%!endfunction
%!test
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! sn = typecast (uint64 (0x7FF0000000000001), "double");
%! cases = {
%!   "construction of no argument", @() idqueue(), zeros(0, 1), zeros(0, 1);
%!   "construction of 0 pairs", @() idqueue([], []), zeros(0, 1), zeros(0, 1);
%!   "construction of 0 pairs of shapes 1x0 and 0x3", @() idqueue(zeros(1, 0), zeros(0, 3)), zeros(0, 1), zeros(0, 1);
%!   "construction of 1 pair", @() idqueue(7, 2.5), 7, 2.5;
%!   "construction of 2 pairs", @() idqueue([9 3], [1 2]), [3; 9], [2; 1];
%!   "construction of 5 pairs", @() idqueue([5 1 4 2 3], [-0 p Inf sn 1e-310]), (1:5)', [p; sn; 1e-310; Inf; -0];
%!   "construction from a matrix and an N-d array", @() idqueue([4 2; 3 1], cat(3, [40 30], [20 10])), (1:4)', [10; 20; 30; 40];
%!   "repeated ids in the constructor: the last wins", @() idqueue([4 2 4 4], [1 2 3 -0]), [2; 4], [2; -0];
%!   "repeated ids in the constructor, NaN last", @() idqueue([6 6], [1 p]), 6, p;
%!   "construction of the ids 1 to 5 in order", @() idqueue(1:5, [-0 p Inf sn 0]), (1:5)', [-0; p; Inf; sn; 0];
%!   "construction of 1 to 3 and 3 again", @() idqueue([1 2 3 3], [5 6 7 -0]), (1:3)', [5; 6; -0];
%!   "construction of 2 to 4", @() idqueue([2 3 4], [3 2 1]), (2:4)', [3; 2; 1];
%!   "construction of 1 to 4 with one pair swapped", @() idqueue([1 3 2 4], [1 2 3 4]), (1:4)', [1; 3; 2; 4];
%!   "construction of int32 ids and int8 keys", @() idqueue(int32([3 1 2]), int8([-1 0 1])), (1:3)', [0; 1; -1];
%!   "construction of int32 ids and double keys", @() idqueue(int32([1 2]), [p -0]), [1; 2], [p; -0];
%!   "construction of double ids and logical keys", @() idqueue([2 1], [true false]), [1; 2], [0; 1];
%!   "construction of the ids 2^30 and 1", @() idqueue([2^30 1], [1 2]), [1; 2^30], [2; 1];
%!   "update of an id given twice takes its last key", @() updated(idqueue(1, 5), [1 1], [9 -0]), 1, -0;
%!   "update to a larger key", @() updated(idqueue([1 2], [5 6]), 1, 7), [1; 2], [7; 6];
%!   "update to NaN", @() updated(idqueue(1, 5), 1, p), 1, p;
%!   "update to an equal key takes its bits", @() updated(idqueue(1, 0), 1, -0), 1, -0;
%!   "update inserts an absent id", @() updated(idqueue(1, 5), 3, 1), [1; 3], [5; 1];
%!   "decrease to a smaller key", @() decreased(idqueue([1 2], [5 6]), 2, 4), [1; 2], [5; 4];
%!   "decrease to a larger key changes nothing", @() decreased(idqueue([1 2], [5 6]), 2, 7), [1; 2], [5; 6];
%!   "decrease to an equal key keeps its bits, -0 for +0", @() decreased(idqueue(5, 0), 5, -0), 5, 0;
%!   "decrease to an equal key keeps its bits, +0 for -0", @() decreased(idqueue(5, -0), 5, 0), 5, -0;
%!   "decrease of NaN to NaN keeps the payload", @() decreased(idqueue(5, p), 5, NaN), 5, p;
%!   "decrease of NaN to a signalling NaN keeps the payload", @() decreased(idqueue(5, p), 5, sn), 5, p;
%!   "decrease of a number to NaN changes nothing", @() decreased(idqueue(5, Inf), 5, NaN), 5, Inf;
%!   "decrease of NaN to a number", @() decreased(idqueue(5, NaN), 5, Inf), 5, Inf;
%!   "decrease of -Inf to a denormal changes nothing", @() decreased(idqueue(5, -Inf), 5, 1e-310), 5, -Inf;
%!   "decrease of a denormal to a smaller denormal", @() decreased(idqueue(5, 1e-310), 5, 1e-315), 5, 1e-315;
%!   "decrease inserts an absent id", @() decreased(idqueue(1, 5), 3, 9), [1; 3], [5; 9];
%!   "decrease inserts an absent id with NaN", @() decreased(idqueue(), 3, p), 3, p;
%!   "decrease of an id given twice ends with the smallest", @() decreased(idqueue(5, 4), [5 5 5], [3 1 2]), 5, 1;
%!   "decrease of an absent id given twice keeps the first of equal keys", @() decreased(idqueue(), [5 5], [0 -0]), 5, 0;
%!   "decrease of many ids, a build", @() decreased(idqueue(1:4, [4 3 2 1]), 4:-1:1, [0 5 -0 NaN]), (1:4)', [4; -0; 2; 0];
%! };
%! for k = 1:rows (cases)
%!   [name, make, ids, keys] = deal (cases{k,:});
%!   q = make ();
%!   [a, b] = contents (q);
%!   same ({size(a), size(b)}, {size(ids), size(keys)}, name);
%!   same ({bits(a), bits(b)}, {bits(ids), bits(keys)}, name);
%!   same (q.Count, numel (ids), name);
%!   same (has (q, ids), true (size (ids)), name);
%!   same (bits (key (q, ids)), bits (keys), name);
%!   check (q, model (ids, keys), [], name);
%! endfor

% Pops, named: the empty queue, pop to empty, m = 0, m = Count; m of any
% real numeric class, -0 counting as 0; results in pop order as columns.
%!test
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! three = @() idqueue ([5 3 1], [1 1 p]);   # ties by id, NaN last
%! cases = {
%!   "pop of one", three, {}, 3, 1, [1; 5], [p; 1];
%!   "pop of m = 0", three, {0}, zeros(0, 1), zeros(0, 1), [1; 3; 5], [p; 1; 1];
%!   "pop of m = -0", three, {-0}, zeros(0, 1), zeros(0, 1), [1; 3; 5], [p; 1; 1];
%!   "pop of m = 0 from an empty queue", @() idqueue(), {0}, zeros(0, 1), zeros(0, 1), zeros(0, 1), zeros(0, 1);
%!   "pop of m = 1", three, {1}, 3, 1, [1; 5], [p; 1];
%!   "pop of m = Count", three, {3}, [3; 5; 1], [1; 1; p], zeros(0, 1), zeros(0, 1);
%!   "pop of m int8", three, {int8(2)}, [3; 5], [1; 1], 1, p;
%!   "pop of m single", three, {single(2)}, [3; 5], [1; 1], 1, p;
%!   "pop of m uint64", three, {uint64(3)}, [3; 5; 1], [1; 1; p], zeros(0, 1), zeros(0, 1);
%!   "pop of the only id", @() idqueue(2^30, -0), {}, 2^30, -0, zeros(0, 1), zeros(0, 1);
%! };
%! for k = 1:rows (cases)
%!   [name, make, m, ids, keys, left_ids, left_keys] = deal (cases{k,:});
%!   q = make ();
%!   [a, b] = pop (q, m{:});
%!   same ({size(a), size(b)}, {size(ids), size(keys)}, name);
%!   same ({bits(a), bits(b)}, {bits(ids), bits(keys)}, name);
%!   same ({class(a), class(b)}, {"double", "double"}, name);
%!   [c, d] = contents (q);
%!   same ({bits(c), bits(d), size(c)}, {bits(left_ids), bits(left_keys), size(left_ids)}, name);
%! endfor
%! q = idqueue ([2 1], [7 8]);
%! assert (pop (q), 2);
%! assert (pop (q), 1);
%! assert (isempty (q) && q.Count == 0);
%! assert (class (isempty (q)), "logical");
%! [msg, id] = refusal (@() pop (q));
%! assert ({msg, id}, {"idqueue: pop of an empty queue.", "idqueue:empty"});
%! [msg, id] = refusal (@() peek (q));
%! assert ({msg, id}, {"idqueue: peek of an empty queue.", "idqueue:empty"});
%! [msg, id] = refusal (@() pop (q, 1));
%! assert ({msg, id}, {"idqueue: m is 1, but the queue holds 0 ids.", "idqueue:badM"});
%! assert ({has(q, 1), remove(q, 1)}, {false, false});
%! [msg, id] = refusal (@() key (q, 1));
%! assert ({msg, id}, {"idqueue: id 1 is not in the queue.", "idqueue:absent"});
%! update (q, 1, 3);
%! assert (peek (q), 1);

% pop (q, q.Count) gives the held pairs sorted by key, stably, after
% ordering them by id: sort's own order (NaN last, -0 equal to +0).
%!test
%! rand ("seed", 31);
%! for n = [1 2 3 10 100 1000]
%!   ids = randperm (5 * n, n);
%!   keys = random_keys (n);
%!   q = idqueue (ids, keys);
%!   [a, b] = contents (q);
%!   [~, o] = sort (b);
%!   [c, d] = pop (q, q.Count);
%!   same ({bits(c), bits(d)}, {bits(a(o)), bits(b(o))}, sprintf ("n = %d", n));
%!   ## The same pairs, changed one at a time, pop the same.
%!   r = idqueue ();
%!   for j = randperm (n)
%!     update (r, ids(j), keys(j));
%!   endfor
%!   [e, f] = pop (r, r.Count);
%!   same ({bits(e), bits(f)}, {bits(c), bits(d)}, sprintf ("n = %d", n));
%! endfor

% A construction of many pairs holds what the model holds and pops in its
% order, whatever the ids' arrangement and class.
%!test
%! rand ("seed", 32);
%! n = 300;
%! swapped = 1:n;
%! swapped([7 200]) = [200 7];
%! kinds = {
%!   "1 to n in order", (1:n)';
%!   "1 to n in order as a range", 1:n;
%!   "1 to n in order as int32", int32(1:n);
%!   "1 to n with two ids swapped", swapped;
%!   "1 to n with 3 again inside", [1:149, 3, 151:n];
%!   "1 to n with a far id inside", [1:149, 50 * n, 151:n];
%!   "1 to n, then n again", [1:n, n];
%!   "1 to n - 1, then 1 again", [1:n-1, 1];
%!   "a permutation of 1 to n", randperm(n);
%!   "sparse ids with repeats", randi(4 * n, n, 1);
%!   "few ids, each many times", randi(5, n, 1);
%! };
%! for k = 1:rows (kinds)
%!   [name, ids] = deal (kinds{k,:});
%!   keys = random_keys (numel (ids));
%!   q = idqueue (ids, keys);
%!   m = model (ids, keys);
%!   check (q, m, [1:4*n, 50*n], name);
%!   [a, b] = pop (q, q.Count);
%!   [~, want_ids, want_keys] = model_pop (m, numel (m.ids));
%!   same ({bits(a), bits(b)}, {bits(want_ids), bits(want_keys)}, name);
%! endfor

% remove, has and key give results of the size of ids, whatever its shape;
% remove is true at the first occurrence of a repeated id only.
%!test
%! shapes = {
%!   "a scalar", 3;
%!   "a row", [3 4 3 9];
%!   "a column", [3; 4; 3; 9];
%!   "a matrix", [3 4; 3 9; 1 1];
%!   "an N-d array", cat(3, [3 4], [3 9], [1 2]);
%!   "an empty 0x3", zeros(0, 3);
%!   "an empty 0x0", [];
%!   "an empty 2x0x4", zeros(2, 0, 4);
%! };
%! for k = 1:rows (shapes)
%!   [name, ids] = deal (shapes{k,:});
%!   q = idqueue ([1 2 3 4], [10 20 30 40]);
%!   m = model ([1 2 3 4], [10 20 30 40]);
%!   t = has (q, ids);
%!   same ({class(t), size(t)}, {"logical", size(ids)}, name);
%!   same (t, ismember (ids, m.ids), name);
%!   present = ids(ismember (ids, m.ids));
%!   if (isempty (present))
%!     present = zeros (size (ids));
%!   endif
%!   if (all (ismember (ids(:), m.ids)))
%!     k = key (q, ids);
%!     same ({class(k), size(k), k}, {"double", size(ids), 10 * ids}, name);
%!   else
%!     same (refusal (@() key (q, ids)), "idqueue: id 9 is not in the queue.", name);
%!   endif
%!   t = remove (q, ids);
%!   [m, want] = model_remove (m, ids);
%!   same ({class(t), size(t)}, {"logical", size(ids)}, name);
%!   same (t, want, name);
%!   check (q, m, 1:10, name);
%! endfor
%! q = idqueue ([1 2], [10 20]);
%! assert (remove (q, [2 2 5 1 2 1]), logical ([1 0 0 1 0 0]));
%! assert (isempty (q));

% ids of every real numeric class, sparse ones and ranges; the largest id,
% 2^30, and the smallest, 1 (a queue holding 2^30 takes a table of 12 GiB
% of address space, of which a page or two is touched: few such queues
% here).
%!test
%! cases = {
%!   "double", [3 1 2];
%!   "int8", int8([3 1 2]);
%!   "uint8", uint8([3 1 2]);
%!   "int16", int16([3 1 2]);
%!   "uint16", uint16([3 1 2]);
%!   "int32", int32([3 1 2]);
%!   "uint32", uint32([3 1 2]);
%!   "int64", int64([3 1 2]);
%!   "uint64", uint64([3 1 2]);
%!   "single", single([3 1 2]);
%!   "sparse", sparse([3 1 2]);
%! };
%! for k = 1:rows (cases)
%!   [name, ids] = deal (cases{k,:});
%!   q = idqueue (ids, [30 10 20]);
%!   update (q, ids(1), 5);
%!   decrease (q, ids(2), 0);
%!   check (q, model ([3 1 2], [5 0 20]), 1:4, name);
%!   same (key (q, ids), [5 0 20], name);
%!   same (has (q, ids), true (1, 3), name);
%!   same (remove (q, ids(2:3)), true (1, 2), name);
%!   same (pop (q), 3, name);
%! endfor
%! q = idqueue (3:-1:1, 30:-10:10);
%! check (q, model ([3 2 1], [30 20 10]), 1:4, "ranges");
%! assert ({remove(q, 1:2), key(q, 3:3)}, {[true true], 30});
%! big = 2^30;
%! for ids = {big, int32(big), uint32(big), int64(big), single(big)}
%!   q = idqueue ([1 2], [5 6]);
%!   update (q, ids{1}, -1);
%!   check (q, model ([1 2 big], [5 6 -1]), [1 2 3 big-1 big],
%!          class (ids{1}));
%!   assert (key (q, ids{1}), -1);
%! endfor
%! q = idqueue ([big 1], [-0 0]);          # ties: the smaller id first
%! r = copy (q);
%! s = idqueue.loadobj (saveobj (q));
%! assert ({bits(key (q, [1 big])), peek(q)}, {bits([0; -0]), 1});
%! assert (remove (q, [big 1]), [true true]);
%! for t = {r, s}
%!   [a, b] = pop (t{1}, 2);
%!   assert ({a, bits(b)}, {[1; big], bits([0; -0])});
%! endfor

% Handle semantics: w = q is the same queue; copy is not, and stays
% independent of it either way.
%!test
%! q = idqueue ([4 2 6], [40 20 60]);
%! w = q;
%! update (w, 1, 0);
%! assert (q.Count, 4);
%! r = copy (q);
%! check (r, model ([1 2 4 6], [0 20 40 60]), 1:6, "the copy");
%! update (r, 2, -5);
%! remove (q, 6);
%! decrease (q, 4, 1);
%! check (q, model ([1 2 4], [0 20 1]), 1:6, "the queue");
%! check (r, model ([1 2 4 6], [0 -5 40 60]), 1:6, "the copy, changed");
%! s = copy (idqueue ());
%! assert (isempty (s));
%! update (s, 3, 3);
%! assert (s.Count, 1);
%! t = copy (q);
%! clear q w
%! check (t, model ([1 2 4], [0 20 1]), 1:6, "a copy outlives its queue");

% No array of the caller's is written or shared.
%!test
%! ids = [3; 1; 2] + 0;  keys = [30; 10; 20] + 0;
%! w = ids;  v = keys;
%! q = idqueue (ids, keys);
%! update (q, ids, keys - 1);
%! decrease (q, ids, keys - 2);
%! remove (q, ids(1));
%! has (q, ids);  key (q, ids(2:3));
%! assert ({ids, keys, w, v}, {[3; 1; 2], [30; 10; 20], [3; 1; 2], [30; 10; 20]});
%! [a, b] = contents (q);
%! a(:) = 0;  b(:) = 0;
%! [a, b] = contents (q);
%! assert ({a, b}, {[1; 2], [8; 18]});

% saveobj and loadobj give back the queue bit for bit, through a file too
% (Octave calls neither itself).
%!test
%! p = typecast (uint64 (0x7FF8000000001234), "double");
%! sn = typecast (uint64 (0x7FF0000000000001), "double");
%! q = idqueue ([9 3 7 1 5], [p -0 sn 1e-310 -Inf]);
%! remove (q, 7);
%! s = saveobj (q);
%! assert (fieldnames (s), {"Format"; "Ids"; "Keys"});
%! assert ({s.Format, s.Ids}, {1, [1; 3; 5; 9]});
%! f = [tempname() ".mat"];
%! save ("-v7", f, "s");
%! t = load (f);
%! unlink (f);
%! m = model ([9 3 1 5], [p -0 1e-310 -Inf]);
%! for r = {idqueue.loadobj(s), idqueue.loadobj(t.s)}
%!   check (r{1}, m, 1:10, "loaded");
%! endfor
%! e = idqueue.loadobj (saveobj (idqueue ()));
%! assert (isempty (e));
%! ## Saved ids need not be in order, nor shaped as columns.
%! u = idqueue.loadobj (struct ("Format", 1, "Ids", [5 2], "Keys", [1 2]));
%! check (u, model ([5 2], [1 2]), 1:6, "loaded from rows");

% A saved struct that holds no such queue is refused, never trusted.
%!test
%! warning ("off", "all", "local");     # save -v7 and load of an object
%! s = saveobj (idqueue ([5 3 8], [50 30 80]));
%! q = idqueue ([1 2], [3 4]);
%! f = [tempname() ".mat"];
%! save ("-v7", f, "q");
%! w = load (f);
%! unlink (f);
%! whole = @(v) sprintf ("the saved Ids must be whole numbers from 1 to 1073741824, not %s.", v);
%! bad = {
%!   "repeated ids", setfield(s, "Ids", [3; 5; 3]), "the saved Ids hold 3 more than once.";
%!   "a repeated id at the end", setfield(setfield(s, "Ids", [1:999, 7]'), "Keys", ones(1000, 1)), "the saved Ids hold 7 more than once.";
%!   "id 0", setfield(s, "Ids", [3; 0; 8]), whole("0");
%!   "id 2^30 + 1", setfield(s, "Ids", [3; 2^30 + 1; 8]), whole("1073741825");
%!   "id 1.5", setfield(s, "Ids", [1.5; 3; 8]), whole("1.5");
%!   "id NaN", setfield(s, "Ids", [3; 5; NaN]), whole("NaN");
%!   "id -1", setfield(s, "Ids", [3; -1; 8]), whole("-1");
%!   "id Inf", setfield(s, "Ids", [3; Inf; 8]), whole("Inf");
%!   "unequal lengths", setfield(s, "Keys", [1; 2]), "the saved Ids and Keys must have the same number of elements, not 3 and 2.";
%!   "complex ids", setfield(s, "Ids", complex(s.Ids)), "the saved Ids must be real full doubles, not complex double.";
%!   "complex keys", setfield(s, "Keys", s.Keys + 1i), "the saved Keys must be real full doubles, not complex double.";
%!   "int32 ids", setfield(s, "Ids", int32(s.Ids)), "the saved Ids must be real full doubles, not int32.";
%!   "int32 keys", setfield(s, "Keys", int32(s.Keys)), "the saved Keys must be real full doubles, not int32.";
%!   "sparse ids", setfield(s, "Ids", sparse(s.Ids)), "the saved Ids must be real full doubles, not sparse double.";
%!   "logical keys", setfield(s, "Keys", true(3, 1)), "the saved Keys must be real full doubles, not logical.";
%!   "no struct", 3, "loadobj takes a struct that saveobj made, not double.";
%!   "a cell", {s}, "loadobj takes a struct that saveobj made, not cell.";
%!   "a struct array", [s s], "loadobj takes one struct that saveobj made, not a 1x2 struct array.";
%!   "an empty struct array", repmat(s, 0, 1), "loadobj takes one struct that saveobj made, not a 0x1 struct array.";
%!   "no Keys", rmfield(s, "Keys"), "the struct has no Ids and Keys of a saved queue.";
%!   "a pairqueue's struct", saveobj(pairqueue(1, 2)), "the struct has no Ids and Keys of a saved queue.";
%!   "no Format", rmfield(s, "Format"), "the struct is of no format this class reads.";
%!   "Format 2", setfield(s, "Format", 2), "the struct is of no format this class reads.";
%!   "Format '1'", setfield(s, "Format", "1"), "the struct is of no format this class reads.";
%!   "Format true", setfield(s, "Format", true), "the struct is of no format this class reads.";
%!   "Format int8 (1)", setfield(s, "Format", int8(1)), "the struct is of no format this class reads.";
%!   "Format 1 + 0i", setfield(s, "Format", complex(1, 0)), "the struct is of no format this class reads.";
%!   "Format [1 1]", setfield(s, "Format", [1 1]), "the struct is of no format this class reads.";
%!   "Format sparse (1)", setfield(s, "Format", sparse(1)), "the struct is of no format this class reads.";
%!   "the queue itself", idqueue([5 3], [50 30]), "loadobj takes a struct that saveobj made, not idqueue.";
%!   "a struct as save -v7 writes the object", struct("Id", [1 2], "Count", 2), "this struct is a queue that save -v7 wrote, which keeps no ids and keys; save saveobj (q) instead.";
%! };
%! live = idqueue_backend ("live");
%! for k = 1:rows (bad)
%!   [name, saved, text] = deal (bad{k,:});
%!   [msg, id] = refusal (@() idqueue.loadobj (saved));
%!   same ({msg, id}, {["idqueue: " text], "idqueue:badSaved"}, name);
%!   same (idqueue_backend ("live"), live, name);
%! endfor
%! ## What save -v7 wrote of the object, whichever of its properties the
%! ## release keeps.
%! [msg, id] = refusal (@() idqueue.loadobj (w.q));
%! assert (strncmp (msg, "idqueue: ", 9) && strcmp (id, "idqueue:badSaved"), msg);

%!test
%! q = idqueue ();
%! assert (strtrim (evalc ("disp (q)")), "idqueue, empty");
%! update (q, [7 2], [2.5 -0]);
%! assert (strtrim (evalc ("disp (q)")), "idqueue of 2 ids; first id 2, its key -0");
%! pop (q);
%! assert (strtrim (evalc ("disp (q)")), "idqueue of 1 id: id 7, key 2.5");
%! update (q, 7, NaN);
%! assert (strtrim (evalc ("disp (q)")), "idqueue of 1 id: id 7, key NaN");
%! update (q, 2^30, -Inf);
%! assert (strtrim (evalc ("disp (q)")), "idqueue of 2 ids; first id 1073741824, its key -Inf");
%! s = evalc ("q");
%! assert (! isempty (strfind (s, "q =")));
%! assert (! isempty (strfind (s, "idqueue of 2 ids")));
%! delete (q);
%! assert (strtrim (evalc ("disp (q)")), "idqueue without storage (it was deleted, or its backend was unloaded)");

%!test
%! s = evalc ("help idqueue");
%! assert (! isempty (strfind (s, "A priority queue of keys by id")));
%! for m = {"update", "decrease", "remove", "has", "key", "pop", "peek", "isempty", "copy", "contents", "disp", "saveobj", "loadobj", "delete", "horzcat", "vertcat", "cat", "repmat"}
%!   h = evalc (["help idqueue." m{1}]);
%!   ## The method's own help, or Octave's function of the name, which the
%!   ## class's help then names.
%!   own = ! isempty (strfind (h, "queue")) && ! isempty (strfind (h, [m{1} " ("]));
%!   assert (own || ! isempty (strfind (s, ["." m{1} "'"])), m{1});
%! endfor
%! if (compare_versions (OCTAVE_VERSION, "9.0.0", ">="))
%!   s = evalc ("help idqueue.Count");
%!   assert (! isempty (strfind (s, "The number of ids in the queue")));
%! endif

% methods lists what a user may call, and nothing private.
%!test
%! listed = evalc ("methods idqueue");
%! for m = {"update", "decrease", "remove", "has", "key", "pop", "peek", "isempty", "copy", "contents", "disp", "saveobj", "delete"}
%!   assert (! isempty (regexp (listed, ['\<' m{1} '\>'], "once")), m{1});
%! endfor
%! helpers = dir (fullfile (fileparts (which ("idqueue")), "private", "*.m"));
%! assert (numel (helpers) > 0);
%! for h = {helpers.name}
%!   assert (isempty (strfind (listed, h{1}(1:end-2))), h{1});
%! endfor

% An array of queues holds the queues themselves: made by indexed
% assignment everywhere, by concatenation where the host makes arrays of
% objects; every method but delete and disp refuses one.
%!test
%! q = idqueue (1, 10);
%! r = idqueue (2, 20);
%! c = q;
%! c(2) = r;
%! if (compare_versions (OCTAVE_VERSION, "11.0.0", ">="))
%!   c = [c; [r, q]];
%!   assert (size (c), [2 2]);
%!   update (c(1,2), 5, 0);
%!   assert (peek (r), 5);
%!   assert (size (repmat (q, 2, 3)), [2 3]);
%!   assert (size (cat (3, q, r)), [1 1 2]);
%!   ## By name: for brackets Octave puts its own text in place of the
%!   ## class's, "cat: idqueue/horzcat method failed", with no identifier.
%!   [msg, id] = refusal (@() horzcat (q, 1));
%!   assert ({msg, id}, {"idqueue: queues concatenate with queues only, not with double.", "idqueue:concatenate"});
%!   [msg, id] = refusal (@() horzcat (q, pairqueue()));
%!   assert ({msg, id}, {"idqueue: queues concatenate with queues only, not with pairqueue.", "idqueue:concatenate"});
%!   assert (refusal (@() [q, 1]), "cat: idqueue/horzcat method failed");
%! else
%!   for how = {"horzcat", "vertcat"}
%!     [msg, id] = refusal (@() feval (how{1}, q, r));
%!     assert ({msg, id}, {sprintf("idqueue: Octave %s makes no array of objects by %s (Octave 11 does); keep queues in a cell, {q, r}.", OCTAVE_VERSION, how{1}), "idqueue:concatenate"});
%!   endfor
%!   [msg, id] = refusal (@() cat (1, q, r));
%!   assert (id, "idqueue:concatenate");
%!   [msg, id] = refusal (@() repmat (q, 2, 2));
%!   assert (id, "idqueue:concatenate");
%!   assert (refusal (@() [q, r]), "idqueue/horzcat method failed");
%! endif
%! assert (strtrim (evalc ("disp (c)")), sprintf ("%dx2 array of idqueue", rows (c)));
%! [msg, id] = refusal (@() update (c, 3, 3));
%! assert ({msg, id}, {sprintf("idqueue: q must be one idqueue, not an array of %d.", numel (c)), "idqueue:notQueue"});
%! delete (c);
%! assert (refusal (@() pop (q)), "idqueue: the queue has no storage (it was deleted, or its backend was unloaded).");
%! assert (refusal (@() has (r, 1)), "idqueue: the queue has no storage (it was deleted, or its backend was unloaded).");

%!error <^idqueue: idqueue takes no argument, or ids and keys\.$> idqueue (1)
%!error <^idqueue: idqueue takes no argument, or ids and keys\.$> idqueue (1, 2, 3)
%!error <^idqueue: ids must be a real numeric array, not logical\.$> idqueue (true, 2)
%!error <^idqueue: ids must be a real numeric array, not char\.$> idqueue ("a", 2)
%!error <^idqueue: ids must be real, not complex\.$> idqueue (1i, 2)
%!error <^idqueue: keys must be a real numeric or logical array, not cell\.$> idqueue (1, {2})
%!error <^idqueue: keys must be real, not complex\.$> idqueue (1, 2i)
%!error <^idqueue: ids and keys must have the same number of elements, not 2 and 3\.$> idqueue ([1 2], [1 2 3])
%!error <^idqueue: ids must be whole numbers from 1 to 1073741824, not 0\.$> idqueue ([1 0], [1 2])
%!error <^idqueue: ids must be whole numbers from 1 to 1073741824, not 1073741825\.$> idqueue (2^30 + 1, 1)
%!error <^idqueue: ids must be whole numbers from 1 to 1073741824, not 0\.5\.$> idqueue (single (0.5), 1)
%!error <^idqueue: update takes ids and keys\.$> update (idqueue (), 1)
%!error <^idqueue: remove takes ids\.$> remove (idqueue ())
%!error <^idqueue: pop takes at most one argument, m\.$> pop (idqueue (1, 1), 1, 1)
%!error <^idqueue: m must be a whole number from 0 to Count, not 0\.5\.$> pop (idqueue (1, 1), 0.5)
%!error <^idqueue: m is 2, but the queue holds 1 id\.$> pop (idqueue (1, 1), 2)
%!error <^idqueue: id 7 is not in the queue\.$> key (idqueue (1, 1), [1 7 8])

% The file runs in MATLAB too: outside the class, only comments (test
% blocks included); no line begins with Octave's own comment character.
%!test
%! text = strsplit (fileread (which ("idqueue")), "\n");
%! assert (isempty (find (strncmp (text, "#", 1), 1)));
