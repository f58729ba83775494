## What in place means under Octave's MEX host: the plug-ins write into the
## storage mxGetPr gives them, and Octave keeps things beside that storage
## which such writes never reach.  Each case pins what the host does today
## with these plug-ins, so that a change of the host or of the gateways is
## noticed, and checks the remedy the README gives for it.
## Usage: octave-cli --no-history -q mex_inplace_test.m DIR
## DIR holds the .mex flavour of heapify, popmin and heappush; only DIR is
## added to the path.  Runs as a script file on purpose: the literals below
## are constants of its parse tree, as in a user's script.
args = argv ();
if (numel (args) != 1)
  error ("usage: mex_inplace_test.m DIR");
endif
dir = canonicalize_file_name (args{1});
addpath (dir);
for cmd = {"heapify", "popmin", "heappush"}
  assert (which (cmd{1}), fullfile (dir, [cmd{1} ".mex"]));
endfor

## An array used as an index caches that index: after the call y shows its
## new values, but indexing with it uses the old ones.  Remedy: a fresh copy
## before the companion serves as an index.
a = [10; 20; 30; 40];  x = [5; 3; 1; 4] + 0;  y = [1; 2; 3; 4] + 0;
b = a(y);
heapify (x, y);
assert ({x, y}, {[1; 3; 5; 4], [3; 2; 1; 4]});
assert (a(y), [10; 20; 30; 40]);       # stale
assert (a(y + 0), [30; 20; 10; 40]);
y = y + 0;
assert (a(y), [30; 20; 10; 40]);

## The indices that find and sort give are stored as a lazy index, with
## the same effect.  Remedy: a fresh copy before the call, and again after
## it before the companion serves as an index.
v = [50; 40; 30; 20; 10];
idx = find (v > 15);
keys = v(idx) + 0;
heapify (keys, idx);
assert ({keys, idx}, {[20; 40; 30; 50], [4; 2; 3; 1]});
assert (v(idx), [50; 40; 30; 20]);     # stale: keys no longer match
[~, order] = sort (idx);
assert (order, [1; 2; 3; 4]);          # sorts the old index
idx = find (v > 15) + 0;
keys = v(idx) + 0;                     # caches the index in idx
heapify (keys, idx);
assert (v(idx), [50; 40; 30; 20]);     # stale again, as in the first case
idx = idx + 0;
assert (v(idx), keys);
w = [30; 10; 20; 40];
[s, si] = sort (w, "descend");
s = s + 0;
heapify (s, si);
assert ({s, si}, {[10; 30; 20; 40], [2; 1; 3; 4]});
assert (w(si), [40; 30; 20; 10]);      # stale

## A diagonal matrix (eye (m, 1) * 5 is one) reaches the plug-in as a
## temporary full copy: the writes to x are lost while y is rearranged, so
## the pairing is broken, and heappush onto such columns pops a key that was
## never pushed.  Remedy: never a diagonal matrix (+ 0 makes it full).
x = eye (4, 1) * 5;  y = [1; 2; 3; 4] + 0;
assert (isdiag (x) && strcmp (typeinfo (x), "diagonal matrix"));
heapify (x, y);
assert ({full(x), y}, {[5; 0; 0; 0], [2; 4; 3; 1]});
x = eye (3, 1) * 0;  y = zeros (3, 1) + 0;
n = heappush (0, x, y, 20, 30);
n = heappush (n, x, y, 10, 10);
[n, key, value] = popmin (n, x, y);
assert ({full(x), y, n, key, value}, {[0; 0; 0], [10; 30; 0], 1, 0, 30});
x = eye (4, 1) * 5 + 0;  y = [1; 2; 3; 4] + 0;
assert (strcmp (typeinfo (x), "matrix"));
heapify (x, y);
assert ({x, y}, {[0; 0; 0; 5], [2; 4; 3; 1]});

## Columns and transposes share the storage of the matrix they come from,
## and so do slices passed directly: the matrix changes.  Remedy: + 0.
A = [5 1; 3 2; 1 3; 4 4] + 0;
x = A(:,1);  y = A(:,2);
heapify (x, y);
assert (A, [1 3; 3 2; 5 1; 4 4]);
B = [5 3 1 4] + 0;
x = B';  y = [1; 2; 3; 4] + 0;
heapify (x, y);
assert (B, [1 3 5 4]);
C = [3; 1; 2; 30; 10; 20] + 0;
heapify (C(1:3), C(4:6));
assert (C, [1; 3; 2; 10; 30; 20]);
C = [3 1 2 30 10 20] + 0;
heapify (C(1:3)', C(4:6)');
assert (C, [1 3 2 10 30 20]);
A = [5 1; 3 2; 1 3; 4 4] + 0;
x = A(:,1) + 0;  y = A(:,2) + 0;
heapify (x, y);
assert ({A, x, y}, {[5 1; 3 2; 1 3; 4 4], [1; 3; 5; 4], [3; 2; 1; 4]});

## A literal in a loop is one constant of the parse tree: the second pass
## starts from the array the first pass rearranged.  Remedy: + 0.
got = zeros (1, 2);
for i = 1:2
  x = [5; 3; 1; 4];  y = [1; 2; 3; 4];
  [n, got(i)] = popmin (4, x, y);
endfor
assert (got, [5 1]);
for i = 1:2
  x = [5; 3; 1; 4] + 0;  y = [1; 2; 3; 4] + 0;
  [n, got(i)] = popmin (4, x, y);
endfor
assert (got, [5 5]);

## A literal in a script file, run twice in one session: Octave keeps the
## parsed script, and its constants with it.  The five lines as the README
## had them, without fresh arrays, and then as it has them now.
tmp = tempname ();
mkdir (tmp);
## x and y after heapify in each run, as columns; the script sets xh, yh.
function [xs__, ys__] = run_twice (file__, text__)
  fid__ = fopen (file__, "w");
  fputs (fid__, text__);
  fclose (fid__);
  [where__, name__] = fileparts (file__);
  addpath (where__);
  for k__ = 1:2
    evalc (name__);   # by name, as a user runs a script
    xs__(:,k__) = xh;  ys__(:,k__) = yh;
  endfor
  rmpath (where__);
endfunction
old_lines = ["x = [5;3;1;4];  y = [1;2;3;4];\n", ...
             "heapify(x, y)\n", ...
             "xh = x + 0;  yh = y + 0;\n", ...
             "[n, key, value] = popmin(4, x, y);\n", ...
             "[n, key, value] = popmin(n, x, y);\n"];
[xh, yh] = run_twice (fullfile (tmp, "literal_once.m"), old_lines);
assert (xh, [1 1; 3 4; 5 3; 4 5]);     # the second run starts from [4;5;3;1]
assert (yh, [3 3; 2 4; 1 2; 4 1]);

## The README's lines for Octave's MEX host make fresh arrays, so they give
## the same both times.
readme = fileread (fullfile (fileparts (mfilename ("fullpath")), "..", "..",
                             "README.md"));
block = regexp (readme, ["## MATLAB, or Octave's MEX host, in five lines\n", ...
                         ".*?```matlab\n(.*?)```"], "tokens", "once"){1};
lines = strsplit (strtrim (block), "\n");
assert (numel (lines), 5);
assert (strncmp (lines{1}, "addpath", 7));
assert (! isempty (strfind (lines{2}, "+ 0")));
body = [lines{2} "\n" lines{3} "\nxh = x + 0;  yh = y + 0;\n" ...
        strjoin(lines(4:5), "\n") "\n"];
[xh, yh] = run_twice (fullfile (tmp, "readme_lines.m"), body);
assert (xh, [1 1; 3 3; 5 5; 4 4]);
assert (yh, [3 3; 2 2; 1 1; 4 4]);
confirm_recursive_rmdir (false, "local");
rmdir (tmp, "s");

printf ("in place under Octave's MEX host: every case pinned, every remedy holds\n");
