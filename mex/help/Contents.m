% pairheap: binary min-heap over a key vector and its companion vector.
% Version 0.1.0
%
% The MEX plug-ins rearrange the caller's own arrays in place, and with
% them every variable that shares their storage: pass arrays of their own
% (x(1) = x(1), which keeps every bit). In Octave's MEX host their writes
% can also miss a cached index or a diagonal matrix (see help heapify); in
% Octave the .oct commands of the pairheap package, and the queue
% classes, are the safe choice.
%   heapify   - Arrange keys and their companions into min-heap order.
%   popmin    - Take the smallest key and its companion out of a heap.
%   heappush  - Add a key and its companion to a heap.
%
% Building them from the sources:
%   build_mex - Compile the commands and the queues' backends with mex.
%
% The priority queue objects, in storage of their own (each runs its
% plug-in, pairqueue_backend or idqueue_backend, which build_mex compiles
% too):
%   pairqueue - A priority queue of (key, value) pairs, O(log n) per call.
%   idqueue   - A priority queue of keys by id, changed or taken out by id.
