## An interrupt (SIGINT, as Ctrl-C sends) during or right after pop (q, k)
## loses no pair: afterwards either the queue holds every pair it held or
## the k results were delivered, and the rest is in the queue.
## Usage: octave-cli --no-history -q interrupt.m DIR during|after
##   during  SIGINT from another process two seconds into a pop of
##           3*10^7 - 5 pairs out of 3*10^7
##   after   SIGINT raised while the arguments of a pop of 2^16 - 1 pairs
##           are evaluated, so that it is pending when the pops end: the
##           pop looks for one only after its last step (the signal may
##           reach another thread first: the pops give it milliseconds)
## The interrupt ends the script; the claim is checked on the way out and
## printed only when it holds ("interrupt: ... holds").
args = argv ();
if (numel (args) != 2 || ! any (strcmp (args{2}, {"during", "after"})))
  error ("usage: interrupt.m DIR during|after");
endif
addpath (canonicalize_file_name (args{1}));
mode = args{2};
if (strcmp (mode, "during"))
  n = 3e7;
  k = n - 5;
else
  n = 1e6;
  k = 2^16 - 1;
endif
## The values number the pairs, so the pairs are told apart by them.
q = pairqueue (rand (n, 1), (1:n)');
[x0, y0] = contents (q);
[~, order] = sort (y0);
x0 = x0(order);
clear y0 order
unwind_protect
  if (strcmp (mode, "during"))
    system (sprintf ("(sleep 2; kill -INT %d) &", getpid ()));
    [keys, values] = pop (q, k);
  else
    [keys, values] = pop (q, k + 0 * kill (getpid (), 2));
  endif
unwind_protect_cleanup
  [x, y] = contents (q);
  if (exist ("keys", "var"))
    what = sprintf ("the %d results delivered, %d pairs left", numel (keys),
                    q.Count);
    ok = numel (keys) == k && q.Count == n - k;
    x = [keys; x];
    y = [values; y];
  else
    what = sprintf ("the queue holds all %d pairs", q.Count);
    ok = q.Count == n;
  endif
  [y, order] = sort (y);
  ok = ok && isequal (y, (1:n)') && isequal (x(order), x0);
  if (ok)
    printf ("interrupt: %s: %s: the claim holds\n", mode, what);
  else
    printf ("interrupt: %s: %s: pairs lost or changed\n", mode, what);
  endif
end_unwind_protect
