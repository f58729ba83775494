function varargout = isempty (this, varargin)
  % -*- texinfo -*-
  % @deftypefn {} {@var{tf} =} isempty (@var{q})
  % True when the queue @var{q} holds no id.
  % @end deftypefn

  % A method of the idqueue class over its MEX backend, where no compiled
  % method file serves (the MATLAB plug-ins).  Its help is the method's in
  % every flavour: the compiled methods' is made from it.
  [varargout{1:max (1, nargout)}] = idqueue_backend ('isempty', this, varargin);
end
