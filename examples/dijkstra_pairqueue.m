## Shortest paths from one node of the graph of dijkstra.m (10000 nodes,
## about 50000 directed edges with positive weights), by Dijkstra's
## algorithm on a pairqueue of tentative distances, with lazy deletion: a
## node whose distance improves is pushed again instead of being moved
## inside the queue, and a popped entry of a node already settled is
## dropped.  The queue keeps its own storage and grows as needed, so there
## is nothing to preallocate, and the improvements through one node's edges
## go in with one push: the loop is dijkstra_common/dijkstra_queue.m.
## Checked against the plain O(V^2) algorithm, which scans all nodes for
## the nearest one (dijkstra_common/dijkstra_check.m).
## Run from the project root after building, with either flavour's folder:
##   octave-cli --no-history -q --path build/oct examples/dijkstra_pairqueue.m
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("dijkstra_pairqueue", "pairqueue");

addpath (fullfile (fileparts (mfilename ("fullpath")), "dijkstra_common"));
dijkstra_lazy ("dijkstra_pairqueue", @dijkstra_queue, "queue");
