function varargout = push (this, varargin)
  % -*- texinfo -*-
  % @deftypefn  {} {} push (@var{q}, @var{key}, @var{value})
  % @deftypefnx {} {} push (@var{q}, @var{keys}, @var{values})
  % Adds the pairs (@var{keys}(i), @var{values}(i)) to the queue
  % @var{q}, in column-major order: those with a NaN key behind the NaN
  % pairs it holds, the others one at a time, each moved up past every
  % parent that comes later in the queue's order (with ties
  % @qcode{"any"}: every parent with a greater key, as @code{heappush}
  % does); or, when they are more than one and at least a third as many as
  % its heap holds, behind its pairs, all rebuilt into a heap in linear
  % time (as @code{heapify} arranges them).  @var{keys} and @var{values} are
  % real numeric or logical arrays of the same number of elements,
  % converted to double.  All pairs go in, or, when one argument is
  % refused or the 2^30 pairs would be exceeded, none.
  % @end deftypefn
  [varargout{1:nargout}] = pairqueue_backend ('push', this, varargin);
end
