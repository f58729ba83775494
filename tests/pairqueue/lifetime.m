## The lifetime of pairqueue storage in the real Octave, with one flavour's
## backend: released with the last handle, by every way a variable goes;
## released with the backend when Octave unloads it; what queues made
## before an unload, and saved ones, do afterwards.
## Usage: octave-cli --no-history -q lifetime.m FLAVOUR DIR
## Exits non-zero on the first claim that does not hold (lifetime_claim.m).
args = argv ();
if (numel (args) != 2 || ! any (strcmp (args{1}, {"oct", "mex"})))
  error ("usage: lifetime.m oct|mex DIR");
endif
flavour = args{1};
addpath (canonicalize_file_name (args{2}));
addpath (fileparts (mfilename ("fullpath")));
no_storage = '^pairqueue: the queue has no storage \(it was saved and loaded, or its backend was unloaded\)\.$';

printf ("%s backend: %s\n", flavour, which ("pairqueue_backend"));
lifetime_claim ("live", 0, "at the start");

## The last handle going releases the storage, however it goes.
q = pairqueue ([3 1 2], [30 10 20]);
w = q;
lifetime_claim ("live", 1, "a queue and a second handle to it");
clear q
lifetime_claim ("live", 1, "clear q, w still held");
clear w
lifetime_claim ("live", 0, "clear w, the last handle");
q = pairqueue (1:3, 1:3);
q = pairqueue ();
lifetime_claim ("live", 1, "q overwritten by a new queue");
q = 5;
lifetime_claim ("live", 0, "q overwritten by a number");
lifetime_claim ("in a function");
lifetime_claim ("live", 0, "the function returned");
s = struct ("q", pairqueue (1, 1));
c = {pairqueue(1, 1), pairqueue(2, 2)};
lifetime_claim ("live", 3, "queues in a struct and a cell");
s.q = [];
c(1) = [];
lifetime_claim ("live", 1, "the struct field and a cell element replaced");
clear c
q = pairqueue (1:5, 1:5);
r = copy (q);
lifetime_claim ("live", 2, "a queue and its copy");
delete (q);
lifetime_claim ("live", 1, "delete (q)");
lifetime_claim ("refused", @() pop (q), no_storage, "pop of the deleted queue");
clear q r
lifetime_claim ("live", 0, "clear q r");

## Unloading the backend releases every queue; queues made before have no
## storage afterwards, and new ones live in the new registry.
q = pairqueue ([3 1 2], [30 10 20]);
w = pairqueue (1, 1);
clear pairqueue_backend
lifetime_claim ("live", 0, "clear pairqueue_backend (reloaded by this call)");
lifetime_claim ("refused", @() q.Count, no_storage, "Count of a queue made before");
lifetime_claim ("refused", @() pop (q), no_storage, "pop of a queue made before");
lifetime_claim ("refused", @() push (q, 1, 2), no_storage, "push onto a queue made before");
n = pairqueue (4, 40);
lifetime_claim ("live", 1, "a new queue");
clear q w
lifetime_claim ("live", 1, "old queues cleared: nothing of the new is released");
assert (pop (n), 4);

q = pairqueue ([3 1 2], [30 10 20]);
clear functions
lifetime_claim ("live", 0, "clear functions");
lifetime_claim ("refused", @() q.Count, no_storage, "Count of a queue made before");
lifetime_claim ("refused", @() q.pop (), no_storage, "q.pop () of a queue made before");
## Octave no longer finds the methods of an object made before, by name.
lifetime_claim ("refused", @() pop (q), "^'pop' undefined", "pop (q) of a queue made before");
clear q n

## Octave saves no pairqueue: before Octave 11 the default format refuses
## it; Octave 11 warns and saves it as a struct, as -v7 does everywhere; a
## struct has no methods.  (An empty message makes assert pass: each one
## here has text of its own.)
q = pairqueue ([3 1 2], [30 10 20]);
file = [tempname() ".mat"];
msg = "";
lastwarn ("");
try
  save ("-text", file, "q");
catch err
  msg = err.message;
end_try_catch
## Before compare_versions, which sets lastwarn itself.
[warned, id] = lastwarn ();
if (compare_versions (OCTAVE_VERSION, "11.0.0", "<"))
  assert (! isempty (strfind (msg, "wrong type argument 'object'")),
          "save of a queue gave '%s'", msg);
  printf ("  %-58s %s\n", "save of a queue", msg);
else
  assert (isempty (msg) && strcmp (id, "Octave:save:classdef:unsupported"),
          "save of a queue gave '%s', warned '%s'", msg, id);
  saved = load (file);
  assert (class (saved.q), "struct");
  printf ("  %-58s %s\n", "save of a queue warns and gives", class (saved.q));
  lifetime_claim ("refused", @() pop (saved.q), "^'pop' undefined",
                  "pop of what the default format saved");
endif
## The file of the -text save: partial in Octave 7, none in 9, whole in 11.
if (exist (file, "file"))
  unlink (file);
endif
warning ("off", "all");
save ("-v7", file, "q");
saved = load (file);
unlink (file);
assert (class (saved.q), "struct");
printf ("  %-58s %s\n", "save -v7 and load give", class (saved.q));
lifetime_claim ("refused", @() pop (saved.q), "^'pop' undefined", "pop of what was loaded");
assert (q.Count, 3);

if (strcmp (flavour, "mex"))
  ## Octave has no `clear mex`: it clears a variable of that name.
  clear mex
  lifetime_claim ("live", 1, "clear mex");
endif

x = pairqueue (1:3, 1:3);
clear all
lifetime_claim ("live", 0, "clear all");
q = pairqueue (2, 20);
lifetime_claim ("live", 1, "a queue after clear all");
printf ("lifetime: all claims hold\n");
