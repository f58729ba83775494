## s = push_per_call (kinds, v, w, pk, pv, n, calls, blocks): seconds per
## one-pair push onto a queue (or in-place heap, or Java queue) of the n
## pairs v(1:n), w(1:n), one per kind: `calls` pushes of the keys pk and
## values pv onto each, made afresh, in `blocks` blocks; the kinds take
## turns block by block, in reverse order every other turn.  The kinds:
##   "class"  push (q, k, v) on a pairqueue
##   "class_arrival"
##            the same on a pairqueue with ties in arrival order
##   "idqueue_new"
##            update (q, n + v, k) on an idqueue of the ids w(1:n) with the
##            keys v(1:n) (w being 1:n): ids that it does not hold, so that
##            each update inserts, as a push does
##   "idqueue_held"
##            update (q, v, k) on such an idqueue, with values pv among the
##            ids it holds, so that each update changes a key
##   "mex"    n = heappush_mex (n, x, y, k, v), in place, into columns
##            with room for every push
##   "java"   jq.add (k) on a java.util.PriorityQueue of the keys
## Each kind's loop calls by name, as in timed_calls (timed_loop); a handle
## is called once per block, outside the timing.
function s = push_per_call (kinds, v, w, pk, pv, n, calls, blocks)
  ## block{j} (i0, i1): the seconds of kind j's pushes i0 to i1.
  block = cell (1, numel (kinds));
  for j = 1:numel (kinds)
    switch (kinds{j})
      case {"class", "class_arrival"}
        ties = {"any", "arrival"}{strcmp (kinds{j}, "class_arrival") + 1};
        q = pairqueue (v(1:n), w(1:n), "Ties", ties);
        block{j} = @(i0, i1) timed_loop ("push (q, pk(i), pv(i))", i0, i1, ...
                                         "q", q, "pk", pk, "pv", pv);
      case {"idqueue_new", "idqueue_held"}
        iq = idqueue (w(1:n), v(1:n));
        ids = pv + n * strcmp (kinds{j}, "idqueue_new");
        block{j} = @(i0, i1) timed_loop ("update (q, ids(i), pk(i))", ...
                                         i0, i1, "q", iq, "pk", pk, ...
                                         "ids", ids);
      case "mex"
        ## The heap grows in place in these columns; before push i0 it
        ## holds n + i0 - 1 pairs.
        hx = v(1:n) + 0;  hy = w(1:n) + 0;  heapify_mex (hx, hy);
        x = [hx; zeros(calls, 1)];  y = [hy; zeros(calls, 1)];
        clear hx hy
        push = "n = heappush_mex (n, x, y, pk(i), pv(i))";
        block{j} = @(i0, i1) timed_loop (push, i0, i1, "n", n + i0 - 1, ...
                                         "x", x, "y", y, "pk", pk, "pv", pv);
      case "java"
        jq = java_queue (v(1:n));
        block{j} = @(i0, i1) timed_loop ("jq.add (pk(i))", i0, i1, ...
                                         "jq", jq, "pk", pk);
      otherwise
        error ("push_per_call: no kind '%s'", kinds{j});
    endswitch
  endfor
  B = calls / blocks;
  s = in_turns (numel (kinds), blocks, ...
                @(j, b) block{j} ((b - 1) * B + 1, b * B)) / calls;
endfunction
