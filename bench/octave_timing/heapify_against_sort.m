## rows = heapify_against_sort (ctx): one heapify of n keys, in place (.mex)
## and copying both (.oct), against [xs, i] = sort (x); ys = y(i), on fresh
## arrays of 1e4 to 1e6; prints the table.
function rows = heapify_against_sort (ctx)
  hs = [1e4 1e5 1e6];
  H = zeros (ctx.rounds, numel (hs), 3);       # mex, oct, sort
  for r = 1:ctx.rounds
    for j = 1:numel (hs)
      reps = max (3, round (1e6 / hs(j)));
      H(r,j,:) = per_build ({"mex", "oct", "sort"}, ctx.v, ctx.w, hs(j), reps);
    endfor
  endfor

  ms = 1e3;
  med = @(a) median (a, 1);
  printf ("\nheapify against [xs, i] = sort (x); ys = y(i)\n");
  printf ("%10s %12s %12s %12s %10s %10s\n", "n", ".mex ms", ".oct ms",
          "sort ms", ".mex/sort", ".oct/sort");
  for j = 1:numel (hs)
    printf ("%10d %12.3f %12.3f %12.3f %10.4f %10.4f\n", hs(j),
            med (H(:,j,1)) * ms, med (H(:,j,2)) * ms, med (H(:,j,3)) * ms,
            med (H(:,j,1) ./ H(:,j,3)), med (H(:,j,2) ./ H(:,j,3)));
  endfor
  rows = measured ("heapify_sort_1e6", H(:,end,1), H(:,end,3), "ms");
endfunction

## Seconds for one build of a heap of n keys, or for the sort it is
## compared with, one per kind: the kinds take turns on fresh arrays until
## each has made `reps` builds.
function s = per_build (kinds, v, w, n, reps)
  s = in_turns (numel (kinds), reps, @(j, r) build_once (kinds{j}, v, w, n)) ...
      / reps;
endfunction

## Seconds for one build of one kind on fresh arrays of the n pairs.
function t = build_once (kind, v, w, n)
  x = v(1:n) + 0;  y = w(1:n) + 0;
  switch (kind)
    case "mex"
      t0 = tic ();  heapify_mex (x, y);  t = toc (t0);
    case "oct"
      t0 = tic ();  [xh, yh] = heapify (x, y);  t = toc (t0);
    case "sort"
      t0 = tic ();  [xs, i] = sort (x);  ys = y(i);  t = toc (t0);
  endswitch
endfunction
