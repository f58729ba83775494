## rows = push_against_construction (ctx): push (q, keys, values) of 1e6
## pairs onto an empty queue and onto a queue of 1e6, against
## pairqueue (keys, values) of the same pairs (the 1e6, and the 2e6); prints
## the times.
function rows = push_against_construction (ctx)
  v = ctx.v;  w = ctx.w;  N = numel (v);
  v2 = rand (N, 1);  w2 = (N+1:2*N)';
  v12 = [v; v2];  w12 = [w; w2];
  B = zeros (ctx.rounds, 2);  C = zeros (ctx.rounds, 2);
  for r = 1:ctx.rounds
    for side = circshift (1:2, r)                 # each side first in turn
      if (side == 1)
        q = pairqueue ();
        t0 = tic ();  push (q, v, w);  B(r,1) = toc (t0);
        clear q
        q = pairqueue (v, w);
        t0 = tic ();  push (q, v2, w2);  C(r,1) = toc (t0);
        clear q
      else
        t0 = tic ();  q = pairqueue (v, w);  B(r,2) = toc (t0);
        clear q
        t0 = tic ();  q = pairqueue (v12, w12);  C(r,2) = toc (t0);
        clear q
      endif
    endfor
  endfor
  printf ("push (q, keys, values) of 1e6 onto an empty queue: %.2f ms; pairqueue (keys, values) of 1e6: %.2f ms\n",
          median (B(:,1)) * 1e3, median (B(:,2)) * 1e3);
  printf ("push (q, keys, values) of 1e6 onto 1e6: %.2f ms; pairqueue (keys, values) of 2e6: %.2f ms\n",
          median (C(:,1)) * 1e3, median (C(:,2)) * 1e3);
  rows = [measured("push_onto_empty", B(:,1), B(:,2), "ms"), ...
          measured("push_onto_1e6", C(:,1), C(:,2), "ms")];
endfunction
