## rows = sizes_against_sort (ctx): 2*10^6 doubles; half of them by mink
## against sort, and the worst order, maxk (k = 10) of ascending data,
## against sort (y, "descend") of the same numbers in random order and in
## that ascending order.
function rows = sizes_against_sort (ctx)
  rand ("state", 7);
  y = rand (2e6, 1);
  up = sort (y);
  n = numel (y);
  calls = {@() sort(y), @() mink(y, n / 2), @() sort(y, "descend"), ...
           @() maxk(up, 10), @() sort(up, "descend"), @() mink(y, 10), ...
           @() nth_element(y, 1:n/2)};
  labels = {"sort (y)", "mink (y, n/2)", "sort (y, \"descend\")", ...
            "maxk (ascending, 10)", "sort (ascending, \"descend\")", ...
            "mink (y, 10)", "nth_element (y, 1:n/2)"};
  T = timed_rounds (calls, ctx.rounds);
  print_times ("2*10^6 doubles, against sort (y)", labels, T, 1);
  rows = [measured("minkhalf_sort", T(:,2), T(:,1), "ms"), ...
          measured("worst_sort", T(:,4), T(:,3), "ms")];
endfunction
