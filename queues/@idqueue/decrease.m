function varargout = decrease (this, varargin)
  % -*- texinfo -*-
  % @deftypefn {} {} decrease (@var{q}, @var{ids}, @var{keys})
  % Each id of @var{ids} takes the smaller of its key in the queue
  % @var{q} and its key of @var{keys}, and is inserted where absent; an
  % id given twice ends with the smallest.  A key changes only to a
  % strictly smaller one in the queue's order (every NaN after every
  % number): an equal key, -0 against +0 or NaN against NaN, keeps the
  % bits it had, and a NaN never replaces a number.  Arguments, costs
  % and refusals are those of @code{update}.
  % @end deftypefn
  [varargout{1:nargout}] = idqueue_backend ('decrease', this, varargin);
end
