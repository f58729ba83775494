## What in place means under Octave's MEX host: the plug-ins write into the
## storage mxGetPr gives them, and Octave keeps things beside that storage
## which such writes never reach.  Each case pins what the host does today
## with these plug-ins, so that a change of the host or of the gateways is
## noticed.  Fresh arrays made with + 0 mend each case but change bits;
## the idiom the docs give, x(1) = x(1), is checked against every case at
## the end, bit for bit.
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
## new values, but indexing with it uses the old ones, until it is made
## anew before it serves as an index again.
a = [10; 20; 30; 40];  x = [5; 3; 1; 4] + 0;  y = [1; 2; 3; 4] + 0;
b = a(y);
heapify (x, y);
assert ({x, y}, {[1; 3; 5; 4], [3; 2; 1; 4]});
assert (a(y), [10; 20; 30; 40]);       # stale
assert (a(y + 0), [30; 20; 10; 40]);
y = y + 0;
assert (a(y), [30; 20; 10; 40]);

## The indices that find and sort give are stored as a lazy index, with
## the same effect, until it is made anew before the call, and again after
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
## never pushed; a full matrix (+ 0 makes one) is changed in place.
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
## and so do slices passed directly: the matrix changes, unless the
## column is made anew.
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
## starts from the array the first pass rearranged, unless it is made
## anew.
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
## parsed script, and its constants with it.  The README's lines without
## arrays of their own, and then as it has them.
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

## The README's lines for Octave's MEX host give x and y storage of their
## own, so they give the same both times.
readme = fileread (fullfile (fileparts (mfilename ("fullpath")), "..", "..",
                             "README.md"));
block = regexp (readme, ["## MATLAB, or Octave's MEX host, in place\n", ...
                         ".*?```matlab\n(.*?)```"], "tokens", "once"){1};
lines = strsplit (strtrim (block), "\n");
assert (numel (lines), 5);
assert (strncmp (lines{1}, "addpath", 7));
assert (! isempty (strfind (lines{3}, "x(1) = x(1);  y(1) = y(1);")));
body = [strjoin(lines(2:4), "\n") "\nxh = x + 0;  yh = y + 0;\n" ...
        lines{5} "\n"];
[xh, yh] = run_twice (fullfile (tmp, "readme_lines.m"), body);
assert (xh, [1 1; 3 3; 5 5; 4 4]);
assert (yh, [3 3; 2 2; 1 1; 4 4]);
confirm_recursive_rmdir (false, "local");
rmdir (tmp, "s");

## The idiom the docs give instead, x(1) = x(1) (an assignment gives the
## variable storage of its own; x = full (x) for a diagonal matrix, which
## stays diagonal after it), against each case above.  After it the in-place
## command changes no sharer, and the arrays come out as heapify makes them
## of arrays of exactly their bits in storage of their own: -0 and a
## signalling NaN kept, where x + 0 would turn -0 into 0 and quiet the NaN.
addpath (fileparts (mfilename ("fullpath")));   # bit_snapshot
snan = typecast (0x7FF0000000000001, "double");
negzero = typecast (0x8000000000000000, "double");
assert (typecast (snan + 0, "uint64"), 0x7FF8000000000001);   # what + 0 does
assert (typecast (negzero + 0, "uint64"), 0x0000000000000000);
function b = bits__ (v)
  b = typecast (v(:), "uint64");
endfunction
## heapify of arrays with the bits of x and y, made anew by typecast.
function [x, y] = fresh_heapify__ (xb, yb)
  x = typecast (xb, "double");  y = typecast (yb, "double");
  heapify (x, y);
endfunction
## A case: the arrays after the call, their bits right before it (after the
## idiom), and what the sharers held before and after.
function r = outcome__ (x, y, xb, yb, before, after)
  r = struct ("x", x, "y", y, "xb", xb, "yb", yb);
  r.before = {before};  r.after = {after};
endfunction

function r = case_shared__ (snan, negzero)
  x = [snan; 3; negzero; 1];  y = [negzero; snan; 2; 1];
  w = x;  v = y;
  before = {bit_snapshot(w), bit_snapshot(v)};
  x(1) = x(1);  y(1) = y(1);
  xb = bits__ (x);  yb = bits__ (y);
  heapify (x, y);
  r = outcome__ (x, y, xb, yb, before, {bit_snapshot(w), bit_snapshot(v)});
endfunction

function r = case_column__ (snan, negzero)
  A = [snan 1; 3 negzero; negzero snan; 1 2];
  before = {bit_snapshot(A)};
  x = A(:,1);  y = A(:,2);
  x(1) = x(1);  y(1) = y(1);
  xb = bits__ (x);  yb = bits__ (y);
  heapify (x, y);
  r = outcome__ (x, y, xb, yb, before, {bit_snapshot(A)});
endfunction

function r = case_transpose__ (snan, negzero)
  B = [snan 3 negzero 1];  C = [negzero snan 2 1];
  before = {bit_snapshot(B), bit_snapshot(C)};
  x = B';  y = C';
  x(1) = x(1);  y(1) = y(1);
  xb = bits__ (x);  yb = bits__ (y);
  heapify (x, y);
  r = outcome__ (x, y, xb, yb, before, {bit_snapshot(B), bit_snapshot(C)});
endfunction

## A slice cannot be given storage of its own where it is passed: it goes
## into a variable first.
function r = case_slice__ (snan, negzero)
  C = [snan; 3; negzero; negzero; snan; 1];
  before = {bit_snapshot(C)};
  x = C(1:3);  y = C(4:6);
  x(1) = x(1);  y(1) = y(1);
  xb = bits__ (x);  yb = bits__ (y);
  heapify (x, y);
  r = outcome__ (x, y, xb, yb, before, {bit_snapshot(C)});
endfunction

## A literal holds plain numbers only (Octave makes [5; -0] anew at each
## run): the sharer is the literal itself, as the next call finds it.
function r = case_literal_in_function__ (snan, negzero)
  [~, ~, xb1, yb1] = literal__ ();
  [x, y, xb, yb] = literal__ ();
  r = outcome__ (x, y, xb, yb, {xb1, yb1}, {xb, yb});
endfunction
function [x, y, xb, yb] = literal__ ()
  x = [5; 3; 1; 4];  y = [1; 2; 3; 4];
  x(1) = x(1);  y(1) = y(1);
  xb = bits__ (x);  yb = bits__ (y);
  heapify (x, y);
endfunction

function r = case_literal_in_loop__ (snan, negzero)
  for i = 1:2
    x = [5; 3; 1; 4];  y = [1; 2; 3; 4];
    x(1) = x(1);  y(1) = y(1);
    xb{i} = bits__ (x);  yb{i} = bits__ (y);
    heapify (x, y);
  endfor
  r = outcome__ (x, y, xb{2}, yb{2}, {xb{1}, yb{1}}, {xb{2}, yb{2}});
endfunction

## The companion indexes a before the call, and again after it: the idiom
## after the call drops the index Octave kept.
function r = case_companion_as_index__ (snan, negzero)
  a = [10; 20; 30; 40];
  x = [snan; 3; negzero; 1];  y = [1; 2; 3; 4];
  x(1) = x(1);  y(1) = y(1);
  b = a(y);
  xb = bits__ (x);  yb = bits__ (y);
  heapify (x, y);
  y(1) = y(1);
  r = outcome__ (x, y, xb, yb, {a(typecast (bits__ (y), "double"))}, {a(y)});
endfunction

function r = case_index_from_find__ (snan, negzero)
  v = [50; 40; 30; 20; 10];
  idx = find (v > 15);
  keys = [snan; negzero; 30; 20];
  idx(1) = idx(1);  keys(1) = keys(1);
  xb = bits__ (keys);  yb = bits__ (idx);
  heapify (keys, idx);
  fresh = typecast (bits__ (idx), "double");
  r = outcome__ (keys, idx, xb, yb, {v(fresh), sort(fresh)},
                 {v(idx), sort(idx)});
endfunction

## find's index serves as an index before the call too: the idiom before
## it, and again after it.
function r = case_index_from_find_used__ (snan, negzero)
  v = [50; negzero; 30; snan; 10];
  idx = find (v != 10);
  idx(1) = idx(1);
  keys = v(idx);
  keys(1) = keys(1);
  xb = bits__ (keys);  yb = bits__ (idx);
  heapify (keys, idx);
  idx(1) = idx(1);
  r = outcome__ (keys, idx, xb, yb, {bits__(keys)}, {bits__(v(idx))});
endfunction

function r = case_index_from_sort__ (snan, negzero)
  w = [30; negzero; 20; 40];
  [~, si] = sort (w, "descend");
  keys = [snan; negzero; 20; 30];
  si(1) = si(1);  keys(1) = keys(1);
  xb = bits__ (keys);  yb = bits__ (si);
  heapify (keys, si);
  fresh = typecast (bits__ (si), "double");
  r = outcome__ (keys, si, xb, yb, {bits__(w(fresh)), sort(fresh)},
                 {bits__(w(si)), sort(si)});
endfunction

function r = case_diagonal__ (snan, negzero)
  x = diag (snan, 4, 1);  y = [negzero; 2; 3; 4];
  assert (strcmp (typeinfo (x), "diagonal matrix"));
  x(1) = x(1);
  assert (strcmp (typeinfo (x), "diagonal matrix"));   # still: full it
  x = full (x);  y(1) = y(1);
  xb = bits__ (x);  yb = bits__ (y);
  heapify (x, y);
  r = outcome__ (x, y, xb, yb, {}, {});
endfunction

cases = {
  "shared storage, w = x",                  @case_shared__
  "a column, A(:,1)",                       @case_column__
  "a transpose, B'",                        @case_transpose__
  "a slice, A(1:3), put in a variable",     @case_slice__
  "a literal in a function",                @case_literal_in_function__
  "a literal in a loop",                    @case_literal_in_loop__
  "a companion used as an index",           @case_companion_as_index__
  "an index from find",                     @case_index_from_find__
  "an index from find, used before",        @case_index_from_find_used__
  "an index from sort",                     @case_index_from_sort__
  "a diagonal matrix, made full",           @case_diagonal__
};
literal = {"a literal in a function", "a literal in a loop"};
for k = 1:rows (cases)
  [name, run] = cases{k,:};
  r = run (snan, negzero);
  [xe, ye] = fresh_heapify__ (r.xb, r.yb);
  assert ({name, bits__(r.x), bits__(r.y)}, {name, bits__(xe), bits__(ye)});
  assert ({name, r.before}, {name, r.after});
  if (! any (strcmp (name, literal)))
    ## -0 and the signalling NaN went in, and came out.
    have = [r.xb; r.yb];
    assert ({name, any(have == 0x8000000000000000), ...
             any(have == 0x7FF0000000000001)}, {name, true, true});
    assert ({name, sort([bits__(r.x); bits__(r.y)])}, {name, sort(have)});
  endif
endfor

## heappush and popmin onto a diagonal matrix made full: the pushed keys
## come out, bit for bit.
x = full (eye (3, 1) * 0);  y = zeros (3, 1);
n = heappush (0, x, y, snan, negzero);
n = heappush (n, x, y, negzero, snan);
[n, key, value] = popmin (n, x, y);
assert ({n, typecast(key, "uint64"), typecast(value, "uint64")},
        {1, 0x7FF0000000000001, 0x8000000000000000});

printf ("in place under Octave's MEX host: every case pinned, every remedy holds\n");
