## An interrupt (SIGINT, as Ctrl-C sends) during or right after pop (q, m)
## of a queue class loses nothing: afterwards either the queue holds every
## pair it held or the m results were delivered, and the rest is in the
## queue.  Nor does one that comes as a queue goes keep its storage.
## Usage: octave-cli --no-history -q queue_interrupt.m CLASS DIR MODE
##   CLASS   pairqueue or idqueue
##   during  SIGINT from another process two seconds into a pop of
##           3*10^7 - 5 pairs out of 3*10^7
##   after   SIGINT raised while the arguments of a pop of 2^16 - 1 pairs
##           are evaluated, so that it is pending when the pops end: the
##           pop looks for one only after its last step (the signal may
##           reach another thread first: the pops give it milliseconds)
##   delete  20 runs of this script in another Octave as `once`, each of
##           which must hold
##   once    SIGINT from another process at a random moment of `while
##           true, q = CLASS (1, 1); end`, where most of the time goes in
##           making and destroying queues: afterwards one queue is live,
##           the one q holds, and no delete was interrupted (an interrupt
##           that lands in m-code of a destructor is dropped, so the
##           signal comes again until the loop ends)
## A pairqueue's keys hold NaN too (one in 1000), and its ties are
## "arrival" for "after": what it holds afterwards pops in its order, by key
## with NaN last, then by arrival (its values).
## The interrupt ends the script; the claim is checked on the way out and
## printed only when it holds ("interrupt: ... holds").
args = argv ();
if (numel (args) != 3 || ! any (strcmp (args{1}, {"pairqueue", "idqueue"}))
    || ! any (strcmp (args{3}, {"during", "after", "delete", "once"})))
  error ("usage: queue_interrupt.m pairqueue|idqueue DIR during|after|delete|once");
endif
[cls, ~, mode] = deal (args{:});
addpath (canonicalize_file_name (args{2}));
if (strcmp (mode, "delete"))
  octave = fullfile (OCTAVE_HOME (), "bin", "octave-cli");
  runs = 20;
  for run = 1:runs
    [status, out] = system (sprintf ("%s --no-history -q %s %s %s once 2>&1",
                                     octave, [mfilename("fullpath") ".m"], cls,
                                     canonicalize_file_name (args{2})));
    if (isempty (strfind (out, "the claim holds")))
      printf ("interrupt: %s delete: run %d of %d: %s\n", cls, run, runs, out);
      exit (1);
    endif
  endfor
  printf ("interrupt: %s delete: %d runs, one queue live after each: the claim holds\n",
          cls, runs);
  exit (0);
elseif (strcmp (mode, "once"))
  q = feval (cls, 1, 1);
  rand ("seed", getpid ());
  ## Again every 0.3 s while this script runs (a number the system may
  ## give another process once it ends is left alone), at most 100 times.
  system (sprintf (["(sleep %.2f; n=0; while [ $n -lt 100 ] && " ...
                    "grep -q queue_interrupt /proc/%d/cmdline 2>/dev/null " ...
                    "&& kill -INT %d; do n=$((n+1)); sleep 0.3; done) &"],
                   0.2 + 0.3 * rand (), getpid (), getpid ()));
  lastwarn ("");
  unwind_protect
    while (true)
      q = feval (cls, 1, 1);
    endwhile
  unwind_protect_cleanup
    ## The warning first: Octave 11 warns of mixing argv's quoted strings
    ## with others in a concatenation.
    warned = lastwarn ();
    live = feval (sprintf ("%s_backend", cls), "live");
    what = sprintf ("%d queues live, warned '%s'", live, warned);
    if (live == 1 && isempty (warned))
      printf ("interrupt: %s once: %s: the claim holds\n", cls, what);
    else
      printf ("interrupt: %s once: %s: storage kept\n", cls, what);
    endif
  end_unwind_protect
endif
if (strcmp (mode, "during"))
  n = 3e7;
  m = n - 5;
else
  n = 1e6;
  m = 2^16 - 1;
endif
## The pairs are numbered 1 to n, by their values or by their ids; `held`
## gives the numbers and the keys of what a queue gives as (a, b).
keys = rand (n, 1);
if (strcmp (cls, "pairqueue"))
  keys(1:1000:end) = NaN;
  ties = {"any", "arrival"}{1 + strcmp (mode, "after")};
  q = pairqueue (keys, (1:n)', "Ties", ties);
  held = @(a, b) deal (b, a);
else
  q = idqueue ((1:n)', keys);
  held = @(a, b) deal (a, b);
endif
unwind_protect
  if (strcmp (mode, "during"))
    system (sprintf ("(sleep 2; kill -INT %d) &", getpid ()));
    [a, b] = pop (q, m);
  else
    [a, b] = pop (q, m + 0 * kill (getpid (), 2));
  endif
unwind_protect_cleanup
  [c, d] = contents (q);
  [numbers, got] = held (c, d);
  if (exist ("a", "var"))
    what = sprintf ("the %d results delivered, %d pairs left", numel (a),
                    q.Count);
    ok = numel (a) == m && q.Count == n - m;
    [popped, popped_keys] = held (a, b);
    numbers = [popped; numbers];
    got = [popped_keys; got];
  else
    what = sprintf ("the queue holds all %d pairs", q.Count);
    ok = q.Count == n;
  endif
  ## Each number once, with its key.
  ok = ok && numel (numbers) == n && all (numbers >= 1 & numbers <= n);
  if (ok)
    seen = false (n, 1);
    seen(numbers) = true;
    each = nan (n, 1);
    each(numbers) = got;
    ok = all (seen) && isequaln (each, keys);
  endif
  if (ok && strcmp (cls, "pairqueue"))
    ## The first 1e6 of what it holds pop in its order.
    [k, v] = pop (q, min (q.Count, 1e6));
    [~, order] = sortrows ([isnan(k), k, v]);
    ok = isequal (order, (1:numel (k))');
  endif
  if (ok)
    printf ("interrupt: %s %s: %s: the claim holds\n", cls, mode, what);
  else
    printf ("interrupt: %s %s: %s: pairs lost or changed\n", cls, mode, what);
  endif
end_unwind_protect
