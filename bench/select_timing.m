## Speed of mink and maxk in Octave, against min, sort and nth_element on
## the same data.  Never run by the tests.
##
## Usage, from the project root after a Release build into BUILD:
##   octave-cli --no-history -q bench/select_timing.m BUILD [ROUNDS]
## BUILD/oct holds mink and maxk.  Every time is the median over ROUNDS
## rounds (default 9); every ratio is formed inside one round, then its
## median taken, so both sides of a ratio share the machine's load of that
## moment.  Within a round the calls of one benchmark take turns.
##
## Each benchmark is a function of bench/select_timing/, rows = NAME (ctx),
## which prints its table and gives the ratios it measured (measured); ctx
## holds build and rounds.  The goals the ratios are held to are the rows
## of bench/goals.tsv, judged in the summary at the end.

t_start = tic ();
args = argv ();
if (numel (args) < 1 || numel (args) > 2)
  error ("usage: select_timing.m BUILD [ROUNDS]");
endif
ctx.build = args{1};
ctx.rounds = 9;
if (numel (args) == 2)
  ctx.rounds = str2double (args{2});
endif
here = fileparts (mfilename ("fullpath"));
addpath (fullfile (here, "timing_common"));
addpath (fullfile (here, "select_timing"));
addpath (fullfile (ctx.build, "oct"));
check_taken_from ("select_timing", ctx.build, {"mink", "oct"; "maxk", "oct"});
[goals, known] = read_goals ("select_timing", "");

printf ("Octave %s, %d rounds; medians; ratios formed per round, then median\n\n",
        OCTAVE_VERSION, ctx.rounds);
rows = [vector_against_min(ctx), sizes_against_sort(ctx), ...
        matrices_against_min(ctx)];

printf ("\n");
print_goals (stdout, goals, known, rows);
printf ("\nthis session took %.0f s\n", toc (t_start));
