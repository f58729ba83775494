## Speed and memory of the pairqueue class in Octave, with one flavour's
## backend, beside what it is measured against.  Never run by the tests.
##
## Usage, from the project root after a Release build into BUILD:
##   octave-cli --no-history -q bench/pairqueue_timing.m BUILD FLAVOUR [ROUNDS [DATA]]
## FLAVOUR is "oct" or "mex": BUILD/FLAVOUR goes on the path first (the
## class and that backend), then BUILD/bench-mex (the in-place .mex
## commands as heapify_mex, popmin_mex, heappush_mex) and BUILD/bench-oct
## (empty plug-ins); with "oct", BUILD/oct also gives the .oct popmin.
## Every time is the median over ROUNDS rounds (default 9); every ratio is
## formed inside one round, then its median taken, so both sides of a ratio
## share the machine's load of that moment.  DATA, if given, receives the
## per-call costs against the queue size for the plot
## (bench/plot_pairqueue.sh).
##
## Queues and in-place heaps are made afresh outside the timed regions.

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

## ---- set-up -------------------------------------------------------------

args = argv ();
if (numel (args) < 2 || ! any (strcmp (args{2}, {"oct", "mex"})))
  error ("usage: pairqueue_timing.m BUILD oct|mex [ROUNDS [DATA]]");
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
expect = {"pairqueue", flavour; "pairqueue_backend", flavour;
          "popmin_mex", "bench-mex"; "heapify_mex", "bench-mex";
          "heappush_mex", "bench-mex"; "empty_heapify_oct", "bench-oct"};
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

rand ("state", 42);
N = 1e6;
v = rand (N, 1);
w = (1:N)';
med = @(a) median (a, 1);
kinds = {"class", "mex", "method", "pass"};
if (strcmp (flavour, "oct"))
  kinds{end+1} = "oct";
endif

## Warm-up: load every plug-in and the class, touch the memory paths once.
per_call (kinds, v, w, 1e3, 100);

## ---- 0. memory, first: before the timing frees large blocks, which glibc
## then hands out again without the resident size growing ---------------

## One queue of 1e6 pairs, made three ways: the storage it holds (the
## backend's count of bytes) and the growth of the resident size, with keys
## and values resident.
pair_bytes = 16 * N;
M = zeros (2, 3);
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
  [~, M(1, way)] = pairqueue_backend ("live");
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
[live, held] = pairqueue_backend ("live");
clear qs
all_cleared = rss_kb () - base;
qs = cell (1, 1e4);
for j = 1:1e4
  qs{j} = pairqueue (small, small);
endfor
clear qs
again = rss_kb () - base;

## ---- 1. pop (q) per call against the queue's size -------------------------

ms = [1e3 3e3 1e4 3e4 1e5 3e5 1e6];
P = zeros (rounds, numel (ms), numel (kinds));
for r = 1:rounds
  for j = 1:numel (ms)
    P(r,j,:) = per_call (kinds, v, w, ms(j), 2e4);
  endfor
endfor
cls = P(:,:,1);  mex = P(:,:,2);

## ---- 2. pop (q, 1e5) on 1e6 against sort with index -----------------------

K = zeros (rounds, 2);
for r = 1:rounds
  q = pairqueue (v, w);
  t0 = tic ();  [keys, values] = pop (q, 1e5);  K(r,1) = toc (t0);
  clear q
  t0 = tic ();  [s, i] = sort (v);  K(r,2) = toc (t0);
endfor

## ---- 3. push (q, keys, values) of 1e6 against pairqueue (keys, values) ----

B = zeros (rounds, 2);
for r = 1:rounds
  q = pairqueue ();
  t0 = tic ();  push (q, v, w);  B(r,1) = toc (t0);
  clear q
  t0 = tic ();  q = pairqueue (v, w);  B(r,2) = toc (t0);
  clear q
endfor

## ---- 4. Dijkstra on the examples' graph -----------------------------------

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
printf ("Octave %s, pairqueue with the %s backend, %d rounds; medians; ratios formed per round, then median\n\n",
        OCTAVE_VERSION, flavour, rounds);

printf ("pop (q) per call against the queue's size m, beside the in-place .mex popmin\n");
labels = struct ("class", "pop (q)", "mex", ".mex popmin", "method",
                 "empty method", "pass", "method+empty .oct", "oct",
                 ".oct popmin");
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

ratios = {
  "pop (q) at 1e6 / pop (q) at 1e3", med(cls(:,end) ./ cls(:,1)), 1.2;
  "pop (q) at 1e6 / .mex popmin at 1e6", med(cls(:,end) ./ mex(:,end)), 1.5;
  "pop (q, 1e5) of 1e6 / [s, i] = sort (x) of 1e6", med(K(:,1) ./ K(:,2)), 0.25;
  "push (q, keys, values) of 1e6 / pairqueue (keys, values)", med(B(:,1) ./ B(:,2)), 2;
  "Dijkstra with a pairqueue / with the .mex commands", med(D(:,1) ./ D(:,2)), 1.5;
  "storage of a queue of 1e6 made from keys, values / 16 MB", M(1,1)/pair_bytes, 2;
  "storage of a queue of 1e6 pushed at once / 16 MB", M(1,2)/pair_bytes, 2;
  "storage of a queue of 1e6 pushed in blocks of 1000 / 16 MB", M(1,3)/pair_bytes, 2;
  "resident growth, 1e6 made from keys, values / 16 MB", M(2,1)/pair_bytes, 2;
  "resident growth, 1e6 pushed at once / 16 MB", M(2,2)/pair_bytes, 2;
  "resident growth, 1e6 pushed in blocks of 1000 / 16 MB", M(2,3)/pair_bytes, 2;
};
printf ("\n%-60s %10s %8s %s\n", "ratio", "measured", "goal", "");
for j = 1:rows (ratios)
  [label, got, goal] = deal (ratios{j,:});
  verdict = "met";
  if (got > goal)
    verdict = "NOT met";
  endif
  printf ("%-60s %10.3f %8s %s\n", label, got, sprintf ("<= %g", goal),
          verdict);
endfor

printf ("\ntimes behind the ratios\n");
printf ("  pop (q, 1e5) of 1e6: %.2f ms; [s, i] = sort (x) of 1e6: %.2f ms\n",
        med (K(:,1)) * 1e3, med (K(:,2)) * 1e3);
printf ("  push (q, keys, values) of 1e6: %.2f ms; pairqueue (keys, values): %.2f ms\n",
        med (B(:,1)) * 1e3, med (B(:,2)) * 1e3);
printf ("  Dijkstra, 10000 nodes: pairqueue %.1f ms; .mex commands %.1f ms\n",
        med (D(:,1)) * 1e3, med (D(:,2)) * 1e3);
printf ("\nmemory (storage: the bytes the backend holds; resident: growth of VmRSS)\n");
printf ("  a queue of 1e6 pairs (%.1f MB of pairs): made %.1f MB, pushed at once %.1f MB, in blocks %.1f MB of storage\n",
        pair_bytes / 2^20, M(1,:) / 2^20);
printf ("  resident growth: made %.1f MB, pushed at once %.1f MB, in blocks %.1f MB\n",
        M(2,:) / 2^20);
printf ("  1e4 queues of 100 pairs made and cleared one at a time: %+.1f MB\n",
        one_at_a_time / 1024);
printf ("  1e4 queues of 100 pairs alive at once: %+.1f MB resident (%d live, %.1f MB of storage); after clearing them: %+.1f MB; made and cleared again: %+.1f MB\n",
        alive / 1024, live, held / 2^20, all_cleared / 1024, again / 1024);

if (! isempty (datafile))
  fid = fopen (datafile, "w");
  fprintf (fid, "# m");
  fprintf (fid, " %s_us", kinds{:});
  fprintf (fid, " (medians; pairqueue with the %s backend)\n", flavour);
  for j = 1:numel (ms)
    fprintf (fid, "%d", ms(j));
    fprintf (fid, " %.3f", med (reshape (P(:,j,:), rounds, [])) * us);
    fprintf (fid, "\n");
  endfor
  fclose (fid);
endif
