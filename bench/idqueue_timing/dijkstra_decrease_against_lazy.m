## rows = dijkstra_decrease_against_lazy (ctx): the loop of
## examples/dijkstra_idqueue.m, Dijkstra on an idqueue with decrease
## (examples/dijkstra_common/dijkstra_decrease.m), against the lazy loop of
## examples/dijkstra_pairqueue.m (dijkstra_queue.m) on the same graph,
## each first in turn, without the examples' checks; both must give the
## same distances, every round.  Prints both times.
##
## The loops are the examples' own functions, which also count what the
## examples print.  Timed side by side with copies of the loops that count
## only what they need to stop, in one session of each flavour (21 rounds
## each, Release build, load average 3 to 4), the idqueue's loop took 9 to
## 11 percent longer and the lazy one 0 to 5: the ratio came to 0.85 to
## 0.86 with the counts and 0.80 to 0.83 without.
function rows = dijkstra_decrease_against_lazy (ctx)
  [first, dst, w] = dijkstra_graph ();
  D = zeros (ctx.rounds, 2);
  for r = 1:ctx.rounds
    for side = circshift (1:2, r)
      if (side == 1)
        t0 = tic ();  a = dijkstra_decrease (first, dst, w, 1);  D(r,1) = toc (t0);
      else
        t0 = tic ();  b = dijkstra_queue (first, dst, w, 1);  D(r,2) = toc (t0);
      endif
    endfor
    if (! isequal (a, b))
      error ("idqueue_timing: the Dijkstra loops disagree");
    endif
  endfor
  printf ("Dijkstra, %d nodes: idqueue with decrease %.1f ms; lazy pairqueue %.1f ms\n",
          numel (first) - 1, median (D(:,1)) * 1e3, median (D(:,2)) * 1e3);
  rows = measured ("dijkstra_decrease", D(:,1), D(:,2), "ms");
endfunction
