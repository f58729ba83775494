## rows = pop_against_pairqueue (ctx): [id, k] = pop (q) per call on an
## idqueue of m ids against [k, v] = pop (q) on a pairqueue of the same m
## pairs, the two kinds taking turns block by block (per_call), each
## starting every other round; prints the table against m.
function rows = pop_against_pairqueue (ctx)
  kinds = {"idqueue", "class"};
  ms = [1e3 1e4 1e5 1e6];
  P = zeros (ctx.rounds, numel (ms), numel (kinds));
  for r = 1:ctx.rounds
    for j = 1:numel (ms)
      order = circshift (1:numel (kinds), r);
      P(r,j,order) = per_call (kinds(order), ctx.v, ctx.w, ms(j), 2e4);
    endfor
  endfor
  ids = P(:,:,1);  pairs = P(:,:,2);
  printf ("pop (q) per call against the queue's size m\n");
  printf ("%9s %21s %21s %9s\n", "m", "idqueue [id, k] us", "pairqueue [k, v] us",
          "ratio");
  for j = 1:numel (ms)
    printf ("%9d %21.2f %21.2f %9.3f\n", ms(j), median (ids(:,j)) * 1e6,
            median (pairs(:,j)) * 1e6, median (ids(:,j) ./ pairs(:,j)));
  endfor
  printf ("\n");
  rows = measured ("pop_pop", ids(:,end), pairs(:,end), "us");
endfunction
