## Runs one table of bad inputs against one flavour.
## Usage: octave-cli --no-history -q run_bad_inputs.m TABLE FLAVOUR DIR
## TABLE is a table's file: command_bad_inputs.m beside this script (the
## commands) or tests/CLASS/CLASS_bad_inputs.m (a queue class, judged by
## queue_bad_inputs_judge.m beside this script).  FLAVOUR is "oct" or
## "mex"; DIR holds that flavour's files, and of the build only DIR is
## added to the path.
##
## Beside the table, its judge TABLE_judge (FLAVOUR, DIR) checks that the
## path finds DIR's files and gives a struct of
##   title   the table's name in the summary line;
##   names   @(cases): the cases' names as printed, one per case, unique;
##   one     @(cs): [status, detail] of one case, status "pass" or "fail";
##   counts  @(cases): what the summary says after the number of cases;
##   left    @(): [text, clean], what the summary says at its end, and
##           whether the run left nothing behind.
##
## One line per case, flushed before the call, so when Octave itself dies
## the last line names the case; after it, one for a case that fails.  A
## summary line at the end.  Exits non-zero when a case fails, or when the
## judge finds the table's run left something behind.

args = argv ();
if (numel (args) != 3 || ! any (strcmp (args{2}, {"oct", "mex"})))
  error ("usage: run_bad_inputs.m TABLE oct|mex DIR");
endif
[tables, table] = fileparts (canonicalize_file_name (args{1}));
flavour = args{2};
dir = canonicalize_file_name (args{3});
here = fileparts (mfilename ("fullpath"));
addpath (dir);
## bit_snapshot, the judges' helpers, the reference heap, and the table
## with its judge.
addpath (here);
addpath (fullfile (here, "helpers"));
addpath (tables);
judge = feval ([table "_judge"], flavour, dir);

cases = feval (table);
names = judge.names (cases);
if (numel (unique (names)) != numel (names))
  error ("run_bad_inputs: case names repeat");
endif

tally = struct ("pass", 0, "fail", 0);
for k = 1:numel (cases)
  printf ("%4d  %s\n", k, names{k});
  fflush (stdout);
  [status, detail] = judge.one (cases(k));
  tally.(status) += 1;
  if (! strcmp (status, "pass"))
    printf ("      %s: %s\n", status, detail);
  endif
endfor
[left, clean] = judge.left ();
printf ("%s (%s): %d cases%s: %d passed, %d failed%s\n", judge.title, flavour,
        numel (cases), judge.counts (cases), tally.pass, tally.fail, left);
exit (tally.fail > 0 || ! clean);
