## build_mex in Octave, as a user runs it: the plug-ins and their help files
## land in the named folder; the in-place examples of the help files run
## there and give what their comments say, and so do the gateways' %! tests;
## help shows the help files, and the class files carry their help in
## MATLAB's format.  The checkout and the output folders have spaces in
## their names, and the sources are on the path by a relative entry, as
## after addpath ("mex") in the checkout.  Each plug-in exports its entry
## alone, each backend its own class's code alone (tests/plugin_exports.cmake,
## run with CMAKE and NM).
## Usage: octave-cli --no-history -q build_mex_test.m PROJECT_ROOT VERSION
##        CMAKE NM
args = argv ();
if (numel (args) != 4)
  error ("usage: build_mex_test.m PROJECT_ROOT VERSION CMAKE NM");
endif
[root, version, cmake, nm] = deal (make_absolute_filename (args{1}),
                                   args{2:4});
addpath (fileparts (mfilename ("fullpath")));
## The plug-ins build_mex makes: the commands, and the backend of each
## class.
commands = manifest_entries ("command");
plugins = [commands, strcat(manifest_entries ("class"), "_backend")];

## The folders build_mex takes its sources from and the list of them,
## copied as a checkout.
function copy_sources (root, checkout)
  mkdir (checkout);
  for f = {"core", "jump", "mex", "queues", "manifest.txt"}
    copyfile (fullfile (root, f{1}), fullfile (checkout, f{1}));
  endfor
endfunction

out = tempname ();
checkout = fullfile (out, "First Last", "pair heap");
copy_sources (root, checkout);
cd (checkout);
addpath ("mex");
mine = fullfile (checkout, "mex", "build_mex.m");

## Into the default folder of the checkout, and into a relative folder with
## spaces; the current folder and the relative path entry stay as they were.
d = build_mex ();
assert (d, fullfile (checkout, "build", "mex-plugins"));
## The class file an earlier build_mex left beside the plug-ins goes.
mkdir (fullfile (checkout, "out dir", "plug ins"));
copyfile (fullfile (root, "queues", "@pairqueue", "pairqueue.m"),
          fullfile (checkout, "out dir", "plug ins"));
d = build_mex (fullfile ("out dir", "plug ins"));
assert (d, fullfile (checkout, "out dir", "plug ins"));
assert ({pwd(), which("build_mex")}, {checkout, mine});
assert (sort (cellstr (ls (d)))',
        {"@idqueue", "@pairqueue", "Contents.m", "heapify.m", "heapify.mex", ...
         "heappush.m", "heappush.mex", "idqueue_backend.mex", ...
         "pairqueue_backend.mex", "popmin.m", "popmin.mex"});
assert (sort (cellstr (ls (fullfile (d, "@pairqueue"))))',
        {"isempty.m", "pairqueue.m", "peek.m", "pop.m", "private", "push.m"});
assert (sort (cellstr (ls (fullfile (d, "@idqueue"))))',
        {"decrease.m", "has.m", "idqueue.m", "isempty.m", "key.m", "peek.m", ...
         "pop.m", "private", "remove.m", "update.m"});
[status, text] = system (sprintf ('"%s" -DNM="%s" "-DFOLDERS=%s" -DQUEUES="%s" -P "%s"',
                                   cmake, nm, d, fullfile (root, "queues"),
                                   fullfile (root, "tests",
                                             "plugin_exports.cmake")));
assert (status == 0, "plugin_exports: %s", text);
helpers = sort (cellstr (ls (fullfile (root, "queues", "private"))))';
for c = {"@pairqueue", "@idqueue"}
  assert (sort (cellstr (ls (fullfile (d, c{1}, "private"))))', helpers);
endfor
## The class files carry their help as MATLAB shows it.
check_matlab_help (d, root);

## A build that fails leaves the folder, the path and no object behind.
bad = fullfile (checkout, "bad src");
copy_sources (checkout, bad);
fid = fopen (fullfile (bad, "mex", "mex_popmin.cc"), "a");
fputs (fid, "#error broken on purpose\n");
fclose (fid);
addpath (fullfile (bad, "mex"));
badmine = fullfile (bad, "mex", "build_mex.m");
assert (which ("build_mex"), badmine);
fail ("build_mex ('bad out')", "build");
assert ({pwd(), which("build_mex")}, {checkout, badmine});
assert (isempty (dir (fullfile (checkout, "bad out", "*.o"))));
rmpath (fullfile (bad, "mex"));
assert (which ("build_mex"), mine);

rmpath ("mex");
addpath (d);
for cmd = commands
  assert (which (cmd{1}), fullfile (d, [cmd{1} ".mex"]));
endfor

## The examples of the help files, run as written, and checked against what
## their comments claim.
function run_example (file)
  text = fileread (file);
  block = regexp (text, '%   Example:[^\n]*\n(.*?)\n%\s*\n%   See also',
                  "tokens", "once"){1};
  code = regexprep (block, '(^|\n)%', "$1");
  evalin ("base", code);
endfunction

run_example (fullfile (d, "heapify.m"));
assert ({x, y, n, key, value}, {[3;4;5;1], [2;4;1;3], 3, 1, 3});
clear x y n key value
run_example (fullfile (d, "popmin.m"));
assert ({x, y, n, key, value}, {[5;4;3;1], [1;4;2;3], 0, 5, 1});
clear x y n key value
run_example (fullfile (d, "heappush.m"));
assert ({x, y, n, key, value}, {[5;4;3;1], [1;4;2;3], 0, 5, 1});

## In place: the caller's fresh arrays change, a result-free popmin still
## rearranges, and a refused call changes nothing.
x = [2;9;4;1;7] + 0;  y = [20;90;40;10;70] + 0;
heapify (x, y);
assert ({x, y}, {[1;2;4;9;7], [10;20;40;90;70]});
popmin (5, x, y);
assert ({x(5), y(5)}, {1, 10});
before = {x + 0, y + 0};
fail ("popmin (6, x, y)", "n is longer than size\\(x,1\\)\\.");
fail ("heapify (x, [1;2])", "Expected 'y' to be a dense 5x1 matrix");
assert ({x, y}, before);

## The gateways' own %! blocks, against the plug-ins build_mex made, with
## the helpers they call.
helpers = fullfile (root, "tests", "octave", "helpers");
addpath (helpers);
for src = strcat ("mex_", commands, ".cc")
  [p, t] = test (fullfile (root, "mex", src{1}), "quiet", stdout);
  assert (p == t && t > 0, "%s: %d of %d tests passed", src{1}, p, t);
  printf ("%s against build_mex's plug-ins: %d passed, %d failed\n", src{1},
          p, t - p);
endfor
rmpath (helpers);

## The pairqueue class folder beside the plug-ins, its methods m-files over
## build_mex's backend; the class's own %! blocks against them.
for f = {"pairqueue_backend.mex", fullfile("@pairqueue", "pairqueue.m")}
  assert (isfile (fullfile (d, f{1})), "build_mex made no %s", f{1});
endfor
assert (which ("pairqueue_backend"), fullfile (d, "pairqueue_backend.mex"));
assert (which ("pairqueue"), fullfile (d, "@pairqueue", "pairqueue.m"));
q = pairqueue ([5 3 1 4], [1 2 3 4]);
push (q, 2, 5);
[keys, values] = pop (q, 3);
assert ({keys, values, q.Count}, {[1; 2; 3], [3; 5; 2], 2});
## The methods' m-files pass on the results asked, which the backend
## judges before anything changes.
refusals = {"[a, b, c] = pop (q);", "pairqueue: pop gives at most 2 results, not 3.";
            "[a, b, c] = peek (q);", "pairqueue: peek gives at most 2 results, not 3.";
            "a = push (q, 1, 1);", "pairqueue: push gives no result.";
            "[a, b] = isempty (q);", "pairqueue: isempty gives at most 1 result, not 2."};
for k = 1:rows (refusals)
  msg = "";
  try
    eval (refusals{k,1});
  catch err
    msg = err.message;
  end_try_catch
  assert (msg, refusals{k,2});
endfor
assert (q.Count, 2);
clear q
[p, t] = test (fullfile (d, "@pairqueue", "pairqueue.m"), "quiet", stdout);
assert (p == t && t > 0, "pairqueue.m: %d of %d tests passed", p, t);
printf ("pairqueue.m against build_mex's backend: %d passed, %d failed\n", p,
        t - p);
assert (! isempty (strfind (evalc ("help pairqueue"),
                            "A priority queue of (key, value) pairs")));
## The idqueue class likewise, over its own backend.
assert (which ("idqueue"), fullfile (d, "@idqueue", "idqueue.m"));
[p, t] = test (fullfile (d, "@idqueue", "idqueue.m"), "quiet", stdout);
assert (p == t && t > 0, "idqueue.m: %d of %d tests passed", p, t);
printf ("idqueue.m against build_mex's backend: %d passed, %d failed\n", p,
        t - p);
## Each backend self-contained: no library of queues beside it.
for b = {"pairqueue_backend.mex", "idqueue_backend.mex"}
  [status, text] = system (sprintf ("readelf -d '%s'", fullfile (d, b{1})));
  assert (status, 0);
  assert (isempty (strfind (text, "libpairheap")),
          "build_mex's %s needs a library of queues:\n%s", b{1}, text);
endfor

## The help files are the commands' help word for word, as written before
## their shared paragraphs were kept once (mex/help/*.m.in): the SHA-256 of
## each.
written = {"heapify.m", "400a9449cc342333fc16c4552e7973e801b026da44d803831cb30dfb59e28b9b";
           "popmin.m", "d73113115ea6c0dda3efa1b85c922cd92adc892ec4d1476793ad46199c0a4a09";
           "heappush.m", "9dd636eb2749a4297fc79fb935282b47cc45ff8275e6566c8b8a5774e287ff5c"};
for k = 1:rows (written)
  assert (strcmp (hash ("sha256", fileread (fullfile (d, written{k,1}))),
                  written{k,2}),
          "build_mex's %s is not the command's help word for word",
          written{k,1});
endfor
## help shows the help files, and Contents.m names this version.
assert (! isempty (strfind (evalc ("help heapify"), "HEAPIFY(X, Y) rearranges")));
assert (! isempty (strfind (evalc ("help popmin"), "[N, KEY, VALUE] = POPMIN(N, X, Y)")));
assert (! isempty (strfind (evalc ("help heappush"),
                            "N = HEAPPUSH(N, X, Y, KEY, VALUE)")));
assert (! isempty (strfind (fileread (fullfile (d, "Contents.m")),
                            ["% Version " version "\n"])),
        "Contents.m does not name version %s", version);

rmpath (d);
clear (plugins{:});

## mexVersion goes into the plug-ins only where mexext names the 32-bit Mac:
## not here, and with a mexext of that answer ahead of Octave's, into every
## plug-in.
function exports_version (file, expected)
  [status, text] = system (sprintf ("nm -D --defined-only '%s'", file));
  assert (status, 0);
  if (isempty (regexp (text, '\smexVersion\n', "once")) == expected)
    error ("%s: mexVersion exported: %d, expected %d", file, ! expected,
           expected);
  endif
endfunction
for cmd = plugins
  exports_version (fullfile (d, [cmd{1} ".mex"]), false);
endfor
fake = fullfile (out, "mexext-mexmaci");
mkdir (fake);
fid = fopen (fullfile (fake, "mexext.m"), "w");
fputs (fid, "function e = mexext ()\n  e = 'mexmaci';\nendfunction\n");
fclose (fid);
warning ("off", "Octave:shadowed-function", "local");
addpath (fake);
addpath (fullfile (root, "mex"));
mac = build_mex (fullfile (out, "mexmaci"));
rmpath (fullfile (root, "mex"));
rmpath (fake);
for cmd = plugins
  exports_version (fullfile (mac, [cmd{1} ".mex"]), true);
endfor

cd (tempdir ());
confirm_recursive_rmdir (false, "local");
rmdir (out, "s");
printf ("build_mex: heapify.mex, popmin.mex and heappush.mex built, examples and help agree\n");
