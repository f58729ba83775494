## rows = dijkstra_against_inplace (ctx): the loops of examples/dijkstra.m
## and examples/dijkstra_pairqueue.m (examples/dijkstra_common/) on their
## graph, without the check: with a pairqueue, and with the in-place .mex
## commands; both must give the same distances.  Prints both times.
##
## The loops are the examples' own functions, which also count what the
## examples print (the stale entries dropped, the most held).  Timed side
## by side with copies of the loops without the counts, the pairqueue's
## loop took 3 to 5 percent longer and the in-place one no longer; in this
## benchmark on this machine (5 rounds, two runs of each flavour) the ratio
## came to 0.78 to 0.81 (.oct) and 0.87 to 0.88 (MEX), where the copies
## gave 0.70 to 0.76 and 0.83.  Calling the in-place commands through
## function handles instead of by name would cost another 9 percent per
## call.
function rows = dijkstra_against_inplace (ctx)
  ## dijkstra_inplace calls heappush and popmin by name: BUILD/bench-inplace,
  ## put first while it runs, gives the in-place ones also in a session
  ## whose path gives the .oct commands.
  inplace = fullfile (ctx.build, "bench-inplace");
  addpath (inplace);
  check_taken_from ("pairqueue_timing", ctx.build,
                    {"popmin", "bench-inplace"; "heappush", "bench-inplace"});
  rmpath (inplace);
  [first, dst, w] = dijkstra_graph ();
  D = zeros (ctx.rounds, 2);
  for r = 1:ctx.rounds
    t0 = tic ();  a = dijkstra_queue (first, dst, w, 1);  D(r,1) = toc (t0);
    addpath (inplace);
    t0 = tic ();  b = dijkstra_inplace (first, dst, w, 1);  D(r,2) = toc (t0);
    rmpath (inplace);
    if (! isequal (a, b))
      error ("pairqueue_timing: the Dijkstra loops disagree");
    endif
  endfor
  printf ("Dijkstra, %d nodes: pairqueue %.1f ms; .mex commands %.1f ms\n",
          numel (first) - 1, median (D(:,1)) * 1e3, median (D(:,2)) * 1e3);
  rows = measured ("dijkstra", D(:,1), D(:,2), "ms");
endfunction
