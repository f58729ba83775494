## row = not_measured (id, why): the goal ID of bench/goals.tsv, which this
## session could not measure, for the reason WHY.
function row = not_measured (id, why)
  row = struct ("id", id, "left", [], "right", [], "unit", "", "why", why);
endfunction
