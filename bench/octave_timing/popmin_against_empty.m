## rows = popmin_against_empty (ctx): the in-place .mex popmin per call
## against an empty MEX call of the same shape (three arguments, three
## scalar results), on heaps of 1e3 to 1e6 keys; prints the table.
function rows = popmin_against_empty (ctx)
  ns = [1e3 1e4 1e5 1e6];
  names = {"1e3", "1e4", "1e5", "1e6"};
  calls = 2e4;
  A = zeros (ctx.rounds, numel (ns), 2);       # mex, empty mex
  for r = 1:ctx.rounds
    for j = 1:numel (ns)
      A(r,j,:) = per_call ({"mex", "empty_mex"}, ctx.v, ctx.w, ns(j), calls);
    endfor
  endfor

  us = 1e6;
  printf ("popmin per call (.mex) against an empty MEX call, same 3 args, 3 results\n");
  printf ("%10s %12s %12s %10s\n", "n", ".mex us", "empty us", "ratio");
  rows = cell (1, numel (ns));
  for j = 1:numel (ns)
    printf ("%10d %12.2f %12.2f %10.3f\n", ns(j), median (A(:,j,1)) * us,
            median (A(:,j,2)) * us, median (A(:,j,1) ./ A(:,j,2)));
    rows{j} = measured (["popmin_empty_" names{j}], A(:,j,1), A(:,j,2), "us");
  endfor
  rows = [rows{:}];
endfunction
