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
## Each kind's loop sits in a function of its own and calls by name, as in
## timed_calls; a handle is called once per block, outside the timing.
function s = push_per_call (kinds, v, w, pk, pv, n, calls, blocks)
  ## block{j} (i0, i1): the seconds of kind j's pushes i0 to i1.
  block = cell (1, numel (kinds));
  for j = 1:numel (kinds)
    switch (kinds{j})
      case "class"
        q = pairqueue (v(1:n), w(1:n));
        block{j} = @(i0, i1) loop_push (q, pk, pv, i0, i1);
      case "class_arrival"
        qa = pairqueue (v(1:n), w(1:n), "Ties", "arrival");
        block{j} = @(i0, i1) loop_push (qa, pk, pv, i0, i1);
      case {"idqueue_new", "idqueue_held"}
        iq = idqueue (w(1:n), v(1:n));
        ids = pv + n * strcmp (kinds{j}, "idqueue_new");
        block{j} = @(i0, i1) loop_update (iq, pk, ids, i0, i1);
      case "mex"
        ## The heap grows in place in these columns; before push i0 it
        ## holds n + i0 - 1 pairs.
        hx = v(1:n) + 0;  hy = w(1:n) + 0;  heapify_mex (hx, hy);
        x = [hx; zeros(calls, 1)];  y = [hy; zeros(calls, 1)];
        clear hx hy
        block{j} = @(i0, i1) loop_heappush_mex (n + i0 - 1, x, y, pk, pv, ...
                                                i0, i1);
      case "java"
        jq = java_queue (v(1:n));
        block{j} = @(i0, i1) loop_add (jq, pk, i0, i1);
      otherwise
        error ("push_per_call: no kind '%s'", kinds{j});
    endswitch
  endfor
  B = calls / blocks;
  s = in_turns (numel (kinds), blocks, ...
                @(j, b) block{j} ((b - 1) * B + 1, b * B)) / calls;
endfunction

function t = loop_push (q, pk, pv, i0, i1)
  t0 = tic ();
  for i = i0:i1
    push (q, pk(i), pv(i));
  endfor
  t = toc (t0);
endfunction

function t = loop_update (q, pk, ids, i0, i1)
  t0 = tic ();
  for i = i0:i1
    update (q, ids(i), pk(i));
  endfor
  t = toc (t0);
endfunction

function t = loop_heappush_mex (n, x, y, pk, pv, i0, i1)
  t0 = tic ();
  for i = i0:i1
    n = heappush_mex (n, x, y, pk(i), pv(i));
  endfor
  t = toc (t0);
endfunction

function t = loop_add (jq, pk, i0, i1)
  t0 = tic ();
  for i = i0:i1
    jq.add (pk(i));
  endfor
  t = toc (t0);
endfunction
