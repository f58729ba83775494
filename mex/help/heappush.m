%HEAPPUSH Add a key and its companion to a heap, in place.
%   N = HEAPPUSH(N, X, Y, KEY, VALUE) adds the pair (KEY, VALUE) to the heap
%   held in the first N entries of the columns X and Y (made by HEAPIFY, or
%   by earlier HEAPPUSH and POPMIN calls). In the caller's own X and Y it
%   writes the pair to position N+1 and moves it up until positions 1 to
%   N+1 are in heap order again, and it gives the new count N+1. Entries
%   after position N+1 are never touched. At most one result may be asked
%   for; the pair is added also when none is.
%
%   X and Y are preallocated: dense m-by-1 columns of real doubles with room
%   for the new pair, so N must be below m. N is a real double, single or
%   integer scalar, truncated toward zero (2.9 counts as 2), and may be 0,
%   an empty heap. KEY and VALUE are real double
%   scalars, stored bit for bit. A call works in logarithmic time and copies
%   nothing.
%
%   Ties and NaN: a key rises only past a greater parent, so it stays below
%   an equal one, and a NaN key stays where it lands.
%
%   In place means in the storage of X and Y: every variable that shares
%   it changes with them (after W = X, a call changes W too), so pass
%   arrays of their own: X(1) = X(1) gives X storage of its own and keeps
%   every bit (X + 0 would turn -0 into 0 and quiet a signalling NaN); an
%   empty X needs nothing, since no call writes into it. In Octave's MEX
%   host more goes astray without an error: columns, transposes and slices
%   (A(:,1), B', A(1:3)) change their matrix; literals in functions,
%   scripts and loops change for the next run; a companion that has served
%   as an index, or an index from FIND or SORT, goes on indexing with its
%   old values; a diagonal matrix (EYE(M,1)*5) arrives as a copy whose
%   changes are lost, and stays diagonal after X(1) = X(1): make it full,
%   X = FULL(X). The remedy: X(1) = X(1) right before the call, and again
%   before a companion serves as an index. In Octave the .oct commands are
%   the safe choice; these plug-ins are there for MATLAB.
%
%   Errors, in the order of the checks (the call changes nothing):
%       Exactly 5 input arguments expected.
%       Too many output arguments.
%       x exceeds the limit of 2^30 elements.
%       Expected 'x' to be a dense Mx1 matrix.  Instead it's RxC.
%       Expected 'x' to be a real double matrix.  Instead it's CLASS.
%       (likewise 'y', then:)
%       Expected 'n' to be a scalar.  Instead it's RxC.
%       Expected 'n' to be a real numeric scalar.  Instead it's CLASS.
%       n must not be NaN.
%       n must be at least 0.
%       n is longer than size(x,1).
%       x has no room beyond n elements.
%       Expected 'key' to be a scalar.  Instead it's RxC.
%       Expected 'key' to be a real double matrix.  Instead it's CLASS.
%       (likewise 'value')
%
%   Example: a heap grown from empty in preallocated columns, then emptied.
%       x = zeros(4, 1);  y = zeros(4, 1);  n = 0;  % fresh arrays
%       keys = [5 3 1 4];
%       for k = 1:4
%           n = heappush(n, x, y, keys(k), k);
%       end
%       % now x = [1;4;3;5] and y = [3;4;2;1]
%       while n > 0
%           [n, key, value] = popmin(n, x, y);   % (1,3) (3,2) (4,4) (5,1)
%       end
%
%   See also HEAPIFY, POPMIN, BUILD_MEX.
