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
## Each loop sits in a function of its own and calls by name (no function
## handle), as a user's loop would.
function t = timed_calls (kind, v, w, n, K)
  switch (kind)
    case "class"
      q = pairqueue (v(1:n), w(1:n));
      t = loop_pop (q, K);
    case "class_arrival"
      q = pairqueue (v(1:n), w(1:n), "Ties", "arrival");
      t = loop_pop (q, K);
    case "dot"
      q = pairqueue (v(1:n), w(1:n));
      t = loop_dot (q, K);
    case "idqueue"
      q = idqueue (w(1:n), v(1:n));
      t = loop_pop (q, K);
    case "java"
      jq = java_queue (v(1:n));
      t = loop_poll (jq, K);
    case "method"
      t = loop_method (bench_handle (), K);
    case "compiled"
      t = loop_method (bench_compiled (), K);
    case "pass"
      t = loop_pass (bench_handle (), K);
    case "mex"
      x = v(1:n) + 0;  y = w(1:n) + 0;  heapify_mex (x, y);
      t = loop_popmin_mex (n, x, y, K);
    case "empty_mex"
      x = v(1:n) + 0;  y = w(1:n) + 0;  heapify_mex (x, y);
      t = loop_empty_mex (n, x, y, K);
    case "oct"
      [x, y] = heapify (v(1:n), w(1:n));
      t = loop_popmin_oct (n, x, y, K);
    case "empty_oct"
      [x, y] = heapify (v(1:n), w(1:n));
      t = loop_empty_oct (n, x, y, K);
    case "copy"
      [x, y] = heapify (v(1:n), w(1:n));
      t = loop_copy (x, y, K);
    otherwise
      error ("timed_calls: no kind '%s'", kind);
  endswitch
endfunction

function t = loop_pop (q, K)
  t0 = tic ();
  for i = 1:K
    [k, v] = pop (q);
  endfor
  t = toc (t0);
endfunction

function t = loop_dot (q, K)
  t0 = tic ();
  for i = 1:K
    [k, v] = q.pop ();
  endfor
  t = toc (t0);
endfunction

function t = loop_poll (jq, K)
  t0 = tic ();
  for i = 1:K
    k = jq.poll ();
  endfor
  t = toc (t0);
endfunction

function t = loop_method (h, K)
  t0 = tic ();
  for i = 1:K
    [k, v] = nothing (h);
  endfor
  t = toc (t0);
endfunction

function t = loop_pass (h, K)
  t0 = tic ();
  for i = 1:K
    [k, v] = pass (h);
  endfor
  t = toc (t0);
endfunction

function t = loop_popmin_mex (n, x, y, K)
  t0 = tic ();
  for i = 1:K
    [n, k, v] = popmin_mex (n, x, y);
  endfor
  t = toc (t0);
endfunction

function t = loop_empty_mex (n, x, y, K)
  t0 = tic ();
  for i = 1:K
    [n, k, v] = empty_popmin_mex (n, x, y);
  endfor
  t = toc (t0);
endfunction

function t = loop_popmin_oct (n, x, y, K)
  t0 = tic ();
  for i = 1:K
    [n, k, v, x, y] = popmin (n, x, y);
  endfor
  t = toc (t0);
endfunction

function t = loop_empty_oct (n, x, y, K)
  t0 = tic ();
  for i = 1:K
    [n, k, v, x, y] = empty_popmin_oct (n, x, y);
  endfor
  t = toc (t0);
endfunction

function t = loop_copy (x, y, K)
  t0 = tic ();
  for i = 1:K
    xc = x;  xc(1) = x(1);
    yc = y;  yc(1) = y(1);
    x = xc;  y = yc;
  endfor
  t = toc (t0);
endfunction
