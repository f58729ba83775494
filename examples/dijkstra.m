## Shortest paths from one node of a sparse random graph (10000 nodes, about
## 50000 directed edges with positive weights), by Dijkstra's algorithm on
## a heap of tentative distances, with lazy deletion: a node whose distance
## improves is pushed again instead of being moved inside the heap, and a
## popped entry of a node already settled is dropped.  The heap lives in two
## preallocated columns that the in-place MEX commands change where they
## lie, so each heappush and popmin costs O(log n).  Checked against the
## plain O(V^2) algorithm, which scans all nodes for the nearest one.
## Run from the project root after building: see README.md.
if (isempty (regexp (which ("heappush"), '\.mex[^.]*$', "once")))
  error ("dijkstra: needs the in-place MEX commands (--path build/mex)");
endif

rand ("seed", 17);
nodes = 1e4;
source = 1;
m = 5 * nodes;
edges = [randi(nodes, m, 1), randi(nodes, m, 1), rand(m, 1)];
## No loops; of parallel edges only the lightest.  Sorted by source, so the
## edges leaving u are first(u) to first(u+1)-1.
edges = sortrows (edges(edges(:,1) != edges(:,2), :));
keep = [true; any(diff (edges(:,1:2)) != 0, 2)];
edges = edges(keep, :);
[src, dst, w] = deal (edges(:,1), edges(:,2), edges(:,3));
first = [1; cumsum(accumarray(src, 1, [nodes 1])) + 1];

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

## The plain algorithm: nodes settled nearest first, found by a scan.
plain = Inf (nodes, 1);
plain(source) = 0;
done = false (nodes, 1);
for step = 1:nodes
  open = plain;
  open(done) = Inf;
  [d, u] = min (open);
  if (isinf (d))
    break;
  endif
  done(u) = true;
  e = first(u):first(u+1) - 1;
  plain(dst(e)) = min (plain(dst(e)), d + w(e));
endfor

reached = isfinite (dist);
printf ("%d nodes, %d edges; %d reached from node %d, farthest at %.4f\n",
        nodes, numel (w), nnz (reached), source, max (dist(reached)));
printf ("heap: %d pushes, %d stale entries dropped, at most %d held\n",
        pushes, dropped, largest);
printf ("   node   distance\n");
for v = [2 3 4 5 nodes]
  printf ("%7d  %9.4f\n", v, dist(v));
endfor
## Both add the same final distances to the same weights, so they agree
## exactly, not merely within a tolerance.
if (! isequal (dist, plain) || ! isequal (settled, done))
  error ("dijkstra: the heap's distances differ from the plain algorithm's");
endif
printf ("dijkstra: all %d distances agree with the plain algorithm\n", nodes);
