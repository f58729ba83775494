## The resident size stays flat over many calls of a queue class with
## range arguments (1:50), which Octave's MEX host hands over as arrays made
## on demand, and with large arguments: constructions, and each method
## that takes arrays; in the MEX flavour the commands too.  Not in a
## sanitized build, whose allocator keeps what is freed for a while.
## Usage: octave-cli --no-history -q queue_resident.m CLASS FLAVOUR DIR
## CLASS is pairqueue or idqueue.
args = argv ();
if (numel (args) != 3 || ! any (strcmp (args{1}, {"pairqueue", "idqueue"}))
    || ! any (strcmp (args{2}, {"oct", "mex"})))
  error ("usage: queue_resident.m pairqueue|idqueue oct|mex DIR");
endif
[cls, flavour, dir] = deal (args{:});
addpath (canonicalize_file_name (dir));
if (! isempty (strfind (getenv ("LD_PRELOAD"), "asan")))
  printf ("resident: not measured under the address sanitizer\n");
  exit (0);
endif

function mb = resident ()
  status = fileread ("/proc/self/status");
  mb = str2double (regexp (status, 'VmRSS:\s*(\d+)', "tokens", "once"){1}) / 1024;
endfunction
## At most `most` MB more than `before` (1 MB by default).
function grown (what, before, most = 1)
  mb = resident () - before;
  printf ("  %-58s %+.2f MB\n", what, mb);
  assert (mb < most, "resident: %s grew by %.2f MB", what, mb);
endfunction

x = rand (1, 50);
for i = 1:2000               # Octave's own first allocations
  q = feval (cls, 1:50, x);
endfor
before = resident ();
for i = 1:50000
  q = feval (cls, 1:50, x);
endfor
grown ("5*10^4 constructions with a range", before);
q = feval (cls);
if (strcmp (cls, "pairqueue"))
  before = resident ();
  for i = 1:20000
    push (q, 1:50, 2:2:100);
    pop (q, 50);
  endfor
  grown ("2*10^4 pushes and pops of ranges", before);
else
  before = resident ();
  for i = 1:20000
    update (q, 1:50, 2:2:100);
    decrease (q, 50:-1:1, 1:50);
    has (q, 1:60);
    key (q, 1:50);
    remove (q, 1:25);
    pop (q, 25);
  endfor
  grown ("2*10^4 of each method on ranges", before);
  ## Arguments of 10^5 ids: each call takes scratch of 1.6 MB beyond what a
  ## queue keeps, and gives it back.  The allocator settles in the first
  ## rounds (its threshold for blocks of their own rises with them); both
  ## sizes are taken with the results of a round alive.  Where it places a
  ## block of an argument's size may still differ by a block or two; a
  ## block kept per call would be hundreds of MB.
  ids = randperm (2e5, 1e5);
  keys = rand (1, 1e5);
  for rounds = [50, 300]
    before = resident ();
    for i = 1:rounds
      update (q, ids, keys);
      decrease (q, ids, keys - 1);
      has (q, ids);
      key (q, ids);
      [a, b] = contents (q);
      r = copy (q);
      remove (q, ids(1:2:end));
      pop (q, q.Count);
    endfor
  endfor
  grown ("300 of each method on 10^5 ids", before, 8);
  clear a b r q

  ## The table by id holds what the ids reached: sparse ids cost a page or
  ## two each, a growth copies nothing of the table, and a queue whose ids
  ## move on (a simulation numbering its events) gives back the pages no
  ## id holds any more.  (Where the system cannot map the table, a growth
  ## copies it: these rows hold on Linux, which these tests read.)
  spread = {"ids 2^26 and 2^26 + 1", [2^26, 2^26 + 1], 1;
            "6 ids from 10^3 to 2*10^8", [1e3 1e5 1e7 5e7 1e8 2e8], 10};
  for row = spread'
    [what, ids, most] = deal (row{:});
    before = resident ();
    q = feval (cls);
    for id = ids
      update (q, id, 1);
    endfor
    assert (q.Count, numel (ids));
    grown (what, before, most);
    clear q
  endfor
  before = resident ();
  q = feval (cls, 1:1000, rand (1, 1000));
  for first = 1001:1000:2e6
    pop (q, 1000);
    update (q, first:first + 999, rand (1, 1000));
  endfor
  assert ({q.Count, min(contents (q))}, {1000, 1999001});
  grown ("2*10^6 ids, 10^3 at a time", before, 4);
  clear q
endif
if (strcmp (flavour, "mex"))
  before = resident ();
  for i = 1:100000
    heapify (1:1, 1:1);      # ranges arrive as copies: nothing changes
    n = popmin (1:1, [5] + 0, [6] + 0);
    n = heappush (0, zeros (2, 1), zeros (2, 1), 1:1, 2:2);
  endfor
  grown ("10^5 calls of the MEX commands with ranges", before);
endif
printf ("resident: flat\n");
