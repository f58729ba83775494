## Speed and memory of the pairqueue class in Octave, with one flavour's
## plug-ins, beside what it is measured against.  Never run by the tests.
##
## Usage, from the project root after a Release build into BUILD:
##   octave-cli --no-history -q bench/pairqueue_timing.m BUILD FLAVOUR [ROUNDS [DATA [SUMMARY]]]
## FLAVOUR is "oct" or "mex": BUILD/FLAVOUR goes on the path first (the
## class and that flavour's plug-ins, whether the class is one file or a
## folder of compiled methods), then BUILD/bench-mex (the in-place .mex
## commands as heapify_mex, popmin_mex, heappush_mex) and BUILD/bench-oct
## (empty plug-ins); with "oct", BUILD/oct also gives the .oct popmin, and
## java.util.PriorityQueue is timed where Octave has a Java runtime.
## Every time is the median over ROUNDS rounds (default 9); every ratio is
## formed inside one round, then its median taken, so both sides of a ratio
## share the machine's load of that moment.  DATA, if given, receives the
## per-call costs against the queue size for the plot
## (bench/plot_pairqueue.sh); SUMMARY, if given, the summary table's
## header and rows (bench/pairqueue_timing.sh joins both flavours').
##
## Each benchmark is a function of bench/pairqueue_timing/,
## rows = NAME (ctx), which prints its figures and gives the ratios it
## measured (measured, not_measured); ctx holds build, flavour, rounds,
## datafile, the keys v = rand (1e6, 1) with their values w = (1:1e6)', the
## kinds of pop-shaped calls timed (timed_calls), has_backend (whether the
## backend plug-in counts the storage), and has_java with java_why (why
## not, when not).  The goals the ratios are held to are the rows of
## bench/goals.tsv, judged in the summary at the end.  Only public calls of
## the class are timed.  Queues, in-place heaps and Java queues are made
## afresh outside the timed regions.

t_start = tic ();
here = fileparts (mfilename ("fullpath"));
addpath (fullfile (here, "timing_common"));
[ctx, more] = session_args ("pairqueue_timing.m BUILD oct|mex [ROUNDS [DATA [SUMMARY]]]",
                            2);
[ctx.datafile, summaryfile] = deal (more{:});
addpath (fullfile (here, "pairqueue_timing"));
addpath (fullfile (here, "..", "examples", "dijkstra_common"));
addpath (fullfile (ctx.build, "bench-oct"));
addpath (fullfile (ctx.build, "bench-mex"));
addpath (fullfile (ctx.build, ctx.flavour));
expect = {"pairqueue", ctx.flavour; "popmin_mex", "bench-mex";
          "heapify_mex", "bench-mex"; "heappush_mex", "bench-mex";
          "empty_heapify_oct", "bench-oct"};
if (strcmp (ctx.flavour, "oct"))
  expect(end+1,:) = {"popmin", "oct"};
endif
check_taken_from ("pairqueue_timing", ctx.build, expect);
## The storage count comes from the backend plug-in, where there is one.
ctx.has_backend = ! isempty (strfind (which ("pairqueue_backend"),
                                      fullfile (ctx.build, ctx.flavour)));
[goals, known] = read_goals ("pairqueue_timing", ctx.flavour);

rand ("state", 42);
ctx.v = rand (1e6, 1);
ctx.w = (1:numel (ctx.v))';
ctx.kinds = {"class", "mex", "method", "pass"};
if (strcmp (ctx.flavour, "oct"))
  ctx.kinds{end+1} = "oct";
endif
ctx.kinds{end+1} = "dot";

## Warm-up: load every plug-in and the class, touch the memory paths once.
per_call (ctx.kinds, ctx.v, ctx.w, 1e3, 100);

printf ("Octave %s, pairqueue with the %s plug-ins, %d rounds; medians; ratios formed per round, then median\n\n",
        OCTAVE_VERSION, ctx.flavour, ctx.rounds);

## Memory first (queue_memory says why), then Java's start.
rows = queue_memory (ctx);
ctx.java_why = "timed in the .oct session only";
if (strcmp (ctx.flavour, "oct"))
  ctx.java_why = java_start (ctx.v, ctx.w);
  if (isempty (ctx.java_why))
    ctx.kinds{end+1} = "java";
  else
    printf ("java.util.PriorityQueue rows skipped: %s\n\n", ctx.java_why);
  endif
endif
ctx.has_java = any (strcmp (ctx.kinds, "java"));

rows = [rows, pop_against_size(ctx), push_one_pair(ctx), ...
        pop_many_against_sort(ctx), push_against_construction(ctx), ...
        dijkstra_against_inplace(ctx), ties_arrival(ctx)];

printf ("\n");
print_summary (goals, known, rows, summaryfile);
printf ("\nthis session took %.0f s\n", toc (t_start));
