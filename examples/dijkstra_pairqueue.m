## Shortest paths from one node of the graph of dijkstra.m (10000 nodes,
## about 50000 directed edges with positive weights), by Dijkstra's
## algorithm on a pairqueue of tentative distances, with lazy deletion: a
## node whose distance improves is pushed again instead of being moved
## inside the queue, and a popped entry of a node already settled is
## dropped.  The queue keeps its own storage and grows as needed, so there
## is nothing to preallocate, and the improvements through one node's edges
## go in with one push.  Checked against the plain O(V^2) algorithm, which
## scans all nodes for the nearest one (dijkstra_common/dijkstra_check.m).
## Run from the project root after building, with either flavour's folder:
##   octave-cli --no-history -q --path build/oct examples/dijkstra_pairqueue.m
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("dijkstra_pairqueue", "pairqueue");

addpath (fullfile (fileparts (mfilename ("fullpath")), "dijkstra_common"));
[first, dst, w] = dijkstra_graph ();
nodes = numel (first) - 1;
source = 1;

dist = Inf (nodes, 1);
settled = false (nodes, 1);
dist(source) = 0;
q = pairqueue (0, source);
## The loop counts the pairs in q itself: in Octave each method call, q.Count
## and isempty (q) too, costs about 10 us, as much as the pop.
held = 1;
pushes = 1;  dropped = 0;  largest = 1;
while (held > 0)
  [d, u] = pop (q);
  held -= 1;
  if (settled(u))
    dropped += 1;                 # an older, longer entry of u
    continue;
  endif
  settled(u) = true;
  e = first(u):first(u+1) - 1;
  reach = d + w(e);
  better = reach < dist(dst(e));
  if (any (better))
    dist(dst(e(better))) = reach(better);
    push (q, reach(better), dst(e(better)));
    held += nnz (better);
    pushes += nnz (better);
    largest = max (largest, held);
  endif
endwhile
assert (isempty (q));

printf ("queue: %d pushes, %d stale entries dropped, at most %d held\n",
        pushes, dropped, largest);
dijkstra_check ("dijkstra_pairqueue", first, dst, w, source, dist, settled);
