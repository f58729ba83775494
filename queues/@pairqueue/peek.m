function varargout = peek (this, varargin)
  % -*- texinfo -*-
  % @deftypefn {} {[@var{key}, @var{value}] =} peek (@var{q})
  % The first pair of the queue @var{q}, left in it: the pair the next
  % @code{pop} takes.  An empty queue refuses a peek.
  % @end deftypefn
  [varargout{1:max (1, nargout)}] = pairqueue_backend ('peek', this, varargin);
end
