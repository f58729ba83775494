## rows = k_smallest (ctx): the k smallest of the 1e6 keys with their
## companions, k = 10 and 100, by the heaps of both flavours and by what
## users compare them with (sort with index, a min loop, nth_element);
## prints the table.
function rows = k_smallest (ctx)
  ks = [10 100];
  kinds = {"mex", "oct", "sort", "min", "nth", "nth_find"};
  S = zeros (ctx.rounds, numel (ks), numel (kinds));
  for r = 1:ctx.rounds
    for j = 1:numel (ks)
      for q = 1:numel (kinds)
        if (strcmp (kinds{q}, "oct") && ks(j) > 10 && r > 3)
          S(r,j,q) = NaN;                      # 100 full copies: 3 rounds do
        else
          S(r,j,q) = seconds_for (kinds{q}, ctx.v, ctx.w, ks(j));
        endif
      endfor
    endfor
  endfor

  ms = 1e3;
  med = @(a) median (a, 1);
  printf ("\nthe k smallest of %d keys with their companions, ms\n",
          numel (ctx.v));
  labels = {".mex heapify+popmin", ".oct heapify+popmin", "sort with index", ...
            "min loop", "nth_element (keys only)", "nth_element + find"};
  printf ("%-26s", "");
  printf ("%14s %12s", "k = 10", "/min loop");
  printf ("%14s %12s\n", "k = 100", "/min loop");
  for q = 1:numel (kinds)
    printf ("%-26s", labels{q});
    for j = 1:numel (ks)
      a = S(:,j,q);  b = S(:,j,4);  ok = ! isnan (a);
      printf ("%14.3f %12.3f", med (a(ok)) * ms, med (a(ok) ./ b(ok)));
    endfor
    printf ("\n");
  endfor
  kind = @(name) find (strcmp (kinds, name));
  rows = measured ("smallest_10", S(:,ks == 10,kind ("mex")),
                   S(:,ks == 10,kind ("min")), "ms");
endfunction

## Seconds to get the k smallest keys of v with their companions from w.
function s = seconds_for (kind, v, w, k)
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
