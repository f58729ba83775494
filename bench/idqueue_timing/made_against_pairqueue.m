## rows = made_against_pairqueue (ctx): idqueue (ids, keys) of the 1e6 ids
## against pairqueue (keys, ids) of the same pairs, each first in turn;
## prints both times, and that of the same pairs with their ids in random
## order (no goal: the ids 1 to n in order are the common construction).
function rows = made_against_pairqueue (ctx)
  shuffled = ctx.w(randperm (numel (ctx.w)));
  M = zeros (ctx.rounds, 3);
  for r = 1:ctx.rounds
    for side = circshift (1:3, r)
      if (side == 1)
        t0 = tic ();  q = idqueue (ctx.w, ctx.v);  M(r,1) = toc (t0);
      elseif (side == 2)
        t0 = tic ();  q = pairqueue (ctx.v, ctx.w);  M(r,2) = toc (t0);
      else
        t0 = tic ();  q = idqueue (shuffled, ctx.v);  M(r,3) = toc (t0);
      endif
      clear q
    endfor
  endfor
  printf ("idqueue (ids, keys) of 1e6: %.2f ms; pairqueue (keys, ids) of 1e6: %.2f ms\n",
          median (M(:,1)) * 1e3, median (M(:,2)) * 1e3);
  printf ("idqueue (ids, keys) of 1e6, ids in random order: %.2f ms (%.2f times pairqueue's)\n",
          median (M(:,3)) * 1e3, median (M(:,3) ./ M(:,2)));
  rows = measured ("made", M(:,1), M(:,2), "ms");
endfunction
