## -*- texinfo -*-
## @deftypefn {} {[@var{dist}, @var{settled}, @var{pushes}, @var{dropped}, @var{largest}] =} dijkstra_queue (@var{first}, @var{dst}, @var{w}, @var{source})
## The shortest distances @var{dist} from node @var{source} of the graph
## @var{first}, @var{dst}, @var{w} (as dijkstra_graph gives it), by
## Dijkstra's algorithm on a pairqueue of tentative distances.  Lazy
## deletion: a node whose distance improves is pushed again instead of
## being moved inside the queue, and a popped entry of a node already
## settled is dropped.  The queue keeps its own storage and grows as
## needed, so there is nothing to preallocate, and the improvements through
## one node's edges go in with one push.  Besides the nodes @var{settled},
## it counts the @var{pushes}, the stale entries @var{dropped} and the
## @var{largest} number of pairs held.
## @end deftypefn
function [dist, settled, pushes, dropped, largest] = dijkstra_queue (first, dst, w, source)
  nodes = numel (first) - 1;
  dist = Inf (nodes, 1);
  settled = false (nodes, 1);
  dist(source) = 0;
  q = pairqueue (0, source);
  ## The loop counts the pairs in q itself: in Octave each method call,
  ## q.Count and isempty (q) too, costs about 10 us, as much as the pop.
  held = 1;
  dropped = 0;  largest = 1;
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
      if (held > largest)
        largest = held;
      endif
    endif
  endwhile
  assert (isempty (q));
  pushes = nnz (settled) + dropped;   # each pair popped once: see above
endfunction
