## Speed and memory of the pairqueue class in Octave, with one flavour's
## plug-ins, beside what it is measured against.  Never run by the tests.
##
## Usage, from the project root after a Release build into BUILD:
##   octave-cli --no-history -q bench/pairqueue_timing.m BUILD FLAVOUR [ROUNDS [DATA [SUMMARY]]]
## FLAVOUR is "oct" or "mex": BUILD/FLAVOUR goes on the path first (the
## class and that flavour's plug-ins, whether the class is one file or a
## folder of compiled methods), then BUILD/bench-mex (the in-place .mex
## commands as heapify_mex, popmin_mex, heappush_mex) and BUILD/bench-oct
## (empty plug-ins); with "oct", BUILD/oct also gives the .oct popmin, and
## java.util.PriorityQueue is timed where Octave has a Java runtime.
## Every time is the median over ROUNDS rounds (default 9); every ratio is
## formed inside one round, then its median taken, so both sides of a ratio
## share the machine's load of that moment.  DATA, if given, receives the
## per-call costs against the queue size for the plot
## (bench/plot_pairqueue.sh); SUMMARY, if given, the summary table's
## header and rows (bench/pairqueue_timing.sh joins both flavours').
##
## Only public calls of the class are timed.  Queues, in-place heaps and
## Java queues are made afresh outside the timed regions.

1;

## ---- the timed loops; each returns seconds for the whole loop ------------

function t = loop_pop (q, K)
  t0 = tic ();
  for i = 1:K
    [k, v] = pop (q);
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

function t = loop_popmin_oct (n, x, y, K)
  t0 = tic ();
  for i = 1:K
    [n, k, v, x, y] = popmin (n, x, y);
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

function t = loop_push (q, pk, pv, i0, i1)
  t0 = tic ();
  for i = i0:i1
    push (q, pk(i), pv(i));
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

## A java.util.PriorityQueue of the doubles x: boxed inside Java (one call
## per stage, not per element) and heapified in linear time by the
## constructor that takes a collection.
function jq = java_queue (x)
  boxed = javaMethod ("stream", "java.util.Arrays", x).boxed ();
  list = boxed.collect (javaMethod ("toList", "java.util.stream.Collectors"));
  jq = javaObject ("java.util.PriorityQueue", list);
endfunction

## Why Octave has no Java here, or "" when it has.
function why = java_missing ()
  why = "";
  try
    names = methods ("java.lang.Runtime");    # with a result: prints nothing
  catch err
    why = strtrim (strsplit (err.message, "\n"){1});
    if (isempty (why))
      why = "Octave found no Java runtime";
    endif
  end_try_catch
endfunction

## Seconds per call of pop-shaped loops over a queue of n pairs, one per
## kind: blocks of at most n/2 calls on a fresh queue or heap each, the
## kinds taking turns block by block (in reverse order every other turn),
## until `calls` calls of each kind are made.
function s = per_call (kinds, v, w, n, calls)
  K = max (1, min (calls, floor (n / 2)));
  total = zeros (1, numel (kinds));  made = 0;
  order = 1:numel (kinds);
  h = bench_handle ();
  while (made < calls)
    for j = order
      switch (kinds{j})
        case "class"
          q = pairqueue (v(1:n), w(1:n));
          t = loop_pop (q, K);
          clear q
        case "mex"
          x = v(1:n) + 0;  y = w(1:n) + 0;  heapify_mex (x, y);
          t = loop_popmin_mex (n, x, y, K);
        case "oct"
          [x, y] = heapify (v(1:n), w(1:n));
          t = loop_popmin_oct (n, x, y, min (K, 20));
          t = t * K / min (K, 20);
        case "dot"
          q = pairqueue (v(1:n), w(1:n));
          t = loop_dot (q, K);
          clear q
        case "java"
          jq = java_queue (v(1:n));
          t = loop_poll (jq, K);
          clear jq
        case "method"
          t = loop_method (h, K);
        case "pass"
          t = loop_pass (h, K);
      endswitch
      total(j) += t;
    endfor
    made += K;
    order = fliplr (order);
  endwhile
  s = total / made;
endfunction

## Seconds per one-pair push onto a queue (or in-place heap, or Java queue)
## of n pairs, one per kind: `calls` pushes of the keys pk and values pv
## onto each, made afresh, in `blocks` blocks; the kinds take turns block
## by block, in reverse order every other turn.
function s = push_per_call (kinds, v, w, pk, pv, n, calls, blocks)
  total = zeros (1, numel (kinds));
  for j = 1:numel (kinds)
    switch (kinds{j})
      case "class"
        q = pairqueue (v(1:n), w(1:n));
      case "mex"
        hx = v(1:n) + 0;  hy = w(1:n) + 0;  heapify_mex (hx, hy);
        x = [hx; zeros(calls, 1)];  y = [hy; zeros(calls, 1)];  m = n;
        clear hx hy
      case "java"
        jq = java_queue (v(1:n));
    endswitch
  endfor
  B = calls / blocks;
  order = 1:numel (kinds);
  for b = 1:blocks
    i0 = (b - 1) * B + 1;  i1 = b * B;
    for j = order
      switch (kinds{j})
        case "class"
          t = loop_push (q, pk, pv, i0, i1);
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

## The loops of examples/dijkstra.m and examples/dijkstra_pairqueue.m on
## their graph, without the check; both give the distances.
function [t, dist] = dijkstra_mex (first, dst, w)
  t0 = tic ();
  nodes = numel (first) - 1;
  x = zeros (numel (w) + 1, 1);  y = zeros (numel (w) + 1, 1);
  dist = Inf (nodes, 1);  settled = false (nodes, 1);  dist(1) = 0;
  n = heappush_mex (0, x, y, 0, 1);
  while (n > 0)
    [n, d, u] = popmin_mex (n, x, y);
    if (settled(u))
      continue;
    endif
    settled(u) = true;
    e = first(u):first(u+1) - 1;
    reach = d + w(e);
    for k = find (reach < dist(dst(e)))'
      dist(dst(e(k))) = reach(k);
      n = heappush_mex (n, x, y, reach(k), dst(e(k)));
    endfor
  endwhile
  t = toc (t0);
endfunction

function [t, dist] = dijkstra_queue (first, dst, w)
  t0 = tic ();
  nodes = numel (first) - 1;
  dist = Inf (nodes, 1);  settled = false (nodes, 1);  dist(1) = 0;
  q = pairqueue (0, 1);
  held = 1;
  while (held > 0)
    [d, u] = pop (q);
    held -= 1;
    if (settled(u))
      continue;
    endif
    settled(u) = true;
    e = first(u):first(u+1) - 1;
    reach = d + w(e);
    better = reach < dist(dst(e));
    if (any (better))
      dist(dst(e(better))) = reach(better);
      push (q, reach(better), dst(e(better)));
      held += nnz (better);
    endif
  endwhile
  t = toc (t0);
endfunction

function kb = rss_kb ()
  s = fileread ("/proc/self/status");
  kb = str2double (regexp (s, 'VmRSS:\s*(\d+)', "tokens", "once"){1});
endfunction

## One row of the summary: the medians of both sides (seconds), the median
## of the per-round ratios and the goal that ratio is held against.
function row = goal_row (label, a, b, unit, goal)
  row = {label, median(a), median(b), unit, median(a ./ b), goal};
endfunction

function print_summary (fid, rows)
  fprintf (fid, "%-58s %11s %11s %7s %8s %s\n", "row (left / right)", "left",
           "right", "ratio", "goal", "verdict");
  scale = struct ("us", 1e6, "ms", 1e3);
  for j = 1:numel (rows)
    r = rows{j};
    if (numel (r) == 2)
      fprintf (fid, "%-58s skipped: %s\n", r{:});
      continue;
    endif
    [label, a, b, unit, ratio, goal] = deal (r{:});
    verdict = "met";
    if (! (ratio <= goal))
      verdict = "NOT met";
    endif
    fprintf (fid, "%-58s %11s %11s %7.3f %8s %s\n", label,
             sprintf ("%.2f %s", a * scale.(unit), unit),
             sprintf ("%.2f %s", b * scale.(unit), unit), ratio,
             sprintf ("<= %g", goal), verdict);
  endfor
endfunction

## ---- set-up -------------------------------------------------------------

t_start = tic ();
args = argv ();
if (numel (args) < 2 || ! any (strcmp (args{2}, {"oct", "mex"})))
  error ("usage: pairqueue_timing.m BUILD oct|mex [ROUNDS [DATA [SUMMARY]]]");
endif
[build, flavour] = deal (args{1:2});
rounds = 9;
if (numel (args) >= 3)
  rounds = str2double (args{3});
endif
datafile = "";
if (numel (args) >= 4)
  datafile = args{4};
endif
summaryfile = "";
if (numel (args) >= 5)
  summaryfile = args{5};
endif

here = fileparts (mfilename ("fullpath"));
addpath (here);                                   # bench_handle
addpath (fullfile (here, "..", "examples", "dijkstra_common"));
addpath (fullfile (build, "bench-oct"));
addpath (fullfile (build, "bench-mex"));
if (strcmp (flavour, "oct"))
  addpath (fullfile (build, "oct"));
else
  addpath (fullfile (build, "mex"));
endif
expect = {"pairqueue", flavour; "popmin_mex", "bench-mex";
          "heapify_mex", "bench-mex"; "heappush_mex", "bench-mex";
          "empty_heapify_oct", "bench-oct"};
if (strcmp (flavour, "oct"))
  expect(end+1,:) = {"popmin", "oct"};
endif
for e = expect'
  where = which (e{1});
  if (isempty (strfind (where, fullfile (build, e{2}))))
    error ("pairqueue_timing: %s is not taken from %s (found: '%s')",
           e{1}, fullfile (build, e{2}), where);
  endif
endfor
## The storage count comes from the backend plug-in, where there is one.
has_backend = ! isempty (strfind (which ("pairqueue_backend"),
                                  fullfile (build, flavour)));

rand ("state", 42);
N = 1e6;
v = rand (N, 1);
w = (1:N)';
med = @(a) median (a, 1);
kinds = {"class", "mex", "method", "pass"};
if (strcmp (flavour, "oct"))
  kinds{end+1} = "oct";
endif
kinds{end+1} = "dot";

## Warm-up: load every plug-in and the class, touch the memory paths once.
per_call (kinds, v, w, 1e3, 100);

## ---- 0. memory, first: before the timing frees large blocks, which glibc
## then hands out again without the resident size growing, and before the
## JVM starts ---------------------------------------------------------------

## One queue of 1e6 pairs, made three ways: the storage it holds (the
## backend's count of bytes) and the growth of the resident size, with keys
## and values resident.
pair_bytes = 16 * N;
M = NaN (2, 3);
for way = 1:3
  base = rss_kb ();
  switch (way)
    case 1
      q = pairqueue (v, w);
    case 2
      q = pairqueue ();
      push (q, v, w);
    case 3
      q = pairqueue ();
      for b = 1:1000:N
        push (q, v(b:b+999), w(b:b+999));
      endfor
  endswitch
  if (has_backend)
    [~, M(1, way)] = pairqueue_backend ("live");
  endif
  M(2, way) = (rss_kb () - base) * 1024;
  clear q
endfor

## 1e4 queues made and cleared one at a time; 1e4 alive at once, cleared,
## and made again (the second time in the storage the first left).
small = rand (100, 1);
base = rss_kb ();
for j = 1:1e4
  q = pairqueue (small, small);
  push (q, 1, 1);
  clear q
endfor
one_at_a_time = rss_kb () - base;
base = rss_kb ();
qs = cell (1, 1e4);
for j = 1:1e4
  qs{j} = pairqueue (small, small);
endfor
alive = rss_kb () - base;
live = NaN;  held = NaN;
if (has_backend)
  [live, held] = pairqueue_backend ("live");
endif
clear qs
all_cleared = rss_kb () - base;
qs = cell (1, 1e4);
for j = 1:1e4
  qs{j} = pairqueue (small, small);
endfor
clear qs
again = rss_kb () - base;

## ---- Java's queue, in the .oct session only -------------------------------

java_why = "timed in the .oct session only";
if (strcmp (flavour, "oct"))
  java_why = java_missing ();
  if (isempty (java_why))
    kinds{end+1} = "java";
    ## Start the JVM, and call add and poll often enough for its JIT.
    jq = java_queue (v(1:1e3));
    loop_add (jq, v, 1, 2e4);
    loop_poll (jq, 2e4);
    clear jq
    per_call ({"java"}, v, w, 1e3, 1e3);
  else
    ## Octave loads the JVM from JAVA_HOME, else /usr/lib/jvm/default-java.
    java_why = ["no Java runtime in Octave (" java_why "); Debian: " ...
                "sh tools/deps.sh bench installs default-jre-headless, and " ...
                "JAVA_HOME, if set, must name a Java runtime"];
    printf ("java.util.PriorityQueue rows skipped: %s\n\n", java_why);
  endif
endif
has_java = any (strcmp (kinds, "java"));
kind = @(name) find (strcmp (kinds, name));

## ---- 1. pop (q) per call against the queue's size -------------------------

ms = [1e3 3e3 1e4 3e4 1e5 3e5 1e6];
P = zeros (rounds, numel (ms), numel (kinds));
for r = 1:rounds
  for j = 1:numel (ms)
    P(r,j,:) = per_call (kinds, v, w, ms(j), 2e4);
  endfor
endfor
cls = P(:,:,kind ("class"));  mex = P(:,:,kind ("mex"));
mpop = P(:,:,kind ("dot"));

## The fill of a Java queue of 1e6, timed a few times (it is set-up).
F = NaN (3, 1);
if (has_java)
  for r = 1:numel (F)
    t0 = tic ();  jq = java_queue (v);  F(r) = toc (t0);
    clear jq
  endfor
endif

## ---- 2. one-pair push per call onto 1e6 pairs ----------------------------

pkinds = {"class", "mex"};
if (has_java)
  pkinds{end+1} = "java";
endif
pushes = 2e4;
pk = rand (pushes, 1);  pv = (1:pushes)';
U = zeros (rounds, numel (pkinds));
for r = 1:rounds
  U(r,:) = push_per_call (pkinds, v, w, pk, pv, N, pushes, 4);
endfor

## ---- 3. pop (q, 1e5) on 1e6 against sort with index -----------------------

K = zeros (rounds, 2);
for r = 1:rounds
  q = pairqueue (v, w);
  t0 = tic ();  [keys, values] = pop (q, 1e5);  K(r,1) = toc (t0);
  clear q
  t0 = tic ();  [s, i] = sort (v);  K(r,2) = toc (t0);
endfor

## ---- 4. push (q, keys, values) of 1e6 onto an empty queue and onto 1e6,
## against pairqueue (keys, values) of the same pairs ------------------------

v2 = rand (N, 1);  w2 = (N+1:2*N)';
v12 = [v; v2];  w12 = [w; w2];
B = zeros (rounds, 2);  C = zeros (rounds, 2);
for r = 1:rounds
  for side = circshift (1:2, r)                   # each side first in turn
    if (side == 1)
      q = pairqueue ();
      t0 = tic ();  push (q, v, w);  B(r,1) = toc (t0);
      clear q
      q = pairqueue (v, w);
      t0 = tic ();  push (q, v2, w2);  C(r,1) = toc (t0);
      clear q
    else
      t0 = tic ();  q = pairqueue (v, w);  B(r,2) = toc (t0);
      clear q
      t0 = tic ();  q = pairqueue (v12, w12);  C(r,2) = toc (t0);
      clear q
    endif
  endfor
endfor
clear v12 w12

## ---- 5. Dijkstra on the examples' graph -----------------------------------

[first, dst, wd] = dijkstra_graph ();
D = zeros (rounds, 2);
for r = 1:rounds
  [D(r,1), a] = dijkstra_queue (first, dst, wd);
  [D(r,2), b] = dijkstra_mex (first, dst, wd);
  if (! isequal (a, b))
    error ("pairqueue_timing: the Dijkstra loops disagree");
  endif
endfor

## ---- report ---------------------------------------------------------------

us = 1e6;
printf ("Octave %s, pairqueue with the %s plug-ins, %d rounds; medians; ratios formed per round, then median\n\n",
        OCTAVE_VERSION, flavour, rounds);

printf ("pop (q) per call against the queue's size m, beside the in-place .mex popmin\n");
labels = struct ("class", "pop (q)", "mex", ".mex popmin", "method",
                 "empty method", "pass", "method+empty .oct", "oct",
                 ".oct popmin", "dot", "q.pop ()", "java", "java poll");
printf ("%9s", "m");
for j = 1:numel (kinds)
  printf (" %17s", [labels.(kinds{j}) " us"]);
endfor
printf (" %12s\n", "pop/popmin");
for j = 1:numel (ms)
  printf ("%9d", ms(j));
  for k = 1:numel (kinds)
    printf (" %17.2f", med (P(:,j,k)) * us);
  endfor
  printf (" %12.3f\n", med (cls(:,j) ./ mex(:,j)));
endfor
if (has_java)
  printf ("(java poll: k = jq.poll () on a java.util.PriorityQueue of doubles; filling one of 1e6 takes %.1f ms)\n",
          median (F) * 1e3);
endif

printf ("\none-pair push per call onto %d pairs (%d random keys)\n", N, pushes);
plabels = struct ("class", "push (q, k, v)", "mex", ".mex heappush",
                  "java", "jq.add (k)");
for j = 1:numel (pkinds)
  printf ("  %-16s %8.2f us\n", plabels.(pkinds{j}), med (U(:,j)) * us);
endfor

printf ("\ntimes behind the ratios\n");
printf ("  pop (q, 1e5) of 1e6: %.2f ms; [s, i] = sort (x) of 1e6: %.2f ms\n",
        med (K(:,1)) * 1e3, med (K(:,2)) * 1e3);
printf ("  push (q, keys, values) of 1e6 onto an empty queue: %.2f ms; pairqueue (keys, values) of 1e6: %.2f ms\n",
        med (B(:,1)) * 1e3, med (B(:,2)) * 1e3);
printf ("  push (q, keys, values) of 1e6 onto 1e6: %.2f ms; pairqueue (keys, values) of 2e6: %.2f ms\n",
        med (C(:,1)) * 1e3, med (C(:,2)) * 1e3);
printf ("  Dijkstra, %d nodes: pairqueue %.1f ms; .mex commands %.1f ms\n",
        numel (first) - 1, med (D(:,1)) * 1e3, med (D(:,2)) * 1e3);

mem = {
  "storage of a queue of 1e6 made from keys, values / 16 MB", M(1,1)/pair_bytes, 2;
  "storage of a queue of 1e6 pushed at once / 16 MB", M(1,2)/pair_bytes, 2;
  "storage of a queue of 1e6 pushed in blocks of 1000 / 16 MB", M(1,3)/pair_bytes, 2;
  "resident growth, 1e6 made from keys, values / 16 MB", M(2,1)/pair_bytes, 2;
  "resident growth, 1e6 pushed at once / 16 MB", M(2,2)/pair_bytes, 2;
  "resident growth, 1e6 pushed in blocks of 1000 / 16 MB", M(2,3)/pair_bytes, 2;
};
printf ("\nmemory (storage: the bytes the backend holds; resident: growth of VmRSS)\n");
printf ("%-60s %10s %8s %s\n", "ratio", "measured", "goal", "");
for j = 1:rows (mem)
  [label, got, goal] = deal (mem{j,:});
  verdict = "met";
  if (isnan (got))
    verdict = "(no backend plug-in to count the storage)";
  elseif (got > goal)
    verdict = "NOT met";
  endif
  printf ("%-60s %10.3f %8s %s\n", label, got, sprintf ("<= %g", goal),
          verdict);
endfor
printf ("  a queue of 1e6 pairs (%.1f MB of pairs): made %.1f MB, pushed at once %.1f MB, in blocks %.1f MB of storage\n",
        pair_bytes / 2^20, M(1,:) / 2^20);
printf ("  resident growth: made %.1f MB, pushed at once %.1f MB, in blocks %.1f MB\n",
        M(2,:) / 2^20);
printf ("  1e4 queues of 100 pairs made and cleared one at a time: %+.1f MB\n",
        one_at_a_time / 1024);
printf ("  1e4 queues of 100 pairs alive at once: %+.1f MB resident (%d live, %.1f MB of storage); after clearing them: %+.1f MB; made and cleared again: %+.1f MB\n",
        alive / 1024, live, held / 2^20, all_cleared / 1024, again / 1024);

## The goals.  Rows of the .oct session carry "(.oct)", of the MEX
## session "(MEX)"; the one-pair rows and Java's are the .oct session's.
fl = struct ("oct", "(.oct)", "mex", "(MEX)").(flavour);
pop_goal = struct ("oct", 0.75, "mex", 1.0).(flavour);
goals = {goal_row(["pop (q) " fl " at 1e6 / .mex popmin at 1e6"],
                  cls(:,end), mex(:,end), "us", pop_goal)};
if (strcmp (flavour, "oct"))
  goals{end+1} = goal_row ("q.pop () (.oct) at 1e6 / .mex popmin at 1e6",
                           mpop(:,end), mex(:,end), "us", 0.9);
  goals{end+1} = goal_row ("push (q, k, v) (.oct) onto 1e6 / .mex heappush",
                           U(:,1), U(:,2), "us", 0.9);
endif
goals{end+1} = goal_row (["pop (q) " fl " at 1e6 / pop (q) at 1e3"],
                         cls(:,end), cls(:,1), "us", 1.2);
if (strcmp (flavour, "oct"))
  if (has_java)
    goals{end+1} = goal_row ("pop (q) (.oct) at 1e6 / java poll at 1e6",
                             cls(:,end), P(:,end,kind ("java")), "us", 1.0);
    goals{end+1} = goal_row ("push (q, k, v) (.oct) onto 1e6 / jq.add (k)",
                             U(:,1), U(:,3), "us", 0.75);
  else
    goals{end+1} = {"pop (q) (.oct) at 1e6 / java poll at 1e6", java_why};
    goals{end+1} = {"push (q, k, v) (.oct) onto 1e6 / jq.add (k)", java_why};
  endif
endif
goals{end+1} = goal_row (["Dijkstra " fl ", pairqueue / in-place .mex commands"],
                         D(:,1), D(:,2), "ms", 1.0);
goals{end+1} = goal_row (["push 1e6 " fl " onto empty / pairqueue (keys, values)"],
                         B(:,1), B(:,2), "ms", 1.3);
goals{end+1} = goal_row (["push 1e6 " fl " onto 1e6 / pairqueue of 2e6"],
                         C(:,1), C(:,2), "ms", 1.15);
goals{end+1} = goal_row (["pop (q, 1e5) " fl " of 1e6 / [s, i] = sort (x)"],
                         K(:,1), K(:,2), "ms", 0.25);

printf ("\n");
print_summary (stdout, goals);
if (! isempty (summaryfile))
  fid = fopen (summaryfile, "w");
  print_summary (fid, goals);
  fclose (fid);
endif

if (! isempty (datafile))
  ## Fixed columns, whatever this session timed: NaN where a kind is not.
  cols = {"class", "mex", "method", "pass", "oct", "dot", "java"};
  fid = fopen (datafile, "w");
  fprintf (fid, "# m");
  fprintf (fid, " %s_us", cols{:});
  fprintf (fid, " (medians; pairqueue with the %s plug-ins)\n", flavour);
  for j = 1:numel (ms)
    fprintf (fid, "%d", ms(j));
    for c = cols
      k = kind (c{1});
      got = NaN;
      if (! isempty (k))
        got = med (P(:,j,k)) * us;
      endif
      fprintf (fid, " %.3f", got);
    endfor
    fprintf (fid, "\n");
  endfor
  fclose (fid);
endif

printf ("\nthis session took %.0f s\n", toc (t_start));
