## t = timed_calls (kind, v, w, n, K): seconds for a loop of K pop-shaped
## calls of one kind over a heap or queue of the n pairs v(1:n), w(1:n),
## made afresh outside the timed loop (in-place heaps from fresh arrays,
## x = v + 0).  The kinds:
##   "class"      [k, v] = pop (q) on a pairqueue
##   "class_arrival"
##                the same on a pairqueue with ties in arrival order
##   "dot"        [k, v] = q.pop ()
##   "idqueue"    [id, k] = pop (q) on an idqueue of the ids w(1:n) with the
##                keys v(1:n)
##   "java"       k = jq.poll () on a java.util.PriorityQueue of the keys
##   "method"     [k, v] = nothing (h), an empty classdef method (bench_handle)
##   "compiled"   [k, v] = nothing (h), an empty compiled method of a class
##                folder (bench_compiled)
##   "pass"       [k, v] = pass (h), a method handing its object and its
##                arguments' cell to an empty .oct function (bench_handle)
##   "mex"        [n, k, v] = popmin_mex (n, x, y), the in-place command
##   "empty_mex"  the same call of an empty MEX function
##   "oct"        [n, k, v, x, y] = popmin (n, x, y), the .oct command
##   "empty_oct"  the same call of an empty .oct function
##   "copy"       what value semantics cannot avoid: a private copy of x and
##                of y that becomes the caller's, made while the old one is
##                still held and freed after, as in the .oct popmin loop
## Each loop calls by name (no function handle), as a user's loop would
## (timed_loop).
function t = timed_calls (kind, v, w, n, K)
  pop_call = "[k, v] = pop (q)";
  switch (kind)
    case "class"
      t = timed_loop (pop_call, 1, K, "q", pairqueue (v(1:n), w(1:n)));
    case "class_arrival"
      q = pairqueue (v(1:n), w(1:n), "Ties", "arrival");
      t = timed_loop (pop_call, 1, K, "q", q);
    case "dot"
      q = pairqueue (v(1:n), w(1:n));
      t = timed_loop ("[k, v] = q.pop ()", 1, K, "q", q);
    case "idqueue"
      t = timed_loop (pop_call, 1, K, "q", idqueue (w(1:n), v(1:n)));
    case "java"
      t = timed_loop ("k = jq.poll ()", 1, K, "jq", java_queue (v(1:n)));
    case "method"
      t = timed_loop ("[k, v] = nothing (h)", 1, K, "h", bench_handle ());
    case "compiled"
      t = timed_loop ("[k, v] = nothing (h)", 1, K, "h", bench_compiled ());
    case "pass"
      t = timed_loop ("[k, v] = pass (h)", 1, K, "h", bench_handle ());
    case {"mex", "empty_mex"}
      x = v(1:n) + 0;  y = w(1:n) + 0;  heapify_mex (x, y);
      call = "[n, k, v] = popmin_mex (n, x, y)";
      if (strcmp (kind, "empty_mex"))
        call = "[n, k, v] = empty_popmin_mex (n, x, y)";
      endif
      t = timed_loop (call, 1, K, "n", n, "x", x, "y", y);
    case {"oct", "empty_oct"}
      [x, y] = heapify (v(1:n), w(1:n));
      call = "[n, k, v, x, y] = popmin (n, x, y)";
      if (strcmp (kind, "empty_oct"))
        call = "[n, k, v, x, y] = empty_popmin_oct (n, x, y)";
      endif
      t = timed_loop (call, 1, K, "n", n, "x", x, "y", y);
    case "copy"
      [x, y] = heapify (v(1:n), w(1:n));
      copy = "xc = x;  xc(1) = x(1);  yc = y;  yc(1) = y(1);  x = xc;  y = yc";
      t = timed_loop (copy, 1, K, "x", x, "y", y);
    otherwise
      error ("timed_calls: no kind '%s'", kind);
  endswitch
endfunction
