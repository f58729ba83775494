## The lifetime of the storage of a queue class in the real Octave, with
## one flavour's backend: released with the last handle, by every way a
## variable goes; released with the backend when Octave unloads it; what
## queues made before an unload, and saved ones, do afterwards, by name and
## by method syntax.
## Usage: octave-cli --no-history -q queue_lifetime.m CLASS FLAVOUR DIR
## CLASS is pairqueue or idqueue; tests/CLASS/ holds CLASS_subclass.m.
## Both classes are made of the same arrays, CLASS ([3 1 2], [30 10 20]):
## keys and values, or ids and keys, whose first pop is (1, 10) either way.
## Exits non-zero on the first claim that does not hold (lifetime_claim.m).
args = argv ();
if (numel (args) != 3 || ! any (strcmp (args{1}, {"pairqueue", "idqueue"}))
    || ! any (strcmp (args{2}, {"oct", "mex"})))
  error ("usage: queue_lifetime.m pairqueue|idqueue oct|mex DIR");
endif
[cls, flavour] = deal (args{1:2});
backend = [cls "_backend"];
make = @(varargin) feval (cls, varargin{:});
addpath (canonicalize_file_name (args{3}));
here = fileparts (mfilename ("fullpath"));
addpath (here);
addpath (fullfile (fileparts (here), cls));
no_storage = ['^' cls ': the queue has no storage \(it was deleted, or its backend was unloaded\)\.$'];
## A pair that goes first: key 0 (value 0), or id 4 with key 0.
if (strcmp (cls, "pairqueue"))
  add_first = @(q) push (q, 0, 0);
  first = 0;
else
  add_first = @(q) update (q, 4, 0);
  first = 4;
endif

printf ("%s %s backend: %s\n", cls, flavour, which (backend));
lifetime_claim (cls, "live", 0, "at the start");

## One store per process: the backend and every method file serve the same
## queues, from the flavour's one library.
q = make ([3 1 2], [30 10 20]);
add_first (q);
assert ({peek(q), isempty(q), q.Count}, {first, false, 4});
[a, b] = pop (q);
assert ({a, b, q.Count}, {first, 0, 3});
if (exist ("/proc/self/maps", "file"))
  maps = regexp (fileread ("/proc/self/maps"),
                 ['\S*libpairheap-queues-' flavour '-[^/\s]*\.so'], "match");
  assert (numel (unique (maps)) == 1,
          "the flavour's library mapped from %d files", numel (unique (maps)));
  printf ("  %-58s %s\n", "the backend and the methods share", unique (maps){1});
endif
clear q
lifetime_claim (cls, "live", 0, "that queue cleared");

## The class is sealed: a subclass is refused before any storage is made.
lifetime_claim (cls, "refused", @() feval ([cls "_subclass"], [3 1 2], [30 10 20]),
                ["cannot inherit from '" cls "'"], ["a subclass of " cls]);
lifetime_claim (cls, "live", 0, "after the subclass was refused");

## The last handle going releases the storage, however it goes.
q = make ([3 1 2], [30 10 20]);
w = q;
lifetime_claim (cls, "live", 1, "a queue and a second handle to it");
clear q
lifetime_claim (cls, "live", 1, "clear q, w still held");
clear w
lifetime_claim (cls, "live", 0, "clear w, the last handle");
q = make (1:3, 1:3);
q = make ();
lifetime_claim (cls, "live", 1, "q overwritten by a new queue");
q = 5;
lifetime_claim (cls, "live", 0, "q overwritten by a number");
lifetime_claim (cls, "in a function");
lifetime_claim (cls, "live", 0, "the function returned");
s = struct ("q", make (1, 1));
c = {make(1, 1), make(2, 2)};
lifetime_claim (cls, "live", 3, "queues in a struct and a cell");
s.q = [];
c(1) = [];
lifetime_claim (cls, "live", 1, "the struct field and a cell element replaced");
clear c
q = make (1:5, 1:5);
r = copy (q);
lifetime_claim (cls, "live", 2, "a queue and its copy");
delete (q);
lifetime_claim (cls, "live", 1, "delete (q)");
lifetime_claim (cls, "refused", @() pop (q), no_storage, "pop of the deleted queue");
clear q r
lifetime_claim (cls, "live", 0, "clear q r");
if (strcmp (cls, "idqueue"))
  ## The table of positions, 4 bytes per id up to the largest held, stays
  ## with the queue while it lives, and goes with it.
  q = make (100000, 1);
  [~, bytes] = feval (backend, "live");
  assert (bytes >= 4 * 100001, "a queue of id 100000 holds %d bytes", bytes);
  remove (q, 100000);
  update (q, 10, 1);
  [~, kept] = feval (backend, "live");
  assert (kept >= 4 * 100001, "%d bytes kept of %d", kept, bytes);
  printf ("  %-58s %d bytes, %d kept\n", "a queue of id 100000", bytes, kept);
  clear q
  lifetime_claim (cls, "live", 0, "that queue cleared");
endif

## The queues live in the flavour's library, which the class's method files
## hold as well as the backend: unloading the backend alone loses none.
q = make ([3 1 2], [30 10 20]);
w = make (1, 1);
assert (peek (q), 1);
clear (backend);
lifetime_claim (cls, "live", 2, ["clear " backend ", a method file still loaded"]);
assert ({q.Count, pop(q), pop(w)}, {3, 1, 1});
add_first (q);
assert (peek (q), first);
clear q w
lifetime_claim (cls, "live", 0, "those queues cleared");

## Nor does unloading every plug-in: the library stays, and so does the
## class's definition, so that every method of a queue made before is found
## by name, as before (an empty queue is empty, never the built-in answer).
q = make ([3 1 2], [30 10 20]);
e = make ();
clear functions
lifetime_claim (cls, "live", 2, "clear functions");
assert ({isempty(e), isempty(q), q.Count}, {true, false, 3});
[a, b] = pop (q);
assert ([a, b], [1, 10]);
[a, b] = contents (q);
assert ({a, b}, {[2; 3], [20; 30]});
r = copy (q);
s = saveobj (q);
assert (r.Count, 2);
printf ("  %-58s %s\n", "by name on queues made before clear functions",
        "isempty, pop, contents, copy, saveobj");
if (strcmp (cls, "idqueue"))
  update (q, 7, 70);
  decrease (q, 7, 5);
  assert ({has(q, [2 7 9]), key(q, [3 7]), remove(q, [7 7])},
          {logical([1 1 0]), [30 5], logical([1 0])});
  assert ({s.Ids, s.Keys}, {[2; 3], [20; 30]});
  printf ("  %-58s %s\n", "", "update, decrease, has, key, remove");
else
  assert (s.Keys, [2; 3]);
endif
lifetime_claim (cls, "live", 3, "and a copy");
clear q e r s
lifetime_claim (cls, "live", 0, "those queues cleared");
q = make ([3 1 2], [30 10 20]);
clear functions
assert (pop (q), 1);
r = make (5, 50);
assert ({pop(q), pop(r)}, {2, 5});
printf ("  %-58s %s\n", "pop (q) once a new queue was made", "2");
clear q r
lifetime_claim (cls, "live", 0, "those queues cleared");
## By method syntax, which needs no new queue.
q = make ([3 1 2], [30 10 20]);
clear functions
[a, b] = q.pop ();
assert ({a, b, q.peek(), q.isempty()}, {1, 10, 2, false});
if (strcmp (cls, "idqueue"))
  q.update (2, 50);
  q.decrease (3, 1);
  assert ({q.has(2), q.key([2 3]), q.remove(2)}, {true, [50 1], true});
  [a, b] = q.contents ();
  assert ({a, b}, {3, 1});
else
  q.push (0, 0);
  assert ({q.pop(), q.Count}, {0, 2});
endif
printf ("  %-58s %s\n", "by method syntax after clear functions", "the same");
clear q
lifetime_claim (cls, "live", 0, "that queue cleared");

## delete of an array of queues releases each.
q = make (1, 1);
w = make (2, 2);
c = q;
c(2) = w;
lifetime_claim (cls, "live", 2, "two queues in an array");
delete (c);
lifetime_claim (cls, "live", 0, "delete of the array");
lifetime_claim (cls, "refused", @() pop (w), no_storage, "pop of a queue of the deleted array");
clear q w c

## Nor does the folder leaving the path and coming back, whose plug-ins
## Octave then loads anew.
q = make ([3 1 2], [30 10 20]);
folder = canonicalize_file_name (args{3});
rmpath (folder);
clear functions
addpath (folder);
r = make ();
[a, b] = pop (q);
assert ([a, b], [1, 10]);
printf ("  %-58s %g %g\n", "pop (q) after rmpath, clear functions, addpath", a, b);
[a, b] = q.peek ();
assert ([a, b], [2, 20]);
clear q r
lifetime_claim (cls, "live", 0, "those queues cleared");

## A change to the other flavour's folder: a queue made before stays in
## its own flavour's library.  Calls by name reach the other flavour's
## class, which holds nothing of it: they refuse it as a queue without
## storage, and delete (q) releases nothing.  In method syntax the queue's
## own class serves: the compiled methods it had loaded before the change
## reach its pairs, and q.delete () releases them; the others, and the
## m-code over the backend the path gives (Count, disp), refuse it.  Its
## last handle releases it wherever the path is.
other = fullfile (fileparts (folder), {"mex", "oct"}{strcmp (flavour, {"oct", "mex"})});
if (exist (fullfile (other, ["@" cls]), "dir"))
  change_to = @(from, to) {rmpath(from), clear("functions"), addpath(to)};
  ## A definition of the class that has loaded no method yet.
  change_to (folder, folder);
  q = make ([3 1 2], [30 10 20]);
  w = q;
  d = make (1:1000, 1:1000);
  pop (d);
  lifetime_claim (cls, "live", 2, ["two queues of the " flavour " flavour"]);
  change_to (folder, other);
  r = make (5, 50);
  lifetime_claim (cls, "live", 1, "the other flavour's, after the change");
  [a, b] = q.pop ();
  assert ([a, b], [1, 10]);
  printf ("  %-58s %g %g\n", "q.pop (), loaded before the change", a, b);
  lifetime_claim (cls, "refused", @() q.peek (), no_storage, "q.peek (), loaded after the change");
  lifetime_claim (cls, "refused", @() pop (q), no_storage, "pop (q) by name");
  lifetime_claim (cls, "refused", @() q.Count, no_storage, "q.Count");
  assert (! isempty (strfind (evalc ("disp (q)"), "without storage")));
  delete (q);
  clear d
  change_to (other, folder);
  lifetime_claim (cls, "live", 1, "back: d gone with its last handle, q kept by delete (q)");
  assert (w.pop (), 2);
  change_to (folder, other);
  w.delete ();
  clear q w r
  lifetime_claim (cls, "live", 0, "the other flavour's, r cleared");
  change_to (other, folder);
  lifetime_claim (cls, "live", 0, "back: w.delete () released it over there");
else
  printf ("  %-58s skipped: no %s\n", "a change of flavour", fullfile (other, ["@" cls]));
endif

## Octave saves no queue: before Octave 11 the default format refuses
## it; Octave 11 warns and saves it as a struct, as -v7 does everywhere; a
## struct has no methods.  (An empty message makes assert pass: each one
## here has text of its own.)
q = make ([3 1 2], [30 10 20]);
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
  lifetime_claim (cls, "refused", @() pop (saved.q), "^'pop' undefined",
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
lifetime_claim (cls, "refused", @() pop (saved.q), "^'pop' undefined", "pop of what was loaded");
assert (q.Count, 3);

if (strcmp (flavour, "mex"))
  ## Octave has no `clear mex`: it clears a variable of that name.
  clear mex
  lifetime_claim (cls, "live", 1, "clear mex");
endif

x = make (1:3, 1:3);
clear all
## Every variable is gone, the class's name with them; argv () is not.
lifetime_claim (argv (){1}, "live", 0, "clear all");
q = feval (argv (){1}, 2, 20);
lifetime_claim (argv (){1}, "live", 1, "a queue after clear all");
printf ("lifetime: all claims hold\n");
