## The Octave package as a user meets it: pkg install of the tarball, pkg
## load, the commands and their help, the help found by help pairheap,
## lookfor and each method's help, the class folder with its compiled
## methods, pkg unload and load again, pkg test, pkg uninstall; then a copy
## whose source does not compile, which must not install.  Each .oct file
## exports its entry points alone (tests/plugin_exports.cmake, run with
## CMAKE and NM).
## Usage: octave-cli --no-history -q package_test.m TARBALL VERSION CMAKE NM
## Everything happens under a fresh temporary folder: the package prefix,
## the local and global package lists, and the log that pkg test writes, so
## no package list of the user's or the system's is read or written.
args = argv ();
if (numel (args) != 4)
  error ("usage: package_test.m TARBALL VERSION CMAKE NM");
endif
tarball = make_absolute_filename (args{1});
[version, cmake, nm] = deal (args{2:4});
assert (exist (tarball, "file") == 2, "no tarball %s", tarball);

tmp = tempname ();
mkdir (tmp);
cd (tmp);
pkg ("prefix", fullfile (tmp, "prefix"), fullfile (tmp, "prefix-arch"));
pkg ("local_list", fullfile (tmp, "local_list"));
pkg ("global_list", fullfile (tmp, "global_list"));
assert (strncmp (pkg ("local_list"), tmp, numel (tmp)));
assert (strncmp (pkg ("global_list"), tmp, numel (tmp)));
assert (isempty (pkg ("list")), "a package list that should be empty is not");

## -local: as root pkg would otherwise install globally.
pkg ("install", "-local", tarball);
list = pkg ("list");
assert (numel (list), 1);
assert ({list{1}.name, list{1}.version}, {"pairheap", version});
archdir = list{1}.archprefix;

pkg load pairheap
addpath (fileparts (mfilename ("fullpath")));
commands = manifest_entries ("command", "oct_command");
classes = manifest_entries ("class");
for cmd = commands
  where = which (cmd{1});
  assert (strncmp (where, archdir, numel (archdir)),
          "%s comes from %s, not from the package", cmd{1}, where);
endfor
check_command_help (fileparts (which ("heapify")));
check_found_help ();

[x, y] = heapify ([5;3;1;4], [1;2;3;4]);
assert ({x, y}, {[1;3;5;4], [3;2;1;4]});
n = numel (x);
got = zeros (4, 3);
for k = 1:4
  [n, got(k,2), got(k,3), x, y] = popmin (n, x, y);
  got(k,1) = n;
endfor
assert (got, [3 1 3; 2 3 2; 1 4 4; 0 5 1]);
assert ({x, y}, {[5;4;3;1], [1;4;2;3]});
for k = 1:4
  [n, x, y] = heappush (n, x, y, [5 3 1 4](k), k);
endfor
assert ({n, x, y}, {4, [1;4;3;5], [3;4;2;1]});
[B, I] = mink ([4 NaN 1 3 1], 2);
assert ({B, I}, {[1 1], [3 5]});
[B, I] = maxk ([4 NaN 1 4 3], 2);
assert ({B, I}, {[4 4], [1 4]});

## The class folders: each class from inst/@CLASS/ with the helpers in
## private/, its compiled methods in the arch folder's @CLASS/, the backends
## and the library of the queues at the arch folder's root.
compiled = struct ("pairqueue", {{"isempty.oct", "peek.oct", "pop.oct", "push.oct"}},
                   "idqueue", {{"decrease.oct", "has.oct", "isempty.oct", ...
                                "key.oct", "peek.oct", "pop.oct", "remove.oct", ...
                                "update.oct"}});
## The classes share their helpers: one set, in each private/.
helpers = sort (cellstr (ls (fullfile (list{1}.dir, "@pairqueue", "private"))))';
assert (any (strcmp (helpers, "arranged.m")));
library = ["libpairheap-queues-oct-" version "-pkg.so"];
for c = fieldnames (compiled)'
  class = c{1};
  where = which (class);
  assert (strcmp (where, fullfile (list{1}.dir, ["@" class], [class ".m"])),
          "%s comes from %s, not from the package's class folder", class, where);
  assert (sort (cellstr (ls (fullfile (list{1}.dir, ["@" class], "private"))))',
          helpers);
  where = which ([class "_backend"]);
  assert (strncmp (where, archdir, numel (archdir)) && strcmp (where(end-3:end), ".oct"),
          "%s_backend comes from %s, not from the package", class, where);
  octdir = fileparts (where);
  classdir = fullfile (octdir, ["@" class]);
  assert (sort (cellstr (ls (classdir)))', compiled.(class));
  for m = compiled.(class)
    assert (! exist (fullfile (octdir, m{1}), "file"),
            "%s is at the arch folder's root, where it is no method", m{1});
    [~, name] = fileparts (m{1});
    assert (isempty (dir (fullfile (list{1}.dir, ["@" class], [name ".*"]))),
            "the package has a %s beside the class", name);
  endfor
endfor
assert (isfile (fullfile (octdir, library)), "no %s in %s", library, octdir);
## Its own SONAME, so that the loader never takes it for another build's.
[status, text] = system (sprintf ("readelf -d '%s'", fullfile (octdir, library)));
assert (status, 0);
assert (! isempty (strfind (text, ["Library soname: [" library "]"])),
        "%s names another SONAME:\n%s", library, text);
## And symbols of its own: Octave opens plug-ins RTLD_GLOBAL, so the same
## symbol in another build's library, loaded first, would serve instead.
[status, text] = system (sprintf ("nm -D --defined-only '%s'",
                                  fullfile (octdir, library)));
assert (status, 0);
assert (! isempty (strfind (text, "shared_registry")),
        "%s exports no registry:\n%s", library, text);
assert (! isempty (regexp (text, '\s_ZN6queues3pkg', "once"))
        && isempty (regexp (text, '\s_ZN6queues5plain', "once")),
        "%s exports the queue code under another namespace than the package's:\n%s",
        library, text);
tests = fullfile (fileparts (mfilename ("fullpath")), "..");
[status, text] = system (sprintf (['"%s" -DNM="%s" "-DFOLDERS=%s" ' ...
                                   '"-DQUEUES=%s" -P "%s"'],
                                  cmake, nm, octdir,
                                  fullfile (tests, "..", "queues"),
                                  fullfile (tests, "plugin_exports.cmake")));
assert (status == 0, "plugin_exports: %s", text);
q = pairqueue ([5 3 1 4], [1 2 3 4]);
push (q, 2, 5);
[key, value] = pop (q);
[keys, values] = pop (q, 2);
assert ({key, value, keys, values, q.Count}, {1, 3, [2; 3], [5; 2], 2});
[key, value] = peek (q);
assert ({isempty(q), key, value, q.Count}, {false, 4, 4, 2});
assert (any (strcmp (methods (q), "pop")));
## Only the compiled methods count the results asked for, in these words.
function refused (code, expected)
  try
    evalin ("caller", code);
  catch err
    assert (err.message, expected);
    return;
  end_try_catch
  error ("%s was not refused", code);
endfunction
refused ("[a, b, c] = pop (q);", "pairqueue: pop gives at most 2 results, not 3.");
refused ("[a, b, c] = q.pop ();", "pairqueue: pop gives at most 2 results, not 3.");
refused ("[a, b, c] = peek (q);", "pairqueue: peek gives at most 2 results, not 3.");
refused ("[a, b] = isempty (q);", "pairqueue: isempty gives at most 1 result, not 2.");
refused ("a = push (q, 1, 1);", "pairqueue: push gives no result.");
## The backend and every method serve one registry, from the package's
## library, loaded once.
if (isfile ("/proc/self/maps"))
  maps = unique (regexp (fileread ("/proc/self/maps"), '/\S*libpairheap\S*',
                         "match"));
  assert (maps, {fullfile(octdir, library)});
endif
assert (! isempty (strfind (evalc ("help pairqueue"),
                            "A priority queue of (key, value) pairs")));
assert (! isempty (strfind (evalc ("help pairqueue.pop"),
                            "Takes the first pair out of the queue")));

## pkg unload takes the class and the commands off the path; pkg load gives
## them back, and the queues made before live on in the library.  Until
## then, no call of the class on a queue made before gives the built-in's
## answer in its stead: a method Octave loaded before still works, the
## others fail with Octave's own error.
e = pairqueue ();
assert (isempty (e));
iq = idqueue ([7 3 9], [2.5 1 4]);
decrease (iq, 9, 0.5);
pkg unload pairheap
assert (! exist ("pairqueue") && ! exist ("pairqueue_backend")
        && ! exist ("heapify"), "pkg unload left the package on the path");
assert (isempty (e) && ! isempty (q) && ! q.isempty ());
msg = "";
try
  q.Count;
catch err
  msg = err.message;
end_try_catch
assert (! isempty (strfind (msg, "'pairqueue_backend' undefined")),
        "q.Count after pkg unload gave '%s'", msg);
printf ("after pkg unload: isempty (q) by name, q.Count: %s\n", msg);
pkg load pairheap
assert (isempty (e));
clear e
assert (which ("pairqueue"), fullfile (list{1}.dir, "@pairqueue", "pairqueue.m"));
assert (q.Count, 2);
[key, value] = pop (q);
assert ({key, value, q.Count}, {4, 4, 1});
r = pairqueue (7, 70);
refused ("[a, b, c] = pop (r);", "pairqueue: pop gives at most 2 results, not 3.");
[key, value] = pop (r);
assert ({key, value, r.Count, isempty(r)}, {7, 70, 0, true});
[key, value] = q.pop ();
assert ({key, value, q.Count}, {5, 1, 0});
clear q r
## The idqueue made before keeps its ids and keys, by name and by method
## syntax, in the same library.
[ids, keys] = contents (iq);
assert ({ids, keys}, {[3; 7; 9], [1; 2.5; 0.5]});
update (iq, 3, 8);
## (key is a variable here: the method by its syntax.)
assert ({has(iq, [3 4]), iq.key([3 7])}, {[true false], [8 2.5]});
refused ("[a, b, c] = pop (iq);", "idqueue: pop gives at most 2 results, not 3.");
[id, key] = pop (iq);
assert ([id, key], [9, 0.5]);
[id, key] = iq.pop ();
assert ({id, key, iq.Count, remove(iq, [3 3])}, {7, 2.5, 1, [true false]});
assert (isempty (iq));
clear iq id key

## pkg test reports through its printed summary only; the extracted %!
## blocks of every source must run, every one passing.
report = evalc ("pkg test pairheap");
printf ("%s", report);
total = 0;
for src = [strcat(commands, ".cc-tst"), strcat(classes, "_backend.cc-tst"), ...
           strcat(classes, ".m")]
  m = regexp (report, [regexptranslate("escape", src{1}) '\s*\.*\s+pass\s+(\d+)/(\d+)'],
              "tokens", "once");
  assert (! isempty (m), "pkg test ran no tests of %s", src{1});
  [p, t] = deal (str2double (m{1}), str2double (m{2}));
  assert (p == t && t > 0, "%s: %d of %d tests passed", src{1}, p, t);
  total += t;
endfor
summary = report(strfind (report, "Summary:")(end):end);
pass = str2double (regexp (summary, 'PASS\s+(\d+)', "tokens", "once"){1});
fail = str2double (regexp (summary, 'FAIL\s+(\d+)', "tokens", "once"){1});
assert ([pass, fail], [total, 0]);

pkg unload pairheap
pkg ("uninstall", "-local", "pairheap");
assert (isempty (pkg ("list")));
assert (! exist ("heapify"), "heapify is still reachable after uninstall");
assert (! exist ("pairqueue"), "pairqueue is still reachable after uninstall");
assert (! isfolder (list{1}.dir) && ! isfolder (archdir));

## A package whose build fails must not install.
broken = fullfile (tmp, "broken");
mkdir (broken);
untar (tarball, broken);
top = fullfile (broken, ["pairheap-" version]);
fid = fopen (fullfile (top, "src", "popmin.cc"), "a");
fputs (fid, "\nthis line is not C++;\n");
fclose (fid);
broken_tar = fullfile (tmp, ["pairheap-" version ".tar"]);
tar (broken_tar, ["pairheap-" version], broken);
gzip (broken_tar);
refused = false;
try
  evalc ('pkg ("install", "-local", [broken_tar ".gz"])');
catch err
  refused = true;
  printf ("broken package refused: %s\n", err.message);
end_try_catch
assert (refused, "a package that does not compile was installed");
assert (isempty (pkg ("list")));
assert (! exist ("heapify") && ! exist ("popmin") && ! exist ("heappush"));
assert (isempty (dir (fullfile (tmp, "prefix*", "pairheap*"))));

cd (tempdir ());
confirm_recursive_rmdir (false, "local");
rmdir (tmp, "s");
printf ("package: install, load, help, commands, the class and its compiled methods, unload and load, pkg test (%d), uninstall, broken build refused\n",
        total);
