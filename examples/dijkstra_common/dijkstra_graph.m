## -*- texinfo -*-
## @deftypefn {} {[@var{first}, @var{dst}, @var{w}] =} dijkstra_graph ()
## The graph of the Dijkstra examples: 10000 nodes and about 50000 directed
## edges with positive weights, drawn with @code{rand ("seed", 17)}, without
## loops, and of parallel edges only the lightest.  The edges are sorted by
## source: those leaving node u are @code{first(u)} to @code{first(u+1)-1},
## each to node @code{dst(k)} with weight @code{w(k)}.
## @end deftypefn
function [first, dst, w] = dijkstra_graph ()
  rand ("seed", 17);
  nodes = 1e4;
  m = 5 * nodes;
  edges = [randi(nodes, m, 1), randi(nodes, m, 1), rand(m, 1)];
  edges = sortrows (edges(edges(:,1) != edges(:,2), :));
  keep = [true; any(diff (edges(:,1:2)) != 0, 2)];
  edges = edges(keep, :);
  [src, dst, w] = deal (edges(:,1), edges(:,2), edges(:,3));
  first = [1; cumsum(accumarray(src, 1, [nodes 1])) + 1];
endfunction
