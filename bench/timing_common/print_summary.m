## print_summary (goals, known, rows, summaryfile): the summary of a timing
## session (print_goals) on the screen and, if SUMMARYFILE is not empty,
## into that file, for a driver that joins the summaries of its sessions.
function print_summary (goals, known, rows, summaryfile)
  print_goals (stdout, goals, known, rows);
  if (! isempty (summaryfile))
    fid = fopen (summaryfile, "w");
    print_goals (fid, goals, known, rows);
    fclose (fid);
  endif
endfunction
