function varargout = isempty (this, varargin)
  % -*- texinfo -*-
  % @deftypefn {} {@var{tf} =} isempty (@var{q})
  % True when the queue @var{q} holds no pair.
  % @end deftypefn

  % A method of the pairqueue class over its MEX backend, where no compiled
  % method file serves (the MATLAB plug-ins); beside isempty.mex it is the
  % help.
  [varargout{1:max (1, nargout)}] = pairqueue_backend ('isempty', this, varargin);
end
