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
no_storage = '^pairqueue: the queue has no storage \(it was deleted, or its backend was unloaded\)\.$';

printf ("%s backend: %s\n", flavour, which ("pairqueue_backend"));
lifetime_claim ("live", 0, "at the start");

## One store per process: the backend and every method file serve the same
## queues, from the flavour's one library.
q = pairqueue ([3 1 2], [30 10 20]);
push (q, 0, 0);
assert ({peek(q), isempty(q), q.Count}, {0, false, 4});
[key, value] = pop (q);
assert ({key, value, q.Count}, {0, 0, 3});
if (exist ("/proc/self/maps", "file"))
  maps = regexp (fileread ("/proc/self/maps"),
                 ['\S*libpairheap-queues-' flavour '-[^/\s]*\.so'], "match");
  assert (numel (unique (maps)) == 1,
          "the flavour's library mapped from %d files", numel (unique (maps)));
  printf ("  %-58s %s\n", "the backend and the methods share", unique (maps){1});
endif
clear q
lifetime_claim ("live", 0, "that queue cleared");

## The class is sealed: a subclass is refused before any storage is made.
lifetime_claim ("refused", @() pairqueue_subclass ([3 1 2], [30 10 20]),
                "cannot inherit from 'pairqueue'", "a subclass of pairqueue");
lifetime_claim ("live", 0, "after the subclass was refused");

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

## The queues live in the flavour's library, which the class's method files
## hold as well as the backend: unloading the backend alone loses none.
q = pairqueue ([3 1 2], [30 10 20]);
w = pairqueue (1, 1);
assert (peek (q), 1);
clear pairqueue_backend
lifetime_claim ("live", 2, "clear pairqueue_backend, a method file still loaded");
assert ({q.Count, pop(q), pop(w)}, {3, 1, 1});
push (q, 0, 0);
assert (peek (q), 0);
clear q w
lifetime_claim ("live", 0, "those queues cleared");

## Nor does unloading every plug-in: the library stays, and so does the
## class's definition, so that every method of a queue made before is found
## by name, as before (an empty queue is empty, never the built-in answer).
q = pairqueue ([3 1 2], [30 10 20]);
e = pairqueue ();
clear functions
lifetime_claim ("live", 2, "clear functions");
assert ({isempty(e), isempty(q), q.Count}, {true, false, 3});
[key, value] = pop (q);
assert ([key, value], [1, 10]);
[keys, values] = contents (q);
assert ({keys, values}, {[2; 3], [20; 30]});
r = copy (q);
s = saveobj (q);
assert ({r.Count, s.Keys}, {2, [2; 3]});
printf ("  %-58s %s\n", "by name on queues made before clear functions",
        "isempty, pop, contents, copy, saveobj");
lifetime_claim ("live", 3, "and a copy");
clear q e r s
lifetime_claim ("live", 0, "those queues cleared");
q = pairqueue ([3 1 2], [30 10 20]);
clear functions
assert (pop (q), 1);
r = pairqueue (5, 50);
assert ({pop(q), pop(r)}, {2, 5});
printf ("  %-58s %s\n", "pop (q) once a new queue was made", "2");
clear q r
lifetime_claim ("live", 0, "those queues cleared");

## delete of an array of queues releases each.
q = pairqueue (1, 1);
w = pairqueue (2, 2);
c = q;
c(2) = w;
lifetime_claim ("live", 2, "two queues in an array");
delete (c);
lifetime_claim ("live", 0, "delete of the array");
lifetime_claim ("refused", @() pop (w), no_storage, "pop of a queue of the deleted array");
clear q w c

## Nor does the folder leaving the path and coming back, whose plug-ins
## Octave then loads anew.
q = pairqueue ([3 1 2], [30 10 20]);
folder = canonicalize_file_name (args{2});
rmpath (folder);
clear functions
addpath (folder);
r = pairqueue ();
[key, value] = pop (q);
assert ([key, value], [1, 10]);
printf ("  %-58s %g %g\n", "pop (q) after rmpath, clear functions, addpath", key,
        value);
clear q r
lifetime_claim ("live", 0, "those queues cleared");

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
