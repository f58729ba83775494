## Shortest paths from one node of the graph of dijkstra.m (10000 nodes,
## about 50000 directed edges with positive weights), by Dijkstra's
## algorithm on an idqueue of tentative distances keyed by node: a node
## whose distance improves has its key lowered in place by decrease, which
## inserts the nodes first reached, so nothing stale is ever popped, each
## pop settles a node, and no array of settled nodes is kept.  The loop is
## dijkstra_common/dijkstra_decrease.m.  Its distances are checked against
## the lazy loops of dijkstra_pairqueue.m and, when the in-place MEX
## commands are on the path, of dijkstra.m, and against the plain O(V^2)
## algorithm (dijkstra_common/dijkstra_check.m).
## Run from the project root after building, with either flavour's folder
## (build/mex also runs the in-place loop):
##   octave-cli --no-history -q --path build/mex examples/dijkstra_idqueue.m
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("dijkstra_idqueue", "idqueue");
example_needs ("dijkstra_idqueue", "pairqueue");

addpath (fullfile (fileparts (mfilename ("fullpath")), "dijkstra_common"));
[first, dst, w] = dijkstra_graph ();
source = 1;
[dist, decreases, inserted, pops, largest] = dijkstra_decrease (first, dst,
                                                                w, source);
[lazy, ~, pushes, dropped, most] = dijkstra_queue (first, dst, w, source);
printf ("%-10s %9s %9s %11s %10s\n", "", "keys put", "pops", "stale pops",
        "most held");
line = "%-10s %9d %9d %11d %10d\n";
printf (line, "pairqueue", pushes, pushes, dropped, most);
if (! isequal (dist, lazy))
  error ("dijkstra_idqueue: the distances differ from the pairqueue loop's");
endif
agree = "the pairqueue loop's";
if (example_needs ("dijkstra_idqueue", "mex"))
  [inplace, ~, pushes, dropped, most] = dijkstra_inplace (first, dst, w,
                                                          source);
  printf (line, "in place", pushes, pushes, dropped, most);
  if (! isequal (dist, inplace))
    error ("dijkstra_idqueue: the distances differ from the in-place loop's");
  endif
  agree = [agree " and the in-place loop's"];
else
  printf ("%-10s not run: needs the in-place MEX commands (--path build/mex)\n",
          "in place");
endif
printf (line, "idqueue", decreases, pops, 0, largest);
printf ("keys put: pushes, or keys given to decrease (%d of them inserting a node)\n",
        inserted);
printf ("dijkstra_idqueue: the distances equal %s\n", agree);
dijkstra_check ("dijkstra_idqueue", first, dst, w, source, dist,
                isfinite (dist));
