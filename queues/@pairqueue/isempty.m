function varargout = isempty (this, varargin)
  % -*- texinfo -*-
  % @deftypefn {} {@var{tf} =} isempty (@var{q})
  % True when the queue @var{q} holds no pair.
  % @end deftypefn
  [varargout{1:max (1, nargout)}] = pairqueue_backend ('isempty', this, varargin);
end
