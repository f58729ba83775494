## rows = update_held_ids (ctx): update (q, ids, keys) of 1e5 ids that an
## idqueue of the 1e6 holds, spread over it, with random keys, against
## making that queue anew from its 1e6 updated pairs, idqueue (ids, keys),
## and against push (p, keys, ids) of the 1e5 onto a pairqueue of the 1e6;
## the three take turns, each first in turn.  The first round checks that
## the update and the new queue hold the same.  Prints the times.
function rows = update_held_ids (ctx)
  v = ctx.v;  w = ctx.w;  N = numel (v);
  m = 1e5;
  U = zeros (ctx.rounds, 3);
  for r = 1:ctx.rounds
    ids = randperm (N, m)';
    keys = rand (m, 1);
    updated = v;
    updated(ids) = keys;
    for side = circshift (1:3, r)
      switch (side)
        case 1
          q = idqueue (w, v);
          t0 = tic ();  update (q, ids, keys);  U(r,1) = toc (t0);
          if (r == 1)
            [held, held_keys] = contents (q);
            if (! isequal (held, w) || ! isequal (held_keys, updated))
              error ("idqueue_timing: the update holds other keys than the new queue");
            endif
          endif
        case 2
          t0 = tic ();  q = idqueue (w, updated);  U(r,2) = toc (t0);
        case 3
          q = pairqueue (v, w);
          t0 = tic ();  push (q, keys, ids);  U(r,3) = toc (t0);
      endswitch
      clear q
    endfor
  endfor
  printf ("update of %d held ids on %d: %.2f ms; idqueue of the %d updated: %.2f ms; pairqueue push of %d onto %d: %.2f ms\n",
          m, N, median (U(:,1)) * 1e3, N, median (U(:,2)) * 1e3, m, N,
          median (U(:,3)) * 1e3);
  rows = [measured("update_held_made", U(:,1), U(:,2), "ms"), ...
          measured("update_held_push", U(:,1), U(:,3), "ms")];
endfunction
