function varargout = pop (this, varargin)
  % -*- texinfo -*-
  % @deftypefn  {} {[@var{id}, @var{k}] =} pop (@var{q})
  % @deftypefnx {} {[@var{ids}, @var{ks}] =} pop (@var{q}, @var{m})
  % Takes the first id out of the queue @var{q}, with its key: the one
  % with the smallest key, every NaN after every number, ties by the
  % smallest id.  With @var{m}, a whole number from 0 to Count, takes
  % the @var{m} first out and gives them in order as @var{m}-by-1
  % columns.  An empty queue refuses a pop.  An interrupt (Ctrl-C)
  % during or right after a pop of many loses nothing in Octave's .oct
  % flavour: the results reach the caller, or every id stays in the
  % queue with its key.  MATLAB and Octave's MEX host tell a plug-in
  % nothing of an interrupt: there a pop of many runs to its end, and an
  % interrupt that comes as it ends drops the results.
  % @end deftypefn
  [varargout{1:max (1, nargout)}] = idqueue_backend ('pop', this, varargin);
end
