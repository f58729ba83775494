## A queue class near the end of memory, in the real Octave with one
## flavour's folder: the process's address space is capped (prlimit on
## this process) a little above what it holds with a full queue of N pairs
## or ids.  For pairqueue:
##   - a push for which doubling cannot be had grows the queue by exactly
##     what it needs;
##   - a push for which no growth can be had is refused with
##     pairqueue:outOfMemory, and leaves the queue's storage (as the
##     backend counts it) and the process's address space as they were.
## For idqueue:
##   - a table of positions that cannot double grows by what each update
##     needs, without a second table beside the first;
##   - a queue whose table of positions cannot be had (idqueue (2^30, 1),
##     an update or a decrease of id 2^30, a saved queue holding it) is
##     refused with idqueue:outOfMemory, and so is a call of many ids whose
##     working memory (update) or results (remove, has, key) cannot be
##     had, each text naming which; the queue is as it was, and no queue
##     is left behind.
## For both: results that cannot be had (contents, pop of every element,
## saveobj, copy) are refused with CLASS:outOfMemory, the queue unchanged.
## Not in a sanitized build, whose runtime reserves terabytes of address
## space.
## Usage: octave-cli --no-history -q queue_out_of_memory.m CLASS FLAVOUR DIR
## CLASS is pairqueue or idqueue.
args = argv ();
if (numel (args) != 3 || ! any (strcmp (args{1}, {"pairqueue", "idqueue"}))
    || ! any (strcmp (args{2}, {"oct", "mex"})))
  error ("usage: queue_out_of_memory.m pairqueue|idqueue oct|mex DIR");
endif
[cls, flavour, dir] = deal (args{:});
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

## f () is refused as out of memory by the class cls, with this text (or
## one of these texts) when one is given.
function refused (cls, f, what, text = "")
  id = "accepted";
  try
    f ();
  catch err
    id = err.identifier;
    msg = err.message;
  end_try_catch
  assert (strcmp (id, [cls ":outOfMemory"]), "%s gave %s", what, id);
  assert (isempty (text) || any (strcmp (msg, text)), "%s gave '%s'", what,
          msg);
  printf ("  %-40s %s\n", what, msg);
endfunction

if (strcmp (cls, "pairqueue"))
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
    refused (cls, @() push (q, keys, values), "push of 0.3 n pairs");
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

    refused (cls, @() contents (q), "contents");
    refused (cls, @() pop (q, q.Count), "pop of every pair");
    refused (cls, @() saveobj (q), "saveobj");
    refused (cls, @() copy (q), "copy");
    assert (q.Count, n + 1);
    [key, value] = pop (q);
    assert ([key, value], [0, 1]);
  unwind_protect_cleanup
    cap (Inf);
  end_unwind_protect
  [keys, values] = pop (q, 3);
  assert (keys, [0; 0; 0]);
else
  ## Every method file loaded, and whatever Octave maps at a first call
  ## mapped, before the cap.
  w = idqueue (1:3, 1:3);
  update (w, 4, 4);
  decrease (w, 4, 0);
  [~, ~] = peek (w);
  [~, ~] = pop (w, 2);
  isempty (w);
  has (w, 1);
  key (w, 3);
  remove (w, 1);
  [~, ~] = contents (w);
  w = copy (w);
  s = saveobj (w);
  w = idqueue.loadobj (s);
  clear w s
  n = 2^21;                       # 32 MB of entries, 8 MB of positions
  q = idqueue ((1:n)', -(1:n)');
  ids = (1:n)';                   # 16 MB, the arguments of a call of many
  [~, bytes] = idqueue_backend ("live");
  ## Room for n doubles more: a table of 2^30 ids takes 4 GiB, the results
  ## of the whole queue 2 n doubles, a call of n ids 2 n doubles of working
  ## memory.
  cap (vm_size () * 1024 + 8 * n);
  gone = @(what) sprintf ("idqueue: out of memory for %s.", what);
  unwind_protect
    live = idqueue_backend ("live");
    table = gone ("the table of ids up to 1073741824");
    refused (cls, @() idqueue (2^30, 1), "idqueue (2^30, 1)", table);
    refused (cls, @() idqueue ([1 2^30], [1 2]), "idqueue ([1 2^30], ...)",
             table);
    refused (cls, @() idqueue ([1 2 2^30 4], 1:4),
             "idqueue ([1 2 2^30 4], ...)", table);
    refused (cls, @() idqueue.loadobj (struct ("Format", 1, "Ids", 2^30, ...
                                               "Keys", 1)),
             "loadobj of a saved id 2^30", table);
    assert (idqueue_backend ("live"), live);
    printf ("  %-40s %d queues live, as before\n", "", live);

    ## A table that cannot double grows by what each update needs, and
    ## copies nothing: (where the system maps it) no second table is
    ## taken beside the first, so ids one beyond the other all fit (in
    ## the room of entries that 64 removed ids left).
    remove (q, 1:64);
    before = vm_size ();
    for id = n + (1:64)
      update (q, id, 0);
    endfor
    remove (q, n + (1:64));
    update (q, 1:64, -(1:64));
    grown = vm_size () - before;
    assert (q.Count == n && grown < 1024, "the exact growths took %d kB", grown);
    printf ("  %-40s %d kB more\n", "64 updates where doubling fails", grown);

    ## On the filled queue: its table cannot grow to 2^30 ids, nor can
    ## the working memory of n ids be had; each leaves it as it was.
    refused (cls, @() update (q, 2^30, 1), "update of id 2^30", table);
    refused (cls, @() decrease (q, [5 2^30], [-Inf 1]),
             "decrease of ids 5 and 2^30", table);
    ## An update of n ids takes 16 bytes of working memory per id; remove,
    ## has and key take 8, which fit here beside the arguments in Octave 7
    ## and 9, but not their results as well; in Octave 11, under the same
    ## cap, their working memory does not fit either.
    call = gone (sprintf ("the working memory of a call of %d ids", n));
    results = {gone(sprintf ("results of %d ids", n)), call};
    refused (cls, @() update (q, ids, ids), "update of n ids", call);
    refused (cls, @() remove (q, ids), "remove of n ids", results);
    refused (cls, @() has (q, ids), "has of n ids", results);
    refused (cls, @() key (q, ids), "key of n ids", results);
    ## (A call refused for its results keeps its scratch until the queue's
    ## next call; a call of few ids may keep theirs.)
    has (q, 1);
    [~, after] = idqueue_backend ("live");
    assert (q.Count == n && after >= bytes && after - bytes < 64 * 1024,
            "%d ids of %d bytes, %d before", q.Count, after, bytes);

    refused (cls, @() contents (q), "contents", results);
    refused (cls, @() pop (q, q.Count), "pop of every id", results);
    refused (cls, @() saveobj (q), "saveobj", results);
    refused (cls, @() copy (q), "copy",
             gone (sprintf ("the table of ids up to %d", n)));
    assert ({q.Count, has(q, [1 5 n]), key(q, [5 n])},
            {n, true(1, 3), [-5 -n]});
    [id, k] = pop (q);
    assert ([id, k], [n, -n]);
  unwind_protect_cleanup
    cap (Inf);
  end_unwind_protect
  [a, b] = contents (q);
  assert ({a, b}, {(1:n-1)', -(1:n-1)'});
  update (q, 2^30, -Inf);
  assert (peek (q), 2^30);
endif
printf ("out_of_memory (%s): every growth and result judged\n", flavour);
