## rows = vector_against_min (ctx): 10^7 doubles, int32 and NaNs; mink and
## maxk of 10 and 1000, against one min, sort and nth_element.
function rows = vector_against_min (ctx)
  rand ("state", 42);
  x = rand (1e7, 1);
  xi = int32 (randi (2^31 - 1, 1e7, 1));
  xn = NaN (1e7, 1);
  calls = {@() min(x), @() mink(x, 10), @() maxk(x, 10), ...
           @() index_of_min(x), @() index_of_mink(x, 10), ...
           @() mink(x, 1000), @() nth_element(x, 1:10), ...
           @() min(xi), @() mink(xi, 10), @() mink(xn, 10)};
  labels = {"min (x)", "mink (x, 10)", "maxk (x, 10)", "[m, i] = min (x)", ...
            "[B, I] = mink (x, 10)", "mink (x, 1000)", ...
            "nth_element (x, 1:10)", "min (int32 x)", "mink (int32 x, 10)", ...
            "mink (NaN (1e7, 1), 10)"};
  T = timed_rounds (calls, ctx.rounds);
  ## sort of 10^7 takes a second: three rounds of it.  Whatever runs just
  ## after it takes 6 ms longer (its 160 MB of results going back to the
  ## system), so its call ends with a min (x), 0.5 % of its time.
  S = timed_rounds ({@() min(x), @() sort_then_min(x), @() mink(x, 10)},
                    min (3, ctx.rounds));
  print_times ("10^7 elements, against min (x)", labels, T, 1);
  print_times ("10^7 doubles, against sort (x)", ...
               {"min (x)", "sort (x), then min (x)", "mink (x, 10)"}, S, 2);
  rows = [measured("mink10_min", T(:,2), T(:,1), "ms"), ...
          measured("maxk10_min", T(:,3), T(:,1), "ms"), ...
          measured("mink10_sort", S(:,3), S(:,2), "ms"), ...
          measured("mink10_index_min", T(:,5), T(:,4), "ms"), ...
          measured("mink1000_min", T(:,6), T(:,1), "ms"), ...
          measured("int32_min", T(:,9), T(:,8), "ms"), ...
          measured("nan_min", T(:,10), T(:,1), "ms")];
endfunction

function sort_then_min (x)
  sort (x);
  min (x);
endfunction

function index_of_min (x)
  [m, i] = min (x);
endfunction

function index_of_mink (x, k)
  [B, I] = mink (x, k);
endfunction
