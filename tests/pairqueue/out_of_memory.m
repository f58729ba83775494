## The queue near the end of memory, in the real Octave with one flavour's
## folder: the process's address space is capped (prlimit on this process)
## a little above what it holds with a full queue of N pairs.
##   - a push for which doubling cannot be had grows the queue by exactly
##     what it needs;
##   - a push for which no growth can be had is refused with
##     pairqueue:outOfMemory, and leaves the queue's storage (as the
##     backend counts it) and the process's address space as they were;
##   - results that cannot be had (contents, pop of k, saveobj, copy) are
##     refused with pairqueue:outOfMemory, the queue unchanged.
## Not in a sanitized build, whose runtime reserves terabytes of address
## space.
## Usage: octave-cli --no-history -q out_of_memory.m FLAVOUR DIR
args = argv ();
if (numel (args) != 2 || ! any (strcmp (args{1}, {"oct", "mex"})))
  error ("usage: out_of_memory.m oct|mex DIR");
endif
[flavour, dir] = deal (args{:});
addpath (canonicalize_file_name (dir));
if (! isempty (strfind (getenv ("LD_PRELOAD"), "asan")))
  printf ("out_of_memory: not run under the address sanitizer\n");
  exit (0);
endif

function kb = vm_size ()
  status = fileread ("/proc/self/status");
  kb = str2double (regexp (status, 'VmSize:\s*(\d+)', "tokens", "once"){1});
endfunction

function cap (bytes)
  if (isinf (bytes))
    limit = "unlimited";
  else
    limit = sprintf ("%d", bytes);
  endif
  [status, out] = system (sprintf ("prlimit --pid %d --as=%s:", getpid (),
                                   limit));
  if (status != 0)
    error ("out_of_memory: prlimit failed: %s", out);
  endif
endfunction

function refused (f, what)
  id = "accepted";
  try
    f ();
  catch err
    id = err.identifier;
    msg = err.message;
  end_try_catch
  assert (strcmp (id, "pairqueue:outOfMemory"), "%s gave %s", what, id);
  printf ("  %-40s %s\n", what, msg);
endfunction

## Every method file loaded, and whatever Octave maps at a first call
## mapped, before the cap (CTest runs this with one malloc arena: Octave
## 11's threads would map arenas of 64 MB at will).
w = pairqueue (1:3, 1:3);
push (w, 4, 4);
[~, ~] = peek (w);
[~, ~] = pop (w, 2);
isempty (w);
[~, ~] = contents (w);
w = copy (w);
s = saveobj (w);
clear w s
n = 2^22;                       # 64 MB of pairs
q = pairqueue (zeros (n, 1), (1:n)');
[~, bytes] = pairqueue_backend ("live");
assert (bytes, 16 * n);
## Room for n doubles more: a doubling takes 2 n, results of the whole
## queue 2 n, a growth by one pair a page or two.
cap (vm_size () * 1024 + 8 * n);
unwind_protect
  before = vm_size ();
  push (q, 0.5, 1);
  [~, bytes] = pairqueue_backend ("live");
  assert ({q.Count, bytes}, {n + 1, 16 * (n + 1)});
  grown = vm_size () - before;
  assert (grown < 1024, "the exact growth took %d kB", grown);
  printf ("  %-40s %d pairs, %d kB more\n", "push where doubling fails", q.Count,
          grown);

  ## Pairs that fit as arguments (0.6 n doubles), and whose keys fit into
  ## the queue (0.3 n more), but not their values as well: the grown keys go
  ## back.
  keys = zeros (round (0.3 * n), 1);
  values = keys + 1;
  before = vm_size ();
  refused (@() push (q, keys, values), "push of 0.3 n pairs");
  [~, bytes] = pairqueue_backend ("live");
  assert ({q.Count, bytes}, {n + 1, 16 * (n + 1)});
  kept = vm_size () - before;
  assert (abs (kept) < 4096, "the refused growth kept %d kB", kept);
  printf ("  %-40s %d kB kept, the queue's storage as it was\n",
          "refused push", kept);
  clear keys values
  ## What fitted before the refused push fits after it.
  z = zeros (round (0.6 * n), 1);
  clear z

  refused (@() contents (q), "contents");
  refused (@() pop (q, q.Count), "pop of every pair");
  refused (@() saveobj (q), "saveobj");
  refused (@() copy (q), "copy");
  assert (q.Count, n + 1);
  [key, value] = pop (q);
  assert ([key, value], [0, 1]);
unwind_protect_cleanup
  cap (Inf);
end_unwind_protect
[keys, values] = pop (q, 3);
assert (keys, [0; 0; 0]);
printf ("out_of_memory (%s): every growth and result judged\n", flavour);
