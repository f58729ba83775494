## Speed of the idqueue class in Octave, with one flavour's plug-ins,
## beside the pairqueue class of the same flavour.  Never run by the tests.
##
## Usage, from the project root after a Release build into BUILD:
##   octave-cli --no-history -q bench/idqueue_timing.m BUILD FLAVOUR [ROUNDS [SUMMARY]]
## FLAVOUR is "oct" or "mex": BUILD/FLAVOUR goes on the path first (both
## classes and that flavour's plug-ins), then BUILD/bench-oct (the empty
## compiled method that pop is measured against).  Every time is the median over
## ROUNDS rounds (default 9); every ratio is formed inside one round, then
## its median taken, so both sides of a ratio share the machine's load of
## that moment.  SUMMARY, if given, receives the summary table's header and
## rows (bench/idqueue_timing.sh joins both flavours').
##
## Each benchmark is a function of bench/idqueue_timing/,
## rows = NAME (ctx), which prints its figures and gives the ratios it
## measured (measured); ctx holds build, flavour, rounds, and the keys
## v = rand (1e6, 1) with the ids w = (1:1e6)' (for a pairqueue, the
## values).  The goals the ratios are held to are the rows of
## bench/goals.tsv, judged in the summary at the end.  Only public calls of
## the classes are timed; queues are made afresh outside the timed regions.

t_start = tic ();
here = fileparts (mfilename ("fullpath"));
addpath (fullfile (here, "timing_common"));
[ctx, more] = session_args ("idqueue_timing.m BUILD oct|mex [ROUNDS [SUMMARY]]",
                            1);
summaryfile = more{1};
addpath (fullfile (here, "idqueue_timing"));
addpath (fullfile (here, "..", "examples", "dijkstra_common"));
addpath (fullfile (ctx.build, "bench-oct"));
addpath (fullfile (ctx.build, ctx.flavour));
check_taken_from ("idqueue_timing", ctx.build,
                  {"idqueue", ctx.flavour; "pairqueue", ctx.flavour;
                   "bench_compiled", "bench-oct"});
[goals, known] = read_goals ("idqueue_timing", ctx.flavour);

rand ("state", 42);
ctx.v = rand (1e6, 1);
ctx.w = (1:numel (ctx.v))';

## Warm-up: load every plug-in and both classes, touch the memory paths.
per_call ({"class", "idqueue"}, ctx.v, ctx.w, 1e3, 100);
push_per_call ({"class", "idqueue_new", "idqueue_held"}, ctx.v, ctx.w,
               ctx.v(1:100), ctx.w(1:100), 1e3, 100, 1);

printf ("Octave %s, idqueue and pairqueue with the %s plug-ins, %d rounds; medians; ratios formed per round, then median\n\n",
        OCTAVE_VERSION, ctx.flavour, ctx.rounds);

rows = [pop_against_pairqueue(ctx), update_one_id(ctx), ...
        made_against_pairqueue(ctx), update_held_ids(ctx), ...
        dijkstra_decrease_against_lazy(ctx)];

printf ("\n");
print_summary (goals, known, rows, summaryfile);
printf ("\nthis session took %.0f s\n", toc (t_start));
