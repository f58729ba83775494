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
function s = push_per_call (kinds, v, w, pk, pv, n, calls, blocks)
  total = zeros (1, numel (kinds));
  iq = cell (1, numel (kinds));  ids = cell (1, numel (kinds));
  for j = 1:numel (kinds)
    switch (kinds{j})
      case "class"
        iq{j} = pairqueue (v(1:n), w(1:n));
      case "class_arrival"
        iq{j} = pairqueue (v(1:n), w(1:n), "Ties", "arrival");
      case {"idqueue_new", "idqueue_held"}
        iq{j} = idqueue (w(1:n), v(1:n));
        ids{j} = pv + n * strcmp (kinds{j}, "idqueue_new");
      case "mex"
        hx = v(1:n) + 0;  hy = w(1:n) + 0;  heapify_mex (hx, hy);
        x = [hx; zeros(calls, 1)];  y = [hy; zeros(calls, 1)];  m = n;
        clear hx hy
      case "java"
        jq = java_queue (v(1:n));
      otherwise
        error ("push_per_call: no kind '%s'", kinds{j});
    endswitch
  endfor
  B = calls / blocks;
  order = 1:numel (kinds);
  for b = 1:blocks
    i0 = (b - 1) * B + 1;  i1 = b * B;
    for j = order
      switch (kinds{j})
        case {"class", "class_arrival"}
          t = loop_push (iq{j}, pk, pv, i0, i1);
        case {"idqueue_new", "idqueue_held"}
          t = loop_update (iq{j}, pk, ids{j}, i0, i1);
        case "mex"
          [t, m] = loop_heappush_mex (m, x, y, pk, pv, i0, i1);
        case "java"
          t = loop_add (jq, pk, i0, i1);
      endswitch
      total(j) += t;
    endfor
    order = fliplr (order);
  endfor
  s = total / calls;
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

function [t, n] = loop_heappush_mex (n, x, y, pk, pv, i0, i1)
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
