## rows = pop_many_against_sort (ctx): pop (q, 1e5) on a queue of the 1e6
## pairs against [s, i] = sort (x) of the 1e6 keys; prints both times.
function rows = pop_many_against_sort (ctx)
  K = zeros (ctx.rounds, 2);
  for r = 1:ctx.rounds
    q = pairqueue (ctx.v, ctx.w);
    t0 = tic ();  [keys, values] = pop (q, 1e5);  K(r,1) = toc (t0);
    clear q
    t0 = tic ();  [s, i] = sort (ctx.v);  K(r,2) = toc (t0);
  endfor
  printf ("pop (q, 1e5) of 1e6: %.2f ms; [s, i] = sort (x) of 1e6: %.2f ms\n",
          median (K(:,1)) * 1e3, median (K(:,2)) * 1e3);
  rows = measured ("pop_many", K(:,1), K(:,2), "ms");
endfunction
