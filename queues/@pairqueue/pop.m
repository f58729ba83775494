function varargout = pop (this, varargin)
  % -*- texinfo -*-
  % @deftypefn  {} {[@var{key}, @var{value}] =} pop (@var{q})
  % @deftypefnx {} {[@var{keys}, @var{values}] =} pop (@var{q}, @var{k})
  % Takes the first pair out of the queue @var{q}: the smallest key,
  % every NaN after every number, equal keys as @var{q}.Ties says.  With
  % @var{k}, a whole number from 0 to Count, takes the @var{k} first out
  % and gives them in pop order as @var{k}-by-1 columns (two 0-by-1
  % columns for @var{k} = 0).  An empty queue refuses a pop.  An interrupt
  % (Ctrl-C) during or right after a pop of many loses no pair in Octave's
  % .oct flavour: the results reach the caller, or the queue holds every
  % pair it held, in its order (with ties @qcode{"any"} arranged anew as
  % @code{heapify} arranges them).  MATLAB
  % and Octave's MEX host tell a plug-in nothing of an interrupt: there a
  % pop of many runs to its end, and an interrupt that comes as it ends
  % drops the results.
  % @end deftypefn
  [varargout{1:max (1, nargout)}] = pairqueue_backend ('pop', this, varargin);
end
