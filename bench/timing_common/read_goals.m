## [goals, known] = read_goals (timing, flavour): the rows of bench/goals.tsv
## for the timing script TIMING ("octave_timing", "pairqueue_timing",
## "idqueue_timing") in a session of FLAVOUR ("oct", "mex", or "" for a
## timing without flavours), in the table's order: a struct array with the
## fields id, goal and row (the label, its {flavour} replaced by "(.oct)"
## or "(MEX)").  KNOWN: the ids of all of TIMING's rows, of every session.
function [goals, known] = read_goals (timing, flavour)
  file = fullfile (fileparts (mfilename ("fullpath")), "..", "goals.tsv");
  lines = strsplit (fileread (file), "\n");
  lines = lines(! cellfun (@isempty, lines) & ! strncmp (lines, "#", 1));
  goals = struct ("id", {}, "goal", {}, "row", {});
  known = {};
  shown = "";
  if (! isempty (flavour))
    shown = struct ("oct", "(.oct)", "mex", "(MEX)").(flavour);
  endif
  for j = 2:numel (lines)                      # after the header
    f = strsplit (lines{j}, "\t");
    if (numel (f) != 5)
      error ("read_goals: %s: not 5 fields separated by tabs: %s", file,
             lines{j});
    endif
    [t, session, id, goal, row] = deal (f{:});
    if (! strcmp (t, timing))
      continue;
    endif
    known{end+1} = id;
    if (! any (strcmp (session, {flavour, "both", "-"})))
      continue;
    endif
    goals(end+1) = struct ("id", id, "goal", str2double (goal),
                           "row", strrep (row, "{flavour}", shown));
  endfor
endfunction
