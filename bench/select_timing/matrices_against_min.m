## rows = matrices_against_min (ctx): mink (A, 5) of each column of a
## 1000x10000 matrix against min (A), and mink (B, 5, 2) along the rows of
## a 10000x1000 one against min (B, [], 2).
function rows = matrices_against_min (ctx)
  rand ("state", 3);
  A = rand (1000, 10000);
  B = rand (10000, 1000);
  calls = {@() min(A), @() mink(A, 5), @() maxk(A, 5), @() min(B, [], 2), ...
           @() mink(B, 5, 2), @() maxk(B, 5, 2)};
  labels = {"min (A)", "mink (A, 5)", "maxk (A, 5)", "min (B, [], 2)", ...
            "mink (B, 5, 2)", "maxk (B, 5, 2)"};
  T = timed_rounds (calls, ctx.rounds);
  print_times ("columns of 1000x10000 (against min (A)), rows of 10000x1000 (against min (B, [], 2))", ...
               labels(1:3), T(:, 1:3), 1);
  print_times ("", labels(4:6), T(:, 4:6), 1);
  rows = [measured("columns_min", T(:,2), T(:,1), "ms"), ...
          measured("rows_min", T(:,5), T(:,4), "ms")];
endfunction
