## rows = ties_arrival (ctx): what ties in arrival order cost, at 1e6 pairs,
## against the default ties, each pair of sides timed in one round: pop (q)
## per call, a one-pair push (q, k, v) per call, pairqueue (keys, values)
## of the random keys and of keys of 16 values (ties everywhere, shown but
## held to no goal), and the storage the backend counts; beside them, pop
## (q) against the floor of a method call, an empty compiled method of a
## class folder (bench_compiled's nothing).  Prints them.
function rows = ties_arrival (ctx)
  v = ctx.v;  w = ctx.w;  N = numel (v);
  pops = 2e4;
  pushes = 2e4;
  pk = rand (pushes, 1);  pv = (1:pushes)';
  tied = floor (v * 16);
  P = zeros (ctx.rounds, 3);  U = zeros (ctx.rounds, 2);
  C = zeros (ctx.rounds, 4);
  for r = 1:ctx.rounds
    P(r,:) = per_call ({"class", "class_arrival", "compiled"}, v, w, N, pops);
    U(r,:) = push_per_call ({"class", "class_arrival"}, v, w, pk, pv, N,
                            pushes, 4);
    for side = circshift (1:4, r)                 # each side first in turn
      keys = v;
      if (side > 2)
        keys = tied;
      endif
      if (mod (side, 2) == 1)
        t0 = tic ();  q = pairqueue (keys, w);  C(r,side) = toc (t0);
      else
        t0 = tic ();  q = pairqueue (keys, w, "Ties", "arrival");
        C(r,side) = toc (t0);
      endif
      clear q
    endfor
  endfor
  S = NaN (1, 2);
  if (ctx.has_backend)
    q = pairqueue (v, w);
    [~, S(1)] = pairqueue_backend ("live");
    clear q
    q = pairqueue (v, w, "Ties", "arrival");
    [~, S(2)] = pairqueue_backend ("live");
    clear q
  endif

  us = 1e6;
  printf ("Ties \"arrival\" against \"any\", at %d pairs\n", N);
  printf ("  %-38s %10s %10s\n", "", "any", "arrival");
  printf ("  %-38s %10.2f %10.2f\n", "pop (q) per call, us", ...
          median (P(:,1)) * us, median (P(:,2)) * us);
  printf ("  %-38s %10.2f %10.2f\n", "push (q, k, v) per call, us", ...
          median (U(:,1)) * us, median (U(:,2)) * us);
  printf ("  %-38s %10.2f %10.2f\n", "pairqueue (keys, values), ms", ...
          median (C(:,1)) * 1e3, median (C(:,2)) * 1e3);
  printf ("  %-38s %10.2f %10.2f   (%.2f times)\n", ...
          "the same, keys of 16 values, ms", median (C(:,3)) * 1e3, ...
          median (C(:,4)) * 1e3, median (C(:,4) ./ C(:,3)));
  printf ("  %-38s %10.1f %10.1f\n", "storage, bytes per pair", ...
          S(1) / N, S(2) / N);
  printf ("  empty compiled method (bench_compiled's nothing): %.2f us\n\n",
          median (P(:,3)) * us);

  rows = [measured("pop_arrival", P(:,2), P(:,1), "us"), ...
          measured("push_arrival", U(:,2), U(:,1), "us"), ...
          measured("made_arrival", C(:,2), C(:,1), "ms"), ...
          measured("pop_compiled", P(:,1), P(:,3), "us")];
  if (ctx.has_backend)
    rows(end+1) = measured ("storage_arrival", S(2), S(1), "MB");
  else
    rows(end+1) = not_measured ("storage_arrival", "no backend plug-in");
  endif
endfunction
