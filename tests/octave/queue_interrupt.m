## An interrupt (SIGINT, as Ctrl-C sends) during or right after pop (q, m)
## of a queue class loses nothing: afterwards either the queue holds every
## pair it held or the m results were delivered, and the rest is in the
## queue.
## Usage: octave-cli --no-history -q queue_interrupt.m CLASS DIR during|after
##   CLASS   pairqueue or idqueue
##   during  SIGINT from another process two seconds into a pop of
##           3*10^7 - 5 pairs out of 3*10^7
##   after   SIGINT raised while the arguments of a pop of 2^16 - 1 pairs
##           are evaluated, so that it is pending when the pops end: the
##           pop looks for one only after its last step (the signal may
##           reach another thread first: the pops give it milliseconds)
## A pairqueue's keys hold NaN too (one in 1000), and its ties are
## "arrival" for "after": what it holds afterwards pops in its order, by key
## with NaN last, then by arrival (its values).
## The interrupt ends the script; the claim is checked on the way out and
## printed only when it holds ("interrupt: ... holds").
args = argv ();
if (numel (args) != 3 || ! any (strcmp (args{1}, {"pairqueue", "idqueue"}))
    || ! any (strcmp (args{3}, {"during", "after"})))
  error ("usage: queue_interrupt.m pairqueue|idqueue DIR during|after");
endif
[cls, ~, mode] = deal (args{:});
addpath (canonicalize_file_name (args{2}));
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
