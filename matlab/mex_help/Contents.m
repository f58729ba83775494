% pairheap: binary min-heap over a key vector and its companion vector.
% Version 0.1.0
%
% The MEX plug-ins rearrange the caller's own arrays in place.
%   heapify   - Arrange keys and their companions into min-heap order.
%   popmin    - Take the smallest key and its companion out of a heap.
%   heappush  - Add a key and its companion to a heap.
%
% Building them from the sources:
%   build_mex - Compile heapify, popmin and heappush with mex into a folder.
