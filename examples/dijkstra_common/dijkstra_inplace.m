## -*- texinfo -*-
## @deftypefn {} {[@var{dist}, @var{settled}, @var{pushes}, @var{dropped}, @var{largest}] =} dijkstra_inplace (@var{first}, @var{dst}, @var{w}, @var{source})
## The shortest distances @var{dist} from node @var{source} of the graph
## @var{first}, @var{dst}, @var{w} (as dijkstra_graph gives it), by
## Dijkstra's algorithm on a heap of tentative distances kept by the
## in-place MEX commands, the ones that @code{heappush} and @code{popmin}
## name on the path, in two preallocated columns.  Lazy deletion: a node
## whose distance improves is pushed again instead of being moved inside
## the heap, and a popped entry of a node already settled is dropped.
## Besides the nodes @var{settled}, it counts the @var{pushes}, the stale
## entries @var{dropped} and the @var{largest} number of entries held.
## @end deftypefn
function [dist, settled, pushes, dropped, largest] = dijkstra_inplace (first, dst, w, source)
  nodes = numel (first) - 1;
  ## Every push is a strict improvement through one edge, and each edge is
  ## looked at once, from its settled source: the heap never holds more
  ## than one entry per edge, plus the source.
  capacity = numel (w) + 1;
  x = zeros (capacity, 1);  y = zeros (capacity, 1);   # fresh: changed in place
  dist = Inf (nodes, 1);
  settled = false (nodes, 1);
  dist(source) = 0;
  n = heappush (0, x, y, 0, source);
  dropped = 0;  largest = 1;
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
    endfor
    if (n > largest)
      largest = n;
    endif
  endwhile
  pushes = nnz (settled) + dropped;   # each entry popped once: see above
endfunction
