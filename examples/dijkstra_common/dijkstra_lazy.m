## -*- texinfo -*-
## @deftypefn {} {} dijkstra_lazy (@var{name}, @var{loop}, @var{held})
## Runs the lazy-deletion loop @var{loop} (@code{@@dijkstra_inplace} or
## @code{@@dijkstra_queue}) from node 1 of the graph of dijkstra_graph,
## prints its counts for what holds the entries, @var{held} ("heap" or
## "queue"), and checks its distances with dijkstra_check, naming the
## example @var{name}.
## @end deftypefn
function dijkstra_lazy (name, loop, held)
  [first, dst, w] = dijkstra_graph ();
  source = 1;
  [dist, settled, pushes, dropped, largest] = loop (first, dst, w, source);

  printf ("%s: %d pushes, %d stale entries dropped, at most %d held\n",
          held, pushes, dropped, largest);
  dijkstra_check (name, first, dst, w, source, dist, settled);
endfunction
