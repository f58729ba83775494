classdef (Sealed) idqueue < handle
  % -*- texinfo -*-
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
  % @end table
  %
  % Each has help of its own, @code{help idqueue.decrease}, and so has
  % @code{Count} from Octave 9 on.  Method syntax works as well:
  % @code{q.update (i, k)}, @code{q.pop ()}.  A call with one id costs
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
  % keeps, beside its entries, a table of 4 bytes for each id up to the
  % largest it has held, from memory the system gives zeroed, so ids need
  % not be dense but large ones cost address space; the table goes with
  % the queue.  Everything is released when the last handle to the queue
  % goes.  The class is sealed.
  %
  % An interrupt (Ctrl-C) loses nothing: in the .oct flavour @code{pop
  % (@var{q}, @var{m})} delivers its results or leaves every id in the
  % queue, and no call is stopped halfway through a change.  Octave's MEX
  % host, and MATLAB's, tell a plug-in nothing of an interrupt: there a
  % pop of many runs to its end, and an interrupt that comes as it ends
  % drops the results.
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
  % the backend (pop.m, for MATLAB).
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
      idqueue_backend ('check', 'disp', varargin, nargout);
      if (numel (this) ~= 1)
        fprintf ('  %s array of idqueue\n', ...
                 strjoin (arrayfun (@num2str, size (this), ...
                                    'UniformOutput', false), 'x'));
        return;
      end
      [n, id, key] = idqueue_backend ('describe', this);
      if (n < 0)
        fprintf (['  idqueue without storage (it was deleted, or its ' ...
                  'backend was unloaded)\n']);
      elseif (n == 0)
        fprintf ('  idqueue, empty\n');
      elseif (n == 1)
        fprintf ('  idqueue of 1 id: id %d, key %s\n', id, num2str (key));
      else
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

      % The destructor's signature, as in the pairqueue class.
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
      % twice, unequal lengths, complex or other arrays than doubles) is
      % refused, never trusted.  MATLAB calls it when it loads a queue; in
      % Octave call it yourself.
      % @end deftypefn
      idqueue_backend ('check', 'loadobj', varargin, nargout);
      s = varargin{1};
      if (isa (s, 'idqueue'))
        varargout{1} = s;      % MATLAB may give back what it could load itself
        return;
      end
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
