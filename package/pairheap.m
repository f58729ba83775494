% -*- texinfo -*-
% Binary min-heaps of keys with companions, and priority queue classes
%
% The commands work on a key vector @var{x} and its companion vector
% @var{y}, which travels with it entry for entry; every key and companion
% comes back bit for bit.
%
% @table @code
% @item heapify
% arranges @var{x} into binary min-heap order, moving @var{y} in step.
% @item popmin
% takes the smallest key and its companion out of a heap.
% @item heappush
% adds a key with its companion to a heap.
% @end table
%
% Beside them, in the .oct flavour and the package (MATLAB has its own):
%
% @table @code
% @item mink
% the k smallest elements of an array, and their indices, in one pass.
% @item maxk
% the k largest elements of an array, and their indices, in one pass.
% @end table
%
% The classes hold their pairs in storage of their own:
%
% @table @code
% @item pairqueue
% a priority queue of (key, value) pairs, the smallest key first.
% @item idqueue
% a priority queue of keys by id, each key changed, lowered or taken out
% by its id.
% @end table
%
% Each has help of its own, @code{help heapify}, @code{help pairqueue},
% and so has each method, @code{help pairqueue.pop} (from Octave 9 on once
% the method has run in the session); @code{lookfor queue}
% and @code{lookfor heap} find them.  The .oct flavour (@code{pkg load
% pairheap}, or the folder @file{build/oct}) gives the commands' results
% as new arrays; the MEX flavour (the folder @file{build/mex}, or the one
% @code{build_mex} makes, as in MATLAB) changes the caller's arrays in
% place: keep one flavour on the path.  @code{doc} shows Octave's own
% manual, which has no pages of pairheap: read the help, and the manual in
% the project's @file{docs/} folder (@file{docs/reference/} holds every
% help text).
%
% @seealso{heapify, popmin, heappush, mink, maxk, pairqueue, idqueue}
