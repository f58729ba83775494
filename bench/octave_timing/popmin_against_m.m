## rows = popmin_against_m (ctx): popmin per call against m = numel (x), on
## a heap of m keys: the .oct command against an empty .oct call and a bare
## copy of x and y, the .mex one against an empty MEX call; prints the
## table, and writes the medians to ctx.datafile, if any, for
## bench/plot_popmin.sh.
function rows = popmin_against_m (ctx)
  ms = [1e3 3e3 1e4 3e4 1e5 3e5 1e6];
  B = zeros (ctx.rounds, numel (ms), 5);  # oct, empty oct, copy, mex, empty mex
  for r = 1:ctx.rounds
    for j = 1:numel (ms)
      m = ms(j);
      c = max (10, min (1e4, round (1e7 / m)));
      B(r,j,1:3) = per_call ({"oct", "empty_oct", "copy"}, ctx.v, ctx.w, m, c);
      B(r,j,4:5) = per_call ({"mex", "empty_mex"}, ctx.v, ctx.w, m,
                             max (c, 2000));
    endfor
  endfor

  us = 1e6;
  med = @(a) median (a, 1);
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

  if (! isempty (ctx.datafile))
    fid = fopen (ctx.datafile, "w");
    fprintf (fid, "# m  oct_us  empty_oct_us  copy_us  mex_us  empty_mex_us (medians)\n");
    for j = 1:numel (ms)
      fprintf (fid, "%d %.3f %.3f %.3f %.3f %.3f\n", ms(j), med (B(:,j,1)) * us,
               med (B(:,j,2)) * us, med (B(:,j,3)) * us, med (B(:,j,4)) * us,
               med (B(:,j,5)) * us);
    endfor
    fclose (fid);
  endif

  at = @(m) find (ms == m);
  rows = [measured("popmin_copy_1e5", B(:,at(1e5),1), B(:,at(1e5),3), "us"), ...
          measured("popmin_copy_1e6", B(:,at(1e6),1), B(:,at(1e6),3), "us")];
endfunction
