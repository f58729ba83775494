function varargout = peek (this, varargin)
  % -*- texinfo -*-
  % @deftypefn {} {[@var{id}, @var{k}] =} peek (@var{q})
  % The first id of the queue @var{q} with its key, left in it: the pair
  % the next @code{pop} takes.  An empty queue refuses a peek.
  % @end deftypefn
  [varargout{1:max (1, nargout)}] = idqueue_backend ('peek', this, varargin);
end
