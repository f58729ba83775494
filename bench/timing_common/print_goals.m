## print_goals (fid, goals, known, rows): the summary of a timing session, a header
## and one line per goal of GOALS (read_goals), in their order: the medians
## of both sides, the median of the per-round ratios, the goal and the
## verdict, from the row of ROWS (measured, not_measured) of the goal's id.
## Refuses a goal that no benchmark measured, and a row whose id is none of
## KNOWN (read_goals), so that the table and the benchmarks name the same
## ratios.
function print_goals (fid, goals, known, rows)
  unknown = setdiff ({rows.id}, known);
  if (! isempty (unknown))
    error ("print_goals: no goal for %s in bench/goals.tsv",
           strjoin (unknown, ", "));
  endif
  fprintf (fid, "%-60s %11s %11s %7s %8s %s\n", "row (left / right)", "left",
           "right", "ratio", "goal", "verdict");
  scale = struct ("us", 1e6, "ms", 1e3, "MB", 1e-6);
  for g = goals
    r = rows(strcmp ({rows.id}, g.id));
    if (numel (r) != 1)
      error ("print_goals: %d measurements of the goal '%s'", numel (r), g.id);
    endif
    if (! isempty (r.why))
      fprintf (fid, "%-60s skipped: %s\n", g.row, r.why);
      continue;
    endif
    ratio = median (r.left ./ r.right);
    verdict = "met";
    if (! (ratio <= g.goal))
      verdict = "NOT met";
    endif
    fprintf (fid, "%-60s %11s %11s %7.3f %8s %s\n", g.row,
             sprintf ("%.2f %s", median (r.left) * scale.(r.unit), r.unit),
             sprintf ("%.2f %s", median (r.right) * scale.(r.unit), r.unit),
             ratio, sprintf ("<= %g", g.goal), verdict);
  endfor
endfunction
