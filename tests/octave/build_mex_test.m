## build_mex in Octave, as a user runs it: the plug-ins and their help files
## land in the named folder; the in-place examples of the help files run
## there and give what their comments say, and so do the gateways' %! tests;
## help shows the help files.
## Usage: octave-cli --no-history -q build_mex_test.m MATLAB_DIR VERSION
args = argv ();
if (numel (args) != 2)
  error ("usage: build_mex_test.m MATLAB_DIR VERSION");
endif
[srcdir, version] = deal (make_absolute_filename (args{1}), args{2});

out = tempname ();
addpath (srcdir);
d = build_mex (fullfile (out, "plug-ins"));
rmpath (srcdir);
assert (d, fullfile (out, "plug-ins"));
for f = {"heapify.mex", "popmin.mex", "heappush.mex", "heapify.m", "popmin.m", ...
         "heappush.m", "Contents.m"}
  assert (isfile (fullfile (d, f{1})), "build_mex made no %s", f{1});
endfor
addpath (d);
for cmd = {"heapify", "popmin", "heappush"}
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

## The gateways' own %! blocks, against the plug-ins build_mex made.
for src = {"mex_heapify.cc", "mex_popmin.cc", "mex_heappush.cc"}
  [p, t] = test (fullfile (srcdir, src{1}), "quiet", stdout);
  assert (p == t && t > 0, "%s: %d of %d tests passed", src{1}, p, t);
  printf ("%s against build_mex's plug-ins: %d passed, %d failed\n", src{1},
          p, t - p);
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
clear heapify popmin heappush
confirm_recursive_rmdir (false, "local");
rmdir (out, "s");
printf ("build_mex: heapify.mex, popmin.mex and heappush.mex built, examples and help agree\n");
