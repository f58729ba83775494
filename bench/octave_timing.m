## Per-call cost of the commands in Octave, side by side with what users
## compare them with.  Never run by the tests.
##
## Usage, from the project root after a Release build into BUILD:
##   octave-cli --no-history -q bench/octave_timing.m BUILD [ROUNDS [DATA]]
## BUILD holds oct/ (the .oct commands), bench-oct/ and bench-mex/ (the
## empty plug-ins, and the .mex commands copied as heapify_mex, popmin_mex).
## Every figure is the median over ROUNDS rounds (default 9); every ratio is
## formed inside one round and then taken as the median over the rounds, so
## both sides of a ratio share the machine's load of that moment.  DATA, if
## given, receives the per-call popmin costs against m for the plot
## (bench/plot_popmin.sh).
##
## In-place .mex calls get fresh arrays (x = v + 0) outside the timed region.

1;

## ---- the timed loops; each returns seconds for the whole loop ------------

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

## What value semantics cannot avoid: a private copy of x and of y that
## becomes the caller's, made while the old one is still held and freed
## after, as in the popmin loop.
function t = loop_copy (x, y, K)
  t0 = tic ();
  for i = 1:K
    xc = x;  xc(1) = x(1);
    yc = y;  yc(1) = y(1);
    x = xc;  y = yc;
  endfor
  t = toc (t0);
endfunction

## Seconds per call of popmin-shaped loops over a heap of n keys, one per
## kind: blocks of at most n/2 calls on a fresh heap each, the kinds taking
## turns block by block (in reverse order every other turn), so that all of
## them see the same load of the machine, until `calls` calls of each kind
## are made.
function s = per_call (kinds, v, w, n, calls)
  K = max (1, min (calls, floor (n / 2)));
  total = zeros (1, numel (kinds));  made = 0;
  order = 1:numel (kinds);
  while (made < calls)
    for q = order
      switch (kinds{q})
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
      endswitch
      total(q) += t;
    endfor
    made += K;
    order = fliplr (order);
  endwhile
  s = total / made;
endfunction

## Seconds for one build of a heap of n keys, or for the sort it is
## compared with, one per kind: the kinds take turns on fresh arrays until
## each has made `reps` builds.
function s = per_build (kinds, v, w, n, reps)
  total = zeros (1, numel (kinds));
  order = 1:numel (kinds);
  for r = 1:reps
    for q = order
      x = v(1:n) + 0;  y = w(1:n) + 0;
      switch (kinds{q})
        case "mex"
          t0 = tic ();  heapify_mex (x, y);  t = toc (t0);
        case "oct"
          t0 = tic ();  [xh, yh] = heapify (x, y);  t = toc (t0);
        case "sort"
          t0 = tic ();  [xs, i] = sort (x);  ys = y(i);  t = toc (t0);
      endswitch
      total(q) += t;
    endfor
    order = fliplr (order);
  endfor
  s = total / reps;
endfunction

## Seconds to get the k smallest keys of v with their companions from w.
function s = k_smallest (kind, v, w, k)
  x = v + 0;  y = w + 0;
  switch (kind)
    case "mex"
      t0 = tic ();
      heapify_mex (x, y);
      n = numel (x);  key = zeros (k, 1);  val = zeros (k, 1);
      for j = 1:k
        [n, key(j), val(j)] = popmin_mex (n, x, y);
      endfor
      s = toc (t0);
    case "oct"
      t0 = tic ();
      [x, y] = heapify (x, y);
      n = numel (x);  key = zeros (k, 1);  val = zeros (k, 1);
      for j = 1:k
        [n, key(j), val(j), x, y] = popmin (n, x, y);
      endfor
      s = toc (t0);
    case "sort"
      t0 = tic ();
      [xs, i] = sort (x);  key = xs(1:k);  val = y(i(1:k));
      s = toc (t0);
    case "min"
      t0 = tic ();
      key = zeros (k, 1);  val = zeros (k, 1);
      for j = 1:k
        [key(j), i] = min (x);  val(j) = y(i);  x(i) = Inf;
      endfor
      s = toc (t0);
    case "nth"
      ## Values only: nth_element gives no positions, hence no companions.
      t0 = tic ();
      key = nth_element (x, 1:k);
      s = toc (t0);
    case "nth_find"
      ## nth_element, then the positions of the keys up to the k-th.
      t0 = tic ();
      kth = nth_element (x, k);  i = find (x <= kth);
      [key, j] = sort (x(i));  i = i(j(1:k));  key = key(1:k);  val = y(i);
      s = toc (t0);
  endswitch
endfunction

## ---- set-up -------------------------------------------------------------

args = argv ();
if (numel (args) < 1)
  error ("usage: octave_timing.m BUILD [ROUNDS [DATA]]");
endif
build = args{1};
rounds = 9;
if (numel (args) >= 2)
  rounds = str2double (args{2});
endif
datafile = "";
if (numel (args) >= 3)
  datafile = args{3};
endif

addpath (fullfile (build, "oct"));
addpath (fullfile (build, "bench-oct"));
addpath (fullfile (build, "bench-mex"));
expect = {"popmin", "oct"; "heapify", "oct"; "popmin_mex", "bench-mex";
          "heapify_mex", "bench-mex"; "empty_popmin_mex", "bench-mex";
          "empty_popmin_oct", "bench-oct"};
for e = expect'
  where = which (e{1});
  if (isempty (strfind (where, fullfile (build, e{2}))))
    error ("octave_timing: %s is not taken from %s (found: '%s')",
           e{1}, fullfile (build, e{2}), where);
  endif
endfor

rand ("state", 42);
N = 1e6;
v = rand (N, 1);
w = (1:N)';
med = @(a) median (a, 1);

## Warm-up: load every plug-in and touch the memory paths once.
per_call ({"mex", "empty_mex", "oct", "empty_oct", "copy"}, v, w, 1e3, 100);

## ---- 1. popmin per call against an empty call of its kind -----------------

ns = [1e3 1e4 1e5 1e6];
calls = 2e4;
A = zeros (rounds, numel (ns), 2);            # mex, empty mex
for r = 1:rounds
  for j = 1:numel (ns)
    A(r,j,:) = per_call ({"mex", "empty_mex"}, v, w, ns(j), calls);
  endfor
endfor

## ---- 2. .oct popmin against a bare copy, and .mex popmin, against m -------

ms = [1e3 3e3 1e4 3e4 1e5 3e5 1e6];
B = zeros (rounds, numel (ms), 5);            # oct, empty oct, copy, mex, empty mex
for r = 1:rounds
  for j = 1:numel (ms)
    m = ms(j);
    c = max (10, min (1e4, round (1e7 / m)));
    B(r,j,1:3) = per_call ({"oct", "empty_oct", "copy"}, v, w, m, c);
    B(r,j,4:5) = per_call ({"mex", "empty_mex"}, v, w, m, max (c, 2000));
  endfor
endfor

## ---- 3. heapify against sort with index -----------------------------------

hs = [1e4 1e5 1e6];
H = zeros (rounds, numel (hs), 3);            # mex, oct, sort
for r = 1:rounds
  for j = 1:numel (hs)
    reps = max (3, round (1e6 / hs(j)));
    H(r,j,:) = per_build ({"mex", "oct", "sort"}, v, w, hs(j), reps);
  endfor
endfor

## ---- 4. the k smallest of 1e6 ---------------------------------------------

ks = [10 100];
kinds = {"mex", "oct", "sort", "min", "nth", "nth_find"};
S = zeros (rounds, numel (ks), numel (kinds));
for r = 1:rounds
  for j = 1:numel (ks)
    for q = 1:numel (kinds)
      if (strcmp (kinds{q}, "oct") && ks(j) > 10 && r > 3)
        S(r,j,q) = NaN;                       # 100 full copies: 3 rounds do
      else
        S(r,j,q) = k_smallest (kinds{q}, v, w, ks(j));
      endif
    endfor
  endfor
endfor

## ---- report ---------------------------------------------------------------

us = 1e6;  ms_ = 1e3;
printf ("Octave %s, %d rounds; medians; ratios formed per round, then median\n\n",
        OCTAVE_VERSION, rounds);

printf ("popmin per call (.mex) against an empty MEX call, same 3 args, 3 results\n");
printf ("%10s %12s %12s %10s\n", "n", ".mex us", "empty us", "ratio");
for j = 1:numel (ns)
  printf ("%10d %12.2f %12.2f %10.3f\n", ns(j), med (A(:,j,1)) * us,
          med (A(:,j,2)) * us, med (A(:,j,1) ./ A(:,j,2)));
endfor

printf ("\npopmin per call against m = numel (x), heap of m\n");
printf ("%9s %11s %11s %11s %10s %9s %11s %10s\n", "m", ".oct us",
        "empty .oct", "copy us", ".oct/copy", ".mex us", "empty .mex",
        ".mex/empty");
for j = 1:numel (ms)
  printf ("%9d %11.2f %11.2f %11.2f %10.3f %9.2f %11.2f %10.3f\n", ms(j),
          med (B(:,j,1)) * us, med (B(:,j,2)) * us, med (B(:,j,3)) * us,
          med (B(:,j,1) ./ B(:,j,3)), med (B(:,j,4)) * us,
          med (B(:,j,5)) * us, med (B(:,j,4) ./ B(:,j,5)));
endfor

printf ("\nheapify against [xs, i] = sort (x); ys = y(i)\n");
printf ("%10s %12s %12s %12s %10s %10s\n", "n", ".mex ms", ".oct ms",
        "sort ms", ".mex/sort", ".oct/sort");
for j = 1:numel (hs)
  printf ("%10d %12.3f %12.3f %12.3f %10.4f %10.4f\n", hs(j),
          med (H(:,j,1)) * ms_, med (H(:,j,2)) * ms_, med (H(:,j,3)) * ms_,
          med (H(:,j,1) ./ H(:,j,3)), med (H(:,j,2) ./ H(:,j,3)));
endfor

printf ("\nthe k smallest of %d keys with their companions, ms\n", N);
labels = {".mex heapify+popmin", ".oct heapify+popmin", "sort with index", ...
          "min loop", "nth_element (keys only)", "nth_element + find"};
printf ("%-26s", "");
printf ("%14s %12s", "k = 10", "/min loop");
printf ("%14s %12s\n", "k = 100", "/min loop");
for q = 1:numel (kinds)
  printf ("%-26s", labels{q});
  for j = 1:numel (ks)
    a = S(:,j,q);  b = S(:,j,4);  ok = ! isnan (a);
    printf ("%14.3f %12.3f", med (a(ok)) * ms_, med (a(ok) ./ b(ok)));
  endfor
  printf ("\n");
endfor

if (! isempty (datafile))
  fid = fopen (datafile, "w");
  fprintf (fid, "# m  oct_us  empty_oct_us  copy_us  mex_us  empty_mex_us (medians)\n");
  for j = 1:numel (ms)
    fprintf (fid, "%d %.3f %.3f %.3f %.3f %.3f\n", ms(j), med (B(:,j,1)) * us,
             med (B(:,j,2)) * us, med (B(:,j,3)) * us, med (B(:,j,4)) * us,
             med (B(:,j,5)) * us);
  endfor
  fclose (fid);
endif
