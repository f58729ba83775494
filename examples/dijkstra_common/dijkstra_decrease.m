## -*- texinfo -*-
## @deftypefn {} {[@var{dist}, @var{decreases}, @var{inserted}, @var{pops}, @var{largest}] =} dijkstra_decrease (@var{first}, @var{dst}, @var{w}, @var{source})
## The shortest distances @var{dist} from node @var{source} of the graph
## @var{first}, @var{dst}, @var{w} (as dijkstra_graph gives it), by
## Dijkstra's algorithm on an idqueue of tentative distances, one per node:
## a node whose distance improves has its key lowered where it is, with
## @code{decrease}, which inserts a node not yet in the queue, so the queue
## never holds a stale entry and every pop settles a node.  No array of
## settled nodes is needed: a settled node v was popped before the node u
## being settled, so dist(v) <= dist(u), and with positive weights no edge
## from u improves it.  It counts the keys given, @var{decreases} (the
## source's, given when the queue is made, among them), the
## @var{inserted} among them (nodes first reached), the @var{pops} and the
## @var{largest} number of ids held.
## @end deftypefn
function [dist, decreases, inserted, pops, largest] = dijkstra_decrease (first, dst, w, source)
  nodes = numel (first) - 1;
  dist = Inf (nodes, 1);
  dist(source) = 0;
  q = idqueue (source, 0);
  ## The loop counts the ids in q itself, as dijkstra_queue does: a method
  ## call such as q.Count costs as much as the pop.
  held = 1;
  decreases = 1;  inserted = 1;  pops = 0;  largest = 1;
  while (held > 0)
    [u, d] = pop (q);
    held -= 1;
    pops += 1;
    e = first(u):first(u+1) - 1;
    reach = d + w(e);
    better = reach < dist(dst(e));
    if (any (better))
      ## Of parallel edges the graph keeps one, so v holds each node once.
      v = dst(e(better));
      fresh = nnz (isinf (dist(v)));
      dist(v) = reach(better);
      decrease (q, v, reach(better));
      decreases += numel (v);
      inserted += fresh;
      held += fresh;
      if (held > largest)
        largest = held;
      endif
    endif
  endwhile
  assert (isempty (q));
endfunction
