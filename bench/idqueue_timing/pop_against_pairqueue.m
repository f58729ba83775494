## rows = pop_against_pairqueue (ctx): [id, k] = pop (q) per call on an
## idqueue of m ids against [k, v] = pop (q) on a pairqueue of the same m
## pairs, and beside them the floor of a method call, an empty compiled
## method of a class folder (bench_compiled's nothing), the kinds taking
## turns block by block (per_call), each starting first in turn; prints
## the table against m, and at the largest m what each pop costs above
## that floor.
function rows = pop_against_pairqueue (ctx)
  kinds = {"idqueue", "class", "compiled"};
  ms = [1e3 1e4 1e5 1e6];
  P = zeros (ctx.rounds, numel (ms), numel (kinds));
  for r = 1:ctx.rounds
    for j = 1:numel (ms)
      order = circshift (1:numel (kinds), r);
      P(r,j,order) = per_call (kinds(order), ctx.v, ctx.w, ms(j), 2e4);
    endfor
  endfor
  ids = P(:,:,1);  pairs = P(:,:,2);  empty = P(:,end,3);
  printf ("pop (q) per call against the queue's size m\n");
  printf ("%9s %21s %21s %9s\n", "m", "idqueue [id, k] us", "pairqueue [k, v] us",
          "ratio");
  for j = 1:numel (ms)
    printf ("%9d %21.2f %21.2f %9.3f\n", ms(j), median (ids(:,j)) * 1e6,
            median (pairs(:,j)) * 1e6, median (ids(:,j) ./ pairs(:,j)));
  endfor
  printf ("at m = %d, above an empty compiled method (%.2f us): idqueue %.2f us, pairqueue %.2f us\n\n",
          ms(end), median (empty) * 1e6, median (ids(:,end) - empty) * 1e6,
          median (pairs(:,end) - empty) * 1e6);
  rows = [measured("pop_pop", ids(:,end), pairs(:,end), "us"), ...
          measured("pop_compiled", ids(:,end), empty, "us")];
endfunction
