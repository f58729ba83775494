function varargout = update (this, varargin)
  % -*- texinfo -*-
  % @deftypefn {} {} update (@var{q}, @var{ids}, @var{keys})
  % Each id of @var{ids} takes its key of @var{keys} in the queue
  % @var{q}, and is inserted where absent; an id given twice takes its
  % last key, as @code{x(ids) = keys} does.  @var{ids} holds whole
  % numbers from 1 to 2^30 of any real numeric class, @var{keys} real
  % numeric or logical values, converted to double and kept bit for bit;
  % the two have the same number of elements, taken in column-major
  % order.  One id costs O(log n); many, one sift each, or, when they
  % are so many that it costs less, one build of the whole queue in
  % linear time.  All change, or, when an argument is refused, none.
  % @end deftypefn
  [varargout{1:nargout}] = idqueue_backend ('update', this, varargin);
end
