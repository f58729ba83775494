## rows = update_one_id (ctx): a one-id update (q, id, k) per call on an
## idqueue of the 1e6 ids, of ids it does not hold (each update inserts)
## and of ids it holds (each changes a key), against a one-pair
## push (q, k, v) onto a pairqueue of the 1e6 pairs, with the same random
## keys; the kinds take turns block by block (push_per_call), and each
## round starts with another kind: the kind that starts a round measured up
## to a tenth slower per call than when it came second.  Prints them.
function rows = update_one_id (ctx)
  kinds = {"idqueue_new", "idqueue_held", "class"};
  calls = 2e4;
  N = numel (ctx.v);
  pk = rand (calls, 1);
  pv = randperm (N, calls)';          # held ids, spread over the queue
  U = zeros (ctx.rounds, numel (kinds));
  for r = 1:ctx.rounds
    order = circshift (1:numel (kinds), r);
    U(r,order) = push_per_call (kinds(order), ctx.v, ctx.w, pk, pv, N, calls,
                                4);
  endfor
  printf ("one id or pair per call onto %d (%d random keys)\n", N, calls);
  labels = {"update (q, id, k), ids not held", ...
            "update (q, id, k), ids held", "pairqueue push (q, k, v)"};
  for j = 1:numel (kinds)
    printf ("  %-34s %8.2f us\n", labels{j}, median (U(:,j)) * 1e6);
  endfor
  printf ("\n");
  rows = measured ("update_push", U(:,1), U(:,3), "us");
endfunction
