%HEAPIFY Arrange keys and their companions into min-heap order, in place.
%   HEAPIFY(X, Y) rearranges the column vectors X and Y where they lie, so
%   that X is a binary min-heap: no key is greater than the keys at its
%   child positions 2k and 2k+1, and X(1) is a smallest key. Each exchange
%   of two keys exchanges the same two entries of Y, so every companion
%   stays beside its key. HEAPIFY gives no result: it changes the caller's
%   own X and Y.
%
%   X is a dense m-by-1 column of real doubles, Y a dense m-by-1 column of
%   real doubles, m at most 2^30; m = 0 and m = 1 are accepted and change
%   nothing. The call works in linear time and copies nothing.
%
%   Ties and NaN: of two equal children the left one rises, and a child
%   equal to its parent stays below it. NaN keys are not ordered: the call
%   always ends, but heap order does not hold around a NaN key.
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
%       Two input arguments expected.
%       x exceeds the limit of 2^30 elements.
%       Expected 'x' to be a dense Mx1 matrix.  Instead it's RxC.
%       Expected 'x' to be a real double matrix.  Instead it's CLASS.
%       (likewise 'y'; CLASS names the class, e.g. int32 or complex double)
%
%   Example:
%       x = [5;3;1;4];  y = [1;2;3;4];
%       x(1) = x(1);  y(1) = y(1);  % storage of their own, every bit kept
%       heapify(x, y)             % now x = [1;3;5;4] and y = [3;2;1;4]
%       [n, key, value] = popmin(numel(x), x, y)  % n = 3, key = 1, value = 3
%
%   See also POPMIN, HEAPPUSH, BUILD_MEX.
