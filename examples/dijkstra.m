## Shortest paths from one node of a sparse random graph (10000 nodes, about
## 50000 directed edges with positive weights), by Dijkstra's algorithm on
## a heap of tentative distances, with lazy deletion: a node whose distance
## improves is pushed again instead of being moved inside the heap, and a
## popped entry of a node already settled is dropped.  The heap lives in two
## preallocated columns that the in-place MEX commands change where they
## lie, so each heappush and popmin costs O(log n): the loop is
## dijkstra_common/dijkstra_inplace.m.  Checked against the plain O(V^2)
## algorithm, which scans all nodes for the nearest one
## (dijkstra_common/dijkstra_check.m) on the graph of
## dijkstra_common/dijkstra_graph.m.
## Run from the project root after building: see docs/examples.md.
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("dijkstra", "mex");

addpath (fullfile (fileparts (mfilename ("fullpath")), "dijkstra_common"));
dijkstra_lazy ("dijkstra", @dijkstra_inplace, "heap");
