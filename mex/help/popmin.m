%POPMIN Take the smallest key and its companion out of a heap, in place.
%   [N, KEY, VALUE] = POPMIN(N, X, Y) takes the smallest element out of the
%   heap held in the first N entries of the columns X and Y (made by
%   HEAPIFY or by earlier POPMIN calls). It gives the new count N-1, the
%   smallest key X(1) and its companion Y(1); in the caller's own X and Y it
%   moves that pair to position N and restores heap order over positions 1
%   to N-1. Entries after position N are never touched. Up to three results
%   may be asked for; the arrays are rearranged also when none is.
%
%   Passing back the count that the previous call gave takes the keys out
%   in increasing order; a drained heap holds its keys in decreasing order.
%   N is a real double, single or integer scalar, truncated toward zero
%   (2.9 counts as 2), and must lie between 1 and the length of X. X and Y
%   are dense m-by-1 columns of real doubles. A call works in logarithmic
%   time and copies nothing.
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
%       Exactly 3 input arguments expected.
%       Too many output arguments.
%       x exceeds the limit of 2^30 elements.
%       Expected 'x' to be a dense Mx1 matrix.  Instead it's RxC.
%       Expected 'x' to be a real double matrix.  Instead it's CLASS.
%       (likewise 'y', then:)
%       Expected 'n' to be a scalar.  Instead it's RxC.
%       Expected 'n' to be a real numeric scalar.  Instead it's CLASS.
%       n must not be NaN.
%       n must be at least 1.
%       n is longer than size(x,1).
%
%   Example: the keys of a heap, smallest first, with their companions.
%       x = [5;3;1;4];  y = [1;2;3;4];
%       x(1) = x(1);  y(1) = y(1);  % storage of their own, every bit kept
%       heapify(x, y);
%       n = numel(x);
%       while n > 0
%           [n, key, value] = popmin(n, x, y);   % (1,3) (3,2) (4,4) (5,1)
%       end
%       % now x = [5;4;3;1] and y = [1;4;2;3]
%
%   See also HEAPIFY, HEAPPUSH, BUILD_MEX.
