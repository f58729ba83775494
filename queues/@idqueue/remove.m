function varargout = remove (this, varargin)
  % -*- texinfo -*-
  % @deftypefn {} {@var{tf} =} remove (@var{q}, @var{ids})
  % Takes the ids of @var{ids} out of the queue @var{q}: @var{tf}, a
  % logical array of the size of @var{ids}, is true where an id was in
  % the queue when its turn came (for an id given twice, at its first
  % occurrence only).  An id that is not in the queue is no error; one
  % that is no whole number from 1 to 2^30 refuses the call, which then
  % takes nothing out.  O(log n) per id.
  % @end deftypefn
  [varargout{1:max (1, nargout)}] = idqueue_backend ('remove', this, varargin);
end
