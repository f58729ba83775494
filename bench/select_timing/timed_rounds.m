## T = timed_rounds (calls, rounds): seconds of each call of CALLS (a cell
## of function handles taking nothing) in each of ROUNDS rounds, as
## T(round, call); within a round the calls take turns, in reverse order
## every other round, after one untimed call of each.
function T = timed_rounds (calls, rounds)
  for j = 1:numel (calls)
    calls{j} ();
  endfor
  T = zeros (rounds, numel (calls));
  order = 1:numel (calls);
  for r = 1:rounds
    for j = order
      t0 = tic ();
      calls{j} ();
      T(r, j) = toc (t0);
    endfor
    order = fliplr (order);
  endfor
endfunction
