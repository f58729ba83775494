## Shortest paths from one node of a sparse random graph (10000 nodes, about
## 50000 directed edges with positive weights), by Dijkstra's algorithm on
## a heap of tentative distances, with lazy deletion: a node whose distance
## improves is pushed again instead of being moved inside the heap, and a
## popped entry of a node already settled is dropped.  The heap lives in two
## preallocated columns that the in-place MEX commands change where they
## lie, so each heappush and popmin costs O(log n).  Checked against the
## plain O(V^2) algorithm, which scans all nodes for the nearest one
## (dijkstra_common/dijkstra_check.m) on the graph of
## dijkstra_common/dijkstra_graph.m.
## Run from the project root after building: see docs/examples.md.
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("dijkstra", "mex");

addpath (fullfile (fileparts (mfilename ("fullpath")), "dijkstra_common"));
[first, dst, w] = dijkstra_graph ();
nodes = numel (first) - 1;
source = 1;

## Every push is a strict improvement through one edge, and each edge is
## looked at once, from its settled source: the heap never holds more than
## one entry per edge, plus the source.
capacity = numel (w) + 1;
x = zeros (capacity, 1);  y = zeros (capacity, 1);   # fresh: changed in place
dist = Inf (nodes, 1);
settled = false (nodes, 1);
dist(source) = 0;
n = heappush (0, x, y, 0, source);
pushes = 1;  dropped = 0;  largest = 1;
while (n > 0)
  [n, d, u] = popmin (n, x, y);
  if (settled(u))
    dropped += 1;                 # an older, longer entry of u
    continue;
  endif
  settled(u) = true;
  e = first(u):first(u+1) - 1;
  reach = d + w(e);
  for k = find (reach < dist(dst(e)))'
    v = dst(e(k));
    dist(v) = reach(k);
    n = heappush (n, x, y, reach(k), v);
    pushes += 1;
  endfor
  largest = max (largest, n);
endwhile

printf ("heap: %d pushes, %d stale entries dropped, at most %d held\n",
        pushes, dropped, largest);
dijkstra_check ("dijkstra", first, dst, w, source, dist, settled);
