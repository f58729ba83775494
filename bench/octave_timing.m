## Per-call cost of the commands in Octave, side by side with what users
## compare them with.  Never run by the tests.
##
## Usage, from the project root after a Release build into BUILD:
##   octave-cli --no-history -q bench/octave_timing.m BUILD [ROUNDS [DATA]]
## BUILD holds oct/ (the .oct commands), bench-oct/ and bench-mex/ (the
## empty plug-ins, and the .mex commands copied as heapify_mex, popmin_mex).
## Every figure is the median over ROUNDS rounds (default 9); every ratio is
## formed inside one round and then taken as the median over the rounds, so
## both sides of a ratio share the machine's load of that moment.  DATA, if
## given, receives the per-call popmin costs against m for the plot
## (bench/plot_popmin.sh).
##
## Each benchmark is a function of bench/octave_timing/, rows = NAME (ctx),
## which prints its tables and gives the ratios it measured (measured); ctx
## holds build, rounds, datafile, and the keys v = rand (1e6, 1) with their
## companions w = (1:1e6)'.  The goals the ratios are held to are the rows
## of bench/goals.tsv, judged in the summary at the end.  In-place .mex
## calls get fresh arrays (x = v + 0) outside the timed region.

args = argv ();
if (numel (args) < 1)
  error ("usage: octave_timing.m BUILD [ROUNDS [DATA]]");
endif
ctx.build = args{1};
ctx.rounds = 9;
if (numel (args) >= 2)
  ctx.rounds = str2double (args{2});
endif
ctx.datafile = "";
if (numel (args) >= 3)
  ctx.datafile = args{3};
endif

here = fileparts (mfilename ("fullpath"));
addpath (fullfile (here, "timing_common"));
addpath (fullfile (here, "octave_timing"));
addpath (fullfile (ctx.build, "oct"));
addpath (fullfile (ctx.build, "bench-oct"));
addpath (fullfile (ctx.build, "bench-mex"));
check_taken_from ("octave_timing", ctx.build,
                  {"popmin", "oct"; "heapify", "oct"; "popmin_mex", "bench-mex";
                   "heapify_mex", "bench-mex"; "empty_popmin_mex", "bench-mex";
                   "empty_popmin_oct", "bench-oct"});
[goals, known] = read_goals ("octave_timing", "");

rand ("state", 42);
ctx.v = rand (1e6, 1);
ctx.w = (1:numel (ctx.v))';

## Warm-up: load every plug-in and touch the memory paths once.
per_call ({"mex", "empty_mex", "oct", "empty_oct", "copy"}, ctx.v, ctx.w, 1e3,
          100);

printf ("Octave %s, %d rounds; medians; ratios formed per round, then median\n\n",
        OCTAVE_VERSION, ctx.rounds);
rows = [popmin_against_empty(ctx), popmin_against_m(ctx), ...
        heapify_against_sort(ctx), k_smallest(ctx)];

printf ("\n");
print_goals (stdout, goals, known, rows);
