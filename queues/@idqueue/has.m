function varargout = has (this, varargin)
  % -*- texinfo -*-
  % @deftypefn {} {@var{tf} =} has (@var{q}, @var{ids})
  % True where an id of @var{ids} is in the queue @var{q}: a logical
  % array of the size of @var{ids}.  O(1) per id.
  % @end deftypefn
  [varargout{1:max (1, nargout)}] = idqueue_backend ('has', this, varargin);
end
