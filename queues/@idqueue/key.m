function varargout = key (this, varargin)
  % -*- texinfo -*-
  % @deftypefn {} {@var{k} =} key (@var{q}, @var{ids})
  % The keys that the ids of @var{ids} hold in the queue @var{q}, bit
  % for bit: a double array of the size of @var{ids}.  An id that is not
  % in the queue refuses the call (@code{idqueue:absent}, naming the
  % first such id).  O(1) per id.
  % @end deftypefn
  [varargout{1:max (1, nargout)}] = idqueue_backend ('key', this, varargin);
end
