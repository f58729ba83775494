function varargout = peek (this, varargin)
  % -*- texinfo -*-
  % @deftypefn {} {[@var{key}, @var{value}] =} peek (@var{q})
  % The first pair of the queue @var{q}, left in it: the pair the next
  % @code{pop} takes.  An empty queue refuses a peek.
  % @end deftypefn

  % A method of the pairqueue class over its MEX backend, where no compiled
  % method file serves (the MATLAB plug-ins).  Its help is the method's in
  % every flavour: the compiled methods' is made from it.
  [varargout{1:max (1, nargout)}] = pairqueue_backend ('peek', this, varargin);
end
