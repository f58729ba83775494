## The resident size stays flat over many calls with range arguments
## (1:50), which Octave's MEX host hands over as arrays made on demand:
## constructions, pushes and pops of the class, and in the MEX flavour the
## commands too.  Not in a sanitized build, whose allocator keeps what is
## freed for a while.
## Usage: octave-cli --no-history -q resident.m FLAVOUR DIR
args = argv ();
if (numel (args) != 2 || ! any (strcmp (args{1}, {"oct", "mex"})))
  error ("usage: resident.m oct|mex DIR");
endif
[flavour, dir] = deal (args{:});
addpath (canonicalize_file_name (dir));
if (! isempty (strfind (getenv ("LD_PRELOAD"), "asan")))
  printf ("resident: not measured under the address sanitizer\n");
  exit (0);
endif

function mb = resident ()
  status = fileread ("/proc/self/status");
  mb = str2double (regexp (status, 'VmRSS:\s*(\d+)', "tokens", "once"){1}) / 1024;
endfunction
function grown (what, before)
  mb = resident () - before;
  printf ("  %-58s %+.2f MB\n", what, mb);
  assert (mb < 1, "resident: %s grew by %.2f MB", what, mb);
endfunction

x = rand (1, 50);
for i = 1:2000               # Octave's own first allocations
  q = pairqueue (x, 1:50);
endfor
before = resident ();
for i = 1:50000
  q = pairqueue (x, 1:50);
endfor
grown ("5*10^4 constructions with a range", before);
q = pairqueue ();
before = resident ();
for i = 1:20000
  push (q, 1:50, 2:2:100);
  pop (q, 50);
endfor
grown ("2*10^4 pushes and pops of ranges", before);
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
