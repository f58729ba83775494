## total = in_turns (kinds, turns, timed): the seconds timed (j, turn) gives
## for each kind j = 1:kinds, summed over `turns` turns in which the kinds
## take turns in reverse order every other turn, so that all of them see
## the same load of the machine.  timed times its own work alone: what it
## costs to call it is never counted.
function total = in_turns (kinds, turns, timed)
  total = zeros (1, kinds);
  order = 1:kinds;
  for turn = 1:turns
    for j = order
      total(j) += timed (j, turn);
    endfor
    order = fliplr (order);
  endfor
endfunction
