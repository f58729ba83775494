## -*- texinfo -*-
## @deftypefn {} {} dijkstra_check (@var{name}, @var{first}, @var{dst}, @var{w}, @var{source}, @var{dist}, @var{settled})
## Checks the distances @var{dist} and the settled nodes of a Dijkstra
## example against the plain O(V^2) algorithm, which settles the nearest
## node found by a scan, and prints a summary; stops with an error naming
## @var{name} on a mismatch.  Both add the same final distances to the same
## weights, so they must agree exactly, not merely within a tolerance.
## @end deftypefn
function dijkstra_check (name, first, dst, w, source, dist, settled)
  nodes = numel (first) - 1;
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
  printf ("   node   distance\n");
  for v = [2 3 4 5 nodes]
    printf ("%7d  %9.4f\n", v, dist(v));
  endfor
  if (! isequal (dist, plain) || ! isequal (settled, done))
    error ("%s: the heap's distances differ from the plain algorithm's", name);
  endif
  printf ("%s: all %d distances agree with the plain algorithm\n", name,
          nodes);
endfunction
