## row = measured (id, left, right, unit): the two sides of the ratio that
## a benchmark gives for the goal ID of bench/goals.tsv, one value per round
## (or one for the run): seconds, shown in UNIT "us" or "ms", or bytes,
## shown in "MB".  The ratio is formed per round, then its median taken.
function row = measured (id, left, right, unit)
  row = struct ("id", id, "left", left(:), "right", right(:), "unit", unit,
                "why", "");
endfunction
