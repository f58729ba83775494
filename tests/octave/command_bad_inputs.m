## -*- texinfo -*-
## @deftypefn {} {@var{cases} =} command_bad_inputs ()
## The table of bad and borderline calls of heapify, popmin and heappush, one
## row per call, with the outcome expected from each flavour of the commands:
##
## @table @asis
## @item "oct"
## the loadable functions: value semantics, any numeric argument converted
## to double, results carry the rearranged vectors;
## @item "mex"
## the in-place plug-ins: x and y (and heappush's key and value) must be
## dense real doubles, n a real numeric scalar; the caller's own arrays are
## rearranged, popmin gives at most three results and heappush one.
## @end table
##
## Each element of the struct array @var{cases} has the fields
## @table @code
## @item name
## what the row is about; unique per command;
## @item cmd
## "heapify", "popmin" or "heappush";
## @item args
## the arguments; an element made by same_as (k) stands for the very
## variable passed as argument k (heapify (x, x));
## @item oct, mex
## the expected outcome, made by one of the local functions below:
## @code{ok} (results...), @code{inplace} (after, results...),
## @code{fails} (text), @code{unassigned} (k, after).
## @end table
##
## run_bad_inputs.m runs the table; command_bad_inputs_judge.m judges each
## case, and says what it demands of every case besides the outcome written
## here.
## @end deftypefn

function cases = command_bad_inputs ()
  c = [heapify_rows(); popmin_rows(); heappush_rows()];
  cases = cell2struct (c, {"name", "cmd", "args", "oct", "mex"}, 2);
endfunction

## heapify (x, y); under "mex" the gateway demands an m-by-1 dense real
## double x and y of x's own row count.
function c = heapify_rows ()
  x0 = [5; 3; 1; 4];  y0 = [1; 2; 3; 4];   # heap order: x0 (hp), y0 (hp)
  hx = [1; 3; 5; 4];  hy = [3; 2; 1; 4];   # ... which is this
  hp = [3; 2; 1; 4];
  count = fails ("heapify: two input arguments expected.");
  mcount = fails ("heapify: Two input arguments expected.");
  shorty = fails ("heapify: y must have at least as many elements as x.");
  limit = fails ("heapify: x exceeds the limit of 2^30 elements.");
  cls = @(name, what) realdbl ("heapify", name, what);

  c = {
    "column vectors", {x0, y0}, ok(hx, hy), inplace({hx, hy});
    "no argument", {}, count, mcount;
    "one argument", {x0}, count, mcount;
    "one argument of a bad class", {{1}}, count, mcount;
    "three arguments", {x0, y0, y0}, count, mcount;

    ## Classes of x and y other than real double.  Under "mex" the shape is
    ## judged first, then the class.
    "x char", {"abcd", y0}, host("heapify", "string"), ...
        dense("heapify", "x", 1, 1, 1, 4);
    "y char", {x0, ["a"; "b"; "c"; "d"]}, host("heapify", "string"), ...
        cls("y", "char");
    "x cell", {{5; 3; 1; 4}, y0}, host("heapify", "cell"), cls("x", "cell");
    "y cell", {x0, {}}, host("heapify", "cell"), ...
        dense("heapify", "y", 4, 1, 0, 0);
    "x struct", {struct("a", 1), y0}, host("heapify", "struct"), ...
        cls("x", "struct");
    "y struct", {x0, struct("a", {1; 2; 3; 4})}, ...
        host("heapify", "struct"), cls("y", "struct");
    "x function handle", {@sin, y0}, ...
        host("heapify", "function handle"), cls("x", "function_handle");
    "y function handle", {x0, @(t) t}, ...
        host("heapify", "function handle"), dense("heapify", "y", 4, 1, 1, 1);
    "y function handle of x's shape", {1, @(t) t}, ...
        host("heapify", "function handle"), cls("y", "function_handle");
    "x complex", {complex(x0, [0; 1; 0; 0]), y0}, ...
        fails("heapify: x must be real, not complex."), ...
        cls("x", "complex double");
    "x complex with zero imaginary parts", {complex(x0, 0), y0}, ...
        fails("heapify: x must be real, not complex."), ...
        cls("x", "complex double");
    "y complex", {x0, complex(y0, 1)}, ...
        fails("heapify: y must be real, not complex."), ...
        cls("y", "complex double");
    "x single complex", {single(complex(x0, [0; 1; 0; 0])), y0}, ...
        fails("heapify: x must be real, not complex."), ...
        cls("x", "complex single");
    "y single complex", {x0, single(complex(y0, 1))}, ...
        fails("heapify: y must be real, not complex."), ...
        cls("y", "complex single");
    "x sparse", {sparse(x0), y0}, ok(hx, hy), ...
        dense("heapify", "x", 4, 1, 4, 1);
    "y sparse", {x0, sparse(y0)}, ok(hx, hy), ...
        dense("heapify", "y", 4, 1, 4, 1);
    "x sparse with zeros", {sparse([0; 2; 0]), [1; 2; 3]}, ...
        ok([0; 2; 0], [1; 2; 3]), dense("heapify", "x", 3, 1, 3, 1);
    "x sparse logical", {sparse(logical([1; 0; 1; 0])), y0}, ...
        ok([0; 0; 1; 1], [2; 4; 3; 1]), dense("heapify", "x", 4, 1, 4, 1);
    "x sparse complex", {sparse(complex(x0, 1)), y0}, ...
        fails("heapify: x must be real, not complex."), ...
        dense("heapify", "x", 4, 1, 4, 1);
    "y sparse complex", {x0, sparse(complex(y0, 1))}, ...
        fails("heapify: y must be real, not complex."), ...
        dense("heapify", "y", 4, 1, 4, 1);
    "x logical", {logical([1; 0; 1; 0]), y0}, ...
        ok([0; 0; 1; 1], [2; 4; 3; 1]), cls("x", "logical");
    "y logical", {x0, logical([1; 0; 0; 1])}, ok(hx, [0; 0; 1; 1]), ...
        cls("y", "logical");
    "x range", {5:-1:2, 1:4}, ok([2 4 3 5], [4 2 3 1]), ...
        dense("heapify", "x", 1, 1, 1, 4);
    "y range", {x0, 1:4}, ok(hx, hp'), dense("heapify", "y", 4, 1, 1, 4);
    "x and y ranges of one element", {1:1, 2:2}, ok(1, 2), inplace({1, 2});

    ## Empty shapes.
    "x and y 0x0", {[], []}, ok([], []), dense("heapify", "x", 0, 1, 0, 0);
    "x and y 0x1", {zeros(0, 1), zeros(0, 1)}, ...
        ok(zeros(0, 1), zeros(0, 1)), inplace({zeros(0, 1), zeros(0, 1)});
    "x and y 1x0", {zeros(1, 0), zeros(1, 0)}, ...
        ok(zeros(1, 0), zeros(1, 0)), dense("heapify", "x", 1, 1, 1, 0);
    "x 0x1, y 0x0", {zeros(0, 1), []}, ...
        ok(zeros(0, 1), []), dense("heapify", "y", 0, 1, 0, 0);
    "x 0x1, y 1x0", {zeros(0, 1), zeros(1, 0)}, ...
        ok(zeros(0, 1), zeros(1, 0)), dense("heapify", "y", 0, 1, 1, 0);
    "x 0x3", {zeros(0, 3), [7; 8]}, ...
        ok(zeros(0, 3), [7; 8]), dense("heapify", "x", 0, 1, 0, 3);
    "x 0x0, y longer", {[], [7; 8]}, ...
        ok([], [7; 8]), dense("heapify", "x", 0, 1, 0, 0);
    "x 1x1x0", {zeros(1, 1, 0), 7}, ...
        ok(zeros(1, 1, 0), 7), dense("heapify", "x", 1, 1, 1, 0);
    "y 0x0 under a 4-vector x", {x0, []}, shorty, ...
        dense("heapify", "y", 4, 1, 0, 0);
    "x 0x2^31, more columns than 32 bits count", ...
        {zeros(0, 2^31), zeros(0, 1)}, ok(zeros(0, 2^31), zeros(0, 1)), ...
        dense("heapify", "x", 0, 1, 0, 2^31);

    ## Shapes other than columns: the Octave commands work over all elements
    ## in column-major order and keep each argument's shape.
    "x and y rows", {x0', y0'}, ok(hx', hy'), dense("heapify", "x", 1, 1, 1, 4);
    "x column, y row", {x0, y0'}, ok(hx, hy'), ...
        dense("heapify", "y", 4, 1, 1, 4);
    "x 2x2", {[5 1; 3 4], y0}, ok([1 5; 3 4], hy), ...
        dense("heapify", "x", 2, 1, 2, 2);
    "x 2x1x2", {cat(3, [4; 3], [2; 1]), y0}, ...
        ok(cat(3, [1; 3], [2; 4]), [4; 2; 3; 1]), ...
        dense("heapify", "x", 2, 1, 2, 2);
    "y 4x1x2", {x0, cat(3, y0, [9; 8; 7; 6])}, ...
        ok(hx, cat(3, hy, [9; 8; 7; 6])), dense("heapify", "y", 4, 1, 4, 2);
    "one element", {7, -0}, ok(7, -0), inplace({7, -0});

    ## y shorter and longer than x.
    "y one shorter", {x0, [1; 2; 3]}, shorty, ...
        dense("heapify", "y", 4, 1, 3, 1);
    "y one longer", {x0, [y0; 99]}, ok(hx, [hy; 99]), ...
        dense("heapify", "y", 4, 1, 5, 1);
    "y of one element under x of two", {[2; 1], 5}, shorty, ...
        dense("heapify", "y", 2, 1, 1, 1);

    ## The same variable as x and y: under "oct" both results are x in heap
    ## order; in place every exchange of keys is undone by the exchange of
    ## companions, so nothing changes.
    "the same variable as x and y", {x0, same_as(1)}, ok(hx, hx), ...
        inplace({x0, x0});
    "the same row as x and y", {x0', same_as(1)}, ok(hx', hx'), ...
        dense("heapify", "x", 1, 1, 1, 4);

    ## A NaN at the root sinks below the smaller child.
    "a NaN key at the root", {[NaN; 1; 2], [1; 2; 3]}, ...
        ok([1; NaN; 2], [2; 1; 3]), inplace({[1; NaN; 2], [2; 1; 3]});

    ## Arguments checked in order: a bad x wins over a bad y.
    "x row and y short", {x0', [1; 2]}, shorty, ...
        dense("heapify", "x", 1, 1, 1, 4);
    "x sparse and y complex", {sparse(x0), complex(y0, 1)}, ...
        fails("heapify: y must be real, not complex."), ...
        dense("heapify", "x", 4, 1, 4, 1);

    ## The core's limit, judged before x is converted or its data touched.
    "x sparse of 2^30+1 rows", {sparse(2^30 + 1, 1), 1}, limit, limit;

    ## Results requested: the Octave command always gives both; the in-place
    ## one gives none, and Octave then reports the one asked for.
    "no result requested", {x0, y0}, ok(), inplace({hx, hy});
    "one result requested", {x0, y0}, ok(hx), unassigned(1, {hx, hy});
  };
  c = [c; special_values_rows("heapify")];
  c = [c; class_rows("heapify", {x0, y0}, {hx, hy}, {hx, hy}, {}, ...
                     {"x", "y"})];
  c = [c(:,1), repmat({"heapify"}, rows (c), 1), c(:,2:end)];
endfunction

## popmin (n, x, y); under "mex" the gateway checks x, then y (both as for
## heapify), then that n is a dense real numeric 1x1 array.
function c = popmin_rows ()
  px = [1; 3; 5; 4];  py = [3; 2; 1; 4];   # a heap
  ax = [3; 4; 5; 1];  ay = [2; 4; 1; 3];   # after popmin (4, px, py)
  r4 = {3, 1, 3};                          # its results
  count = fails ("popmin: expecte 3 input and 5 outputs.");
  mcount = fails ("popmin: Exactly 3 input arguments expected.");
  [longer, below1, shorty, toomany, limit, nscalar, cls, ncls, size_of] = ...
      count_refusals ("popmin", 1);
  nsize = @(ar, ac) size_of ("n", ar, ac);

  c = {
    "a heap of four", {4, px, py}, ok(r4{:}, ax, ay), inplace({4, ax, ay}, r4{:});
    "no argument", {}, count, mcount;
    "two arguments", {4, px}, count, mcount;
    "four arguments", {4, px, py, py}, count, mcount;
    "two arguments and four results", {4, px}, nout(count, 4), nout(mcount, 4);

    ## Results requested.  Under "oct" the list is always the same five.
    "no result requested", {4, px, py}, ok(), inplace({4, ax, ay});
    "one result requested", {4, px, py}, ok(3), inplace({4, ax, ay}, 3);
    "four results requested", {4, px, py}, ok(r4{:}, ax), nout(toomany, 4);
    "six results requested", {4, px, py}, unassigned(6), nout(toomany, 6);

    ## Counts.  The Octave command truncates toward zero and saturates
    ## (int_value); the in-place one truncates toward zero and judges the
    ## count as a double, so nothing wraps.
    "n = 0", {0, px, py}, below1, below1;
    "n = 0.5", {0.5, px, py}, below1, below1;
    "n = -0.5", {-0.5, px, py}, below1, below1;
    "n = -0", {-0, px, py}, below1, below1;
    "n = 2.9", {2.9, px, py}, ok(1, 1, 3, [3; 1; 5; 4], [2; 3; 1; 4]), ...
        inplace({2.9, [3; 1; 5; 4], [2; 3; 1; 4]}, 1, 1, 3);
    "n = 4.99", {4.99, px, py}, ok(r4{:}, ax, ay), ...
        inplace({4.99, ax, ay}, r4{:});
    "n = 1", {1, px, py}, ok(0, 1, 3, px, py), inplace({1, px, py}, 0, 1, 3);
    "n = 5, one more than x holds", {5, px, py}, longer, longer;
    "n = 2^30 + 1", {2^30 + 1, px, py}, longer, longer;
    "n = [4; 1]", {[4; 1], px, py}, nscalar, nsize(2, 1);
    "n 1x1x2", {cat(3, 4, 1), px, py}, nscalar, nsize(1, 2);
    "n 0x1", {zeros(0, 1), px, py}, host("popmin", "matrix"), nsize(0, 1);
    "n single complex", {single(complex(4, 1)), px, py}, ...
        fails("popmin: n must be real, not complex."), ncls("complex single");
    "n sparse complex", {sparse(complex(4, 1)), px, py}, ...
        fails("popmin: n must be real, not complex."), nsize(1, 1);
    "n sparse", {sparse(4), px, py}, ok(r4{:}, ax, ay), nsize(1, 1);
    "n logical", {true, px, py}, ok(0, 1, 3, px, py), ncls("logical");
    "n single 2.9", {single(2.9), px, py}, ...
        ok(1, 1, 3, [3; 1; 5; 4], [2; 3; 1; 4]), ...
        inplace({single(2.9), [3; 1; 5; 4], [2; 3; 1; 4]}, 1, 1, 3);

    ## Classes of x and y other than real double.
    "x char", {1, "abcd", py}, host("popmin", "string"), ...
        dense("popmin", "x", 1, 1, 1, 4);
    "y char", {1, px, ["a"; "b"; "c"; "d"]}, host("popmin", "string"), ...
        cls("y", "char");
    "x cell", {1, {1; 3; 5; 4}, py}, host("popmin", "cell"), cls("x", "cell");
    "y cell", {1, px, {}}, host("popmin", "cell"), ...
        dense("popmin", "y", 4, 1, 0, 0);
    "x struct", {1, struct("a", 1), py}, host("popmin", "struct"), ...
        cls("x", "struct");
    "y struct", {1, px, struct()}, host("popmin", "struct"), ...
        dense("popmin", "y", 4, 1, 1, 1);
    "x function handle", {1, @cos, py}, ...
        host("popmin", "function handle"), cls("x", "function_handle");
    "y function handle", {1, px, @cos}, ...
        host("popmin", "function handle"), dense("popmin", "y", 4, 1, 1, 1);
    "x complex", {4, complex(px, [0; 1; 0; 0]), py}, ...
        fails("popmin: x must be real, not complex."), ...
        cls("x", "complex double");
    "y complex", {4, px, complex(py, 1)}, ...
        fails("popmin: y must be real, not complex."), ...
        cls("y", "complex double");
    "x single complex", {4, single(complex(px, 1)), py}, ...
        fails("popmin: x must be real, not complex."), ...
        cls("x", "complex single");
    "y sparse complex", {4, px, sparse(complex(py, 1))}, ...
        fails("popmin: y must be real, not complex."), ...
        dense("popmin", "y", 4, 1, 4, 1);
    "x sparse", {4, sparse(px), py}, ok(r4{:}, ax, ay), ...
        dense("popmin", "x", 4, 1, 4, 1);
    "y sparse", {4, px, sparse(py)}, ok(r4{:}, ax, ay), ...
        dense("popmin", "y", 4, 1, 4, 1);
    "x logical", {4, logical([0; 1; 1; 1]), py}, ...
        ok(3, 0, 3, [1; 1; 1; 0], [4; 2; 1; 3]), cls("x", "logical");
    "y logical", {4, px, logical([1; 0; 0; 1])}, ...
        ok(3, 1, 1, ax, [0; 1; 0; 1]), cls("y", "logical");
    "x and y ranges", {4, 1:4, 4:-1:1}, ok(3, 1, 4, [2 4 3 1], [3 1 2 4]), ...
        dense("popmin", "x", 1, 1, 1, 4);

    ## Empty shapes.
    "x and y 0x1, n = 1", {1, zeros(0, 1), zeros(0, 1)}, longer, longer;
    "x and y 0x1, n = 0", {0, zeros(0, 1), zeros(0, 1)}, below1, below1;
    "x and y 0x0", {1, [], []}, longer, dense("popmin", "x", 0, 1, 0, 0);
    "x and y 1x0", {1, zeros(1, 0), zeros(1, 0)}, longer, ...
        dense("popmin", "x", 1, 1, 1, 0);
    "y 0x0 under a one-element x", {1, 7, []}, shorty, ...
        dense("popmin", "y", 1, 1, 0, 0);

    ## Shapes other than columns: the Octave command counts all elements of
    ## x in column-major order.
    "x and y rows", {4, px', py'}, ok(r4{:}, ax', ay'), ...
        dense("popmin", "x", 1, 1, 1, 4);
    "x column, y row", {4, px, py'}, ok(r4{:}, ax, ay'), ...
        dense("popmin", "y", 4, 1, 1, 4);
    "x 2x1x2", {4, cat(3, [1; 3], [5; 4]), py}, ...
        ok(r4{:}, cat(3, [3; 4], [5; 1]), ay), dense("popmin", "x", 2, 1, 2, 2);
    "n = 4 over a 2x2 x", {4, [1 5; 3 4], py}, ...
        ok(r4{:}, [3 5; 4 1], ay), dense("popmin", "x", 2, 1, 2, 2);

    ## y shorter and longer than x, and than n.
    "y shorter than n", {3, px, [3; 2]}, shorty, ...
        dense("popmin", "y", 4, 1, 2, 1);
    "y shorter than x, not than n", {2, px, [3; 2]}, ...
        ok(1, 1, 3, [3; 1; 5; 4], [2; 3]), dense("popmin", "y", 4, 1, 2, 1);
    "y longer than x", {4, px, [py; 99]}, ok(r4{:}, ax, [ay; 99]), ...
        dense("popmin", "y", 4, 1, 5, 1);
    "n below the length of x", {3, px, py}, ...
        ok(2, 1, 3, [3; 5; 1; 4], [2; 1; 3; 4]), ...
        inplace({3, [3; 5; 1; 4], [2; 1; 3; 4]}, 2, 1, 3);

    ## The same variable in several places.
    "the same variable as x and y", {4, px, same_as(2)}, ...
        ok(3, 1, 1, ax, ax), inplace({4, px, px}, 3, 1, 1);
    "the same variable as n, x and y", {1, same_as(1), same_as(1)}, ...
        ok(0, 1, 1, 1, 1), inplace({1, 1, 1}, 0, 1, 1);

    ## Checks in order.  Under "mex" x before y before n; under "oct" the
    ## count against x first.
    "x row and n = [2 3]", {[2 3], px', py}, nscalar, ...
        dense("popmin", "x", 1, 1, 1, 4);
    "n = [5 1], longer and not a scalar", {[5 1], px, py}, nscalar, ...
        nsize(1, 2);
    "y sparse and n = 0", {0, px, sparse(py)}, below1, ...
        dense("popmin", "y", 4, 1, 4, 1);
    "n = 5 over a complex x", {5, complex(px, 1), py}, longer, ...
        cls("x", "complex double");
    "n = 0 over a complex x", {0, complex(px, 1), py}, ...
        fails("popmin: x must be real, not complex."), ...
        cls("x", "complex double");
    "n function handle over a row x", {@sin, px', py}, ...
        host("popmin", "function handle"), dense("popmin", "x", 1, 1, 1, 4);

    ## The core's limit: an x of more than 2^30 elements, whatever n is.
    "x sparse of 2^30+1 rows, n = 2^30+1", {2^30 + 1, sparse(2^30 + 1, 1), 1}, ...
        limit, limit;
    "x sparse of 2^30+1 rows, n = 1", {1, sparse(2^30 + 1, 1), 1}, ...
        limit, limit;
  };
  c = [c; count_rows("popmin", @(n) {n, px, py}, 1)];
  c = [c; special_values_rows("popmin")];
  c = [c; class_rows("popmin", {4, px, py}, {r4{:}, ax, ay}, ...
                     {4, ax, ay}, r4, {"n", "x", "y"})];
  c = [c(:,1), repmat({"popmin"}, rows (c), 1), c(:,2:end)];
endfunction

## heappush (n, x, y, key, value); under "mex" the gateway checks x, y and
## n as popmin does, that position n+1 exists, then that key and value are
## dense real double 1x1 arrays.  The Octave command grows a vector that has
## no room.
function c = heappush_rows ()
  hx = [1; 3; 5; 4; 0];  hy = [3; 2; 1; 4; 0];   # a heap of 4, with room
  ax = [1; 2; 5; 4; 3];  ay = [3; 9; 1; 4; 2];   # after pushing (2, 9)
  push = {4, hx, hy, 2, 9};
  done = @() inplace({4, ax, ay, 2, 9}, 5);
  count = fails ("heappush: five input arguments expected.");
  mcount = fails ("heappush: Exactly 5 input arguments expected.");
  [longer, below0, shorty, toomany, limit, nscalar, cls, ncls, size_of] = ...
      count_refusals ("heappush", 0);
  full = fails ("heappush: x has no room beyond n elements.");
  ## push with n replaced, and what a count of 0, 1 and 2 leaves.
  with_n = @(n) [{n}, push(2:end)];
  at0 = {[2; 3; 5; 4; 0], [9; 2; 1; 4; 0]};
  at1 = {[1; 2; 5; 4; 0], [3; 9; 1; 4; 0]};
  at2 = {[1; 3; 2; 4; 0], [3; 2; 9; 4; 0]};

  c = {
    "a heap of four with room", push, ok(5, ax, ay), done();
    "no argument", {}, count, mcount;
    "four arguments", push(1:4), count, mcount;
    "six arguments", [push, {1}], count, mcount;
    "four arguments and two results", push(1:4), nout(count, 2), ...
        nout(mcount, 2);

    ## Results requested.  Under "oct" the list is always the same three.
    "no result requested", push, ok(), inplace({4, ax, ay, 2, 9});
    "two results requested", push, ok(5, ax), nout(toomany, 2);
    "four results requested", push, unassigned(4), nout(toomany, 4);

    ## Where the pair lands.
    "a key below every key rises to the root", {4, hx, hy, 0, 9}, ...
        ok(5, [0; 1; 5; 4; 3], [9; 3; 1; 4; 2]), ...
        inplace({4, [0; 1; 5; 4; 3], [9; 3; 1; 4; 2], 0, 9}, 5);
    "a key equal to its parent stays below it", {4, hx, hy, 3, 9}, ...
        ok(5, [1; 3; 5; 4; 3], [3; 2; 1; 4; 9]), ...
        inplace({4, [1; 3; 5; 4; 3], [3; 2; 1; 4; 9], 3, 9}, 5);
    "a NaN key stays where it lands", {4, hx, hy, NaN, 9}, ...
        ok(5, [1; 3; 5; 4; NaN], [3; 2; 1; 4; 9]), ...
        inplace({4, [1; 3; 5; 4; NaN], [3; 2; 1; 4; 9], NaN, 9}, 5);

    ## Counts, as for popmin but from 0, and n+1 must exist under "mex";
    ## under "oct" a vector without room grows by one element.
    "n = 0", with_n(0), ok(1, at0{:}), inplace([{0}, at0, {2, 9}], 1);
    "n = -0", with_n(-0), ok(1, at0{:}), inplace([{-0}, at0, {2, 9}], 1);
    "n = 0.5", with_n(0.5), ok(1, at0{:}), inplace([{0.5}, at0, {2, 9}], 1);
    "n = -0.5", with_n(-0.5), ok(1, at0{:}), ...
        inplace([{-0.5}, at0, {2, 9}], 1);
    "n = 1", with_n(1), ok(2, at1{:}), inplace([{1}, at1, {2, 9}], 2);
    "n = 2.9", with_n(2.9), ok(3, at2{:}), inplace([{2.9}, at2, {2, 9}], 3);
    "n = 4.99", with_n(4.99), ok(5, ax, ay), inplace({4.99, ax, ay, 2, 9}, 5);
    "n = 5, a full column", with_n(5), ...
        ok(6, [1; 3; 2; 4; 0; 5], [3; 2; 9; 4; 0; 1]), full;
    "n = 6, one more than x holds", with_n(6), longer, longer;
    "n = [0 5], with empty x and y", {[0 5], [], [], 1, 2}, nscalar, ...
        dense("heappush", "x", 0, 1, 0, 0);
    "n sparse", with_n(sparse(4)), ok(5, ax, ay), size_of("n", 1, 1);
    "n logical", with_n(true), ok(2, at1{:}), ncls("logical");
    "n single 2.9", with_n(single(2.9)), ok(3, at2{:}), ...
        inplace([{single(2.9)}, at2, {2, 9}], 3);

    ## Classes of x and y other than real double.
    "x char", {4, "abcde", hy, 2, 9}, host("heappush", "string"), ...
        dense("heappush", "x", 1, 1, 1, 5);
    "y char", {4, hx, ["a"; "b"; "c"; "d"; "e"], 2, 9}, ...
        host("heappush", "string"), cls("y", "char");
    "x cell", {4, num2cell(hx), hy, 2, 9}, host("heappush", "cell"), ...
        cls("x", "cell");
    "y struct", {4, hx, struct("a", {1; 2; 3; 4; 5}), 2, 9}, ...
        host("heappush", "struct"), cls("y", "struct");
    "x function handle", {0, @sin, hy, 2, 9}, ...
        host("heappush", "function handle"), cls("x", "function_handle");
    "y function handle", {4, hx, @sin, 2, 9}, ...
        host("heappush", "function handle"), ...
        dense("heappush", "y", 5, 1, 1, 1);
    "x complex", {4, complex(hx, 1), hy, 2, 9}, ...
        fails("heappush: x must be real, not complex."), ...
        cls("x", "complex double");
    "y complex", {4, hx, complex(hy, 0), 2, 9}, ...
        fails("heappush: y must be real, not complex."), ...
        cls("y", "complex double");
    "y single complex", {4, hx, single(complex(hy, 1)), 2, 9}, ...
        fails("heappush: y must be real, not complex."), ...
        cls("y", "complex single");
    "x sparse complex", {4, sparse(complex(hx, 1)), hy, 2, 9}, ...
        fails("heappush: x must be real, not complex."), ...
        dense("heappush", "x", 5, 1, 5, 1);
    "x sparse", {4, sparse(hx), hy, 2, 9}, ok(5, ax, ay), ...
        dense("heappush", "x", 5, 1, 5, 1);
    "y sparse", {4, hx, sparse(hy), 2, 9}, ok(5, ax, ay), ...
        dense("heappush", "y", 5, 1, 5, 1);
    "x logical", {4, logical([1; 1; 1; 1; 0]), hy, 2, 9}, ...
        ok(5, [1; 1; 1; 1; 2], [3; 2; 1; 4; 9]), cls("x", "logical");
    "x and y ranges", {2, 1:3, 1:3, 0, 5}, ok(3, [0 2 1], [5 2 1]), ...
        dense("heappush", "x", 1, 1, 1, 3);

    ## Empty shapes: under "oct" each grows into a column of one.
    "x and y 0x0", {0, [], [], 1, 2}, ok(1, 1, 2), ...
        dense("heappush", "x", 0, 1, 0, 0);
    "x and y 0x1", {0, zeros(0, 1), zeros(0, 1), 1, 2}, ok(1, 1, 2), full;
    "x and y 1x0", {0, zeros(1, 0), zeros(1, 0), 1, 2}, ok(1, 1, 2), ...
        dense("heappush", "x", 1, 1, 1, 0);
    "x and y 0x3", {0, zeros(0, 3), zeros(0, 3), 1, 2}, ok(1, 1, 2), ...
        dense("heappush", "x", 0, 1, 0, 3);
    "x and y 0x1, n = 1", {1, zeros(0, 1), zeros(0, 1), 1, 2}, longer, longer;
    "x and y 1x1x0", {0, zeros(1, 1, 0), zeros(1, 1, 0), 1, 2}, ...
        ok(1, 1, 2), dense("heappush", "x", 1, 1, 1, 0);
    "x and y 0x1x2", {0, zeros(0, 1, 2), zeros(0, 1, 2), 1, 2}, ...
        ok(1, 1, 2), dense("heappush", "x", 0, 1, 0, 2);
    "x and y 1x0x3", {0, zeros(1, 0, 3), zeros(1, 0, 3), 1, 2}, ...
        ok(1, 1, 2), dense("heappush", "x", 1, 1, 1, 0);
    "x and y 0x0x0", {0, zeros(0, 0, 0), zeros(0, 0, 0), 1, 2}, ...
        ok(1, 1, 2), dense("heappush", "x", 0, 1, 0, 0);
    "x 0x1, y 2x0x2", {0, zeros(0, 1), zeros(2, 0, 2), 1, 2}, ...
        ok(1, 1, 2), dense("heappush", "y", 0, 1, 2, 0);

    ## Other shapes: under "oct" room in a matrix or N-d array is used and
    ## the shape stays; a matrix without room is refused, a row grows.
    "x and y 1x1x3", {0, ones(1, 1, 3), ones(1, 1, 3), 0, 0}, ...
        ok(1, reshape([0 1 1], 1, 1, 3), reshape([0 1 1], 1, 1, 3)), ...
        dense("heappush", "x", 1, 1, 1, 3);
    "x 2x2 with room", {2, [1 9; 3 9], [10 9; 30 9], 0, 5}, ...
        ok(3, [0 1; 3 9], [5 10; 30 9]), dense("heappush", "x", 2, 1, 2, 2);
    "x 2x2 without room", {4, [1 5; 3 4], 1:5, 2, 9}, full, ...
        dense("heappush", "x", 2, 1, 2, 2);
    "x and y rows without room", {2, [1 3], [10 30], 0, 5}, ...
        ok(3, [0 3 1], [5 30 10]), dense("heappush", "x", 1, 1, 1, 2);
    "x row, y column", {4, hx', hy, 2, 9}, ok(5, ax', ay), ...
        dense("heappush", "x", 1, 1, 1, 5);

    ## y shorter and longer than x, and than n.
    "y shorter than n", {4, hx, [3; 2; 1], 2, 9}, shorty, ...
        dense("heappush", "y", 5, 1, 3, 1);
    "y as long as n, without room", {4, hx, [3; 2; 1; 4], 2, 9}, ...
        ok(5, ax, ay), dense("heappush", "y", 5, 1, 4, 1);
    "y longer than x", {4, hx, [hy; 99], 2, 9}, ok(5, ax, [ay; 99]), ...
        dense("heappush", "y", 5, 1, 6, 1);

    ## key and value.
    "key 1x2", {4, hx, hy, [1 2], 9}, ...
        fails("heappush: key must be a scalar."), size_of("key", 1, 2);
    "key []", {4, hx, hy, [], 9}, ...
        fails("heappush: key must be a scalar."), size_of("key", 0, 0);
    "value 1x0", {4, hx, hy, 2, zeros(1, 0)}, ...
        fails("heappush: value must be a scalar."), size_of("value", 1, 0);
    "key sparse", {4, hx, hy, sparse(2), 9}, ok(5, ax, ay), ...
        size_of("key", 1, 1);
    "key sparse complex", {4, hx, hy, sparse(complex(2, 1)), 9}, ...
        fails("heappush: key must be real, not complex."), ...
        size_of("key", 1, 1);
    "value single complex", {4, hx, hy, 2, single(complex(9, 1))}, ...
        fails("heappush: value must be real, not complex."), ...
        cls("value", "complex single");
    "key complex", {4, hx, hy, complex(2, 1), 9}, ...
        fails("heappush: key must be real, not complex."), ...
        cls("key", "complex double");
    "value complex with zero imaginary part", {4, hx, hy, 2, complex(9, 0)}, ...
        fails("heappush: value must be real, not complex."), ...
        cls("value", "complex double");
    "key char", {4, hx, hy, "a", 9}, host("heappush", "string"), ...
        cls("key", "char");
    "key cell", {4, hx, hy, {2}, 9}, host("heappush", "cell"), ...
        cls("key", "cell");
    "value struct", {4, hx, hy, 2, struct()}, host("heappush", "struct"), ...
        cls("value", "struct");
    "key function handle", {4, hx, hy, @sin, 9}, ...
        host("heappush", "function handle"), cls("key", "function_handle");
    "value function handle", {4, hx, hy, 2, @sin}, ...
        host("heappush", "function handle"), cls("value", "function_handle");
    "key logical", {4, hx, hy, true, 9}, ...
        ok(5, [1; 1; 5; 4; 3], [3; 9; 1; 4; 2]), cls("key", "logical");

    ## The same variable in several places.  In place x and y are one
    ## array: the value overwrites the key, and each exchange of companions
    ## undoes the exchange of keys.  key and value are read before anything
    ## is written, so they may be x and y themselves.
    "the same variable as x and y", {4, hx, same_as(2), 2, 9}, ...
        ok(5, ax, [1; 9; 5; 4; 3]), ...
        inplace({4, [1; 3; 5; 4; 9], [1; 3; 5; 4; 9], 2, 9}, 5);
    "x and y as their own key and value", {0, 5, 6, same_as(2), same_as(3)}, ...
        ok(1, 5, 6), inplace({0, 5, 6, 5, 6}, 1);
    "y and x as key and value", {0, 5, 6, same_as(3), same_as(2)}, ...
        ok(1, 6, 5), inplace({0, 6, 5, 5, 6}, 1);
    "the same variable as n, key and value", ...
        {0, [7; 7], [8; 8], same_as(1), same_as(1)}, ...
        ok(1, [0; 7], [0; 8]), inplace({0, [0; 7], [0; 8], 0, 0}, 1);

    ## Checks in order.  Under "mex" x, y, n, room, key, value; under "oct"
    ## the conversions first, then the count.
    "y short and n = NaN", {NaN, hx, [1; 2], 2, 9}, below0, ...
        dense("heappush", "y", 5, 1, 2, 1);
    "a full column and key []", {5, hx, hy, [], 9}, ...
        fails("heappush: key must be a scalar."), full;
    "key cell and value 1x2", {4, hx, hy, {2}, [1 2]}, ...
        host("heappush", "cell"), cls("key", "cell");

    ## The core's limit: an x of more than 2^30 elements, whatever n is.
    "x sparse of 2^30+1 rows", {1, sparse(2^30 + 1, 1), 1, 1, 1}, ...
        limit, limit;
  };
  c = [c; count_rows("heappush", with_n, 0)];
  c = [c; special_values_rows("heappush")];
  c = [c; class_rows("heappush", push, {5, ax, ay}, {4, ax, ay, 2, 9}, ...
                     {5}, {"n", "x", "y", "key", "value"})];
  c = [c(:,1), repmat({"heappush"}, rows (c), 1), c(:,2:end)];
endfunction

## The refusals that popmin and heappush word alike, in the words of cmd,
## whose counts start at lowest: n beyond x, n below lowest, y shorter than
## n, too many results, x beyond the core's limit, n not a scalar, and as
## functions: cls (name, what) a class refused by the in-place gateway,
## ncls (what) n's class refused by it, size_of (name, rows, cols) a shape
## it refuses for a scalar.
function [longer, below, shorty, toomany, limit, nscalar, cls, ncls, size_of] = count_refusals (cmd, lowest)
  longer = fails ([cmd ": n is longer than size(x,1)."]);
  below = fails (sprintf ("%s: n must be at least %d.", cmd, lowest));
  shorty = fails ([cmd ": y must have at least n elements."]);
  toomany = fails ([cmd ": Too many output arguments."]);
  limit = fails ([cmd ": x exceeds the limit of 2^30 elements."]);
  nscalar = fails ([cmd ": n must be a scalar."]);
  cls = @(name, what) realdbl (cmd, name, what);
  ncls = @(what) realnum (cmd, what);
  size_of = @(name, ar, ac) scalar (cmd, name, ar, ac);
endfunction

## The counts that popmin and heappush judge alike, for cmd whose call with
## the count n is args (n) and whose counts start at lowest: the Octave
## command saturates (int_value) and refuses NaN as below lowest, the
## in-place one judges the double, so nothing wraps.
function c = count_rows (cmd, args, lowest)
  [longer, below, ~, ~, ~, nscalar, ~, ncls, size_of] = ...
      count_refusals (cmd, lowest);
  nan = fails ([cmd ": n must not be NaN."]);
  nsize = @(ar, ac) size_of ("n", ar, ac);
  complex_n = fails ([cmd ": n must be real, not complex."]);
  c = {
    "n = -1", args(-1), below, below;
    "n = NaN", args(NaN), below, nan;
    "n = Inf", args(Inf), longer, longer;
    "n = -Inf", args(-Inf), below, below;
    "n = 2^31 - 1", args(2^31 - 1), longer, longer;
    "n = 2^31", args(2^31), longer, longer;
    "n = -2^31", args(-2^31), below, below;
    "n = -2^31 - 1", args(-2^31 - 1), below, below;
    "n = 1e300", args(1e300), longer, longer;
    "n = -1e300", args(-1e300), below, below;
    "n = [2 3]", args([2 3]), nscalar, nsize(1, 2);
    "n range", args(4:5), nscalar, nsize(1, 2);
    "n = []", args([]), host(cmd, "matrix"), nsize(0, 0);
    "n 1x0", args(zeros(1, 0)), host(cmd, "matrix"), nsize(1, 0);
    "n = '2'", args("2"), host(cmd, "string"), ncls("char");
    "n = 'ab'", args("ab"), host(cmd, "string"), nsize(1, 2);
    "n cell", args({4}), host(cmd, "cell"), ncls("cell");
    "n struct", args(struct("n", 4)), host(cmd, "struct"), ncls("struct");
    "n function handle", args(@() 4), host(cmd, "function handle"), ...
        ncls("function_handle");
    "n complex", args(complex(4, 1)), complex_n, ncls("complex double");
    "n complex with zero imaginary part", args(complex(4, 0)), complex_n, ...
        ncls("complex double");
  };
endfunction

## Every integer class and single in each argument position.  Under "oct"
## the arguments are converted to double.  Under "mex" x, y, key and value
## must be double (x and y are rearranged in place, key and value stored
## bit for bit); a count of any real numeric class is taken by its value.
function c = class_rows (cmd, args, results, after, mex_results, names)
  classes = {"single", "int8", "uint8", "int16", "uint16", "int32", ...
             "uint32", "int64", "uint64"};
  c = cell (0, 4);
  for k = 1:numel (names)
    for t = classes
      a = args;
      a{k} = cast (a{k}, t{1});
      if (strcmp (names{k}, "n"))
        mex_after = after;
        mex_after{k} = a{k};
        mex = inplace (mex_after, mex_results{:});
      else
        mex = realdbl (cmd, names{k}, t{1});
      endif
      c(end+1,:) = {sprintf("%s %s", names{k}, t{1}), a, ok(results{:}), mex};
    endfor
  endfor
  ## Integers beyond 2^53 come back rounded to the nearest double.
  big = intmax ("uint64");
  switch (cmd)
    case "heapify"
      c(end+1,:) = {"x uint64 beyond 2^53", {[big; 0], [1; 2]}, ...
                    ok([0; double(big)], [2; 1]), realdbl(cmd, "x", "uint64")};
    case "popmin"
      c(end+1,:) = {"x uint64 beyond 2^53", {2, [0; big], [1; 2]}, ...
                    ok(1, 0, 1, [double(big); 0], [2; 1]), ...
                    realdbl(cmd, "x", "uint64")};
      c(end+1,:) = {"n uint64 beyond 2^53", {big, [0; 1], [1; 2]}, ...
                    fails("popmin: n is longer than size(x,1)."), ...
                    fails("popmin: n is longer than size(x,1).")};
    case "heappush"
      c(end+1,:) = {"key uint64 beyond 2^53", {1, [0; 0], [1; 0], big, 2}, ...
                    ok(2, [0; double(big)], [1; 2]), ...
                    realdbl(cmd, "key", "uint64")};
  endswitch
endfunction

## Keys and companions whose bits must survive: NaN payloads, a signalling
## NaN, signed zeros, infinities, a subnormal.
function c = special_values_rows (cmd)
  bits = @(u) typecast (uint64 (u), "double");
  p1 = bits (0x7FF8000000001234);  p2 = bits (0xFFF800000000BEEF);
  sn = bits (0x7FF0000000000001);  tiny = bits (1);
  switch (cmd)
    case "heapify"
      x = [p1; -0; Inf; -Inf; 0];  y = [p2; sn; tiny; -0; p1];
      hx = [-Inf; -0; Inf; p1; 0];  hy = [-0; sn; tiny; p2; p1];
      c = {"NaN payloads, signed zeros, infinities", {x, y}, ...
           ok(hx, hy), inplace({hx, hy})};
    case "popmin"
      x = [-0; 0; p1];  y = [sn; p2; tiny];
      c = {"NaN payloads, signed zeros, a signalling NaN", {3, x, y}, ...
           ok(2, -0, sn, [0; p1; -0], [p2; tiny; sn]), ...
           inplace({3, [0; p1; -0], [p2; tiny; sn]}, 2, -0, sn)};
    case "heappush"
      ## -Inf rises past -0; the signalling NaN goes in as a value.
      x = [-0; p1; 7];  y = [tiny; p2; 8];
      c = {"NaN payloads, signed zeros, a signalling NaN", ...
           {2, x, y, -Inf, sn}, ...
           ok(3, [-Inf; p1; -0], [sn; p2; tiny]), ...
           inplace({2, [-Inf; p1; -0], [sn; p2; tiny], -Inf, sn}, 3)};
  endswitch
endfunction

## Outcomes.

## A result: the values the call gives, bit for bit and in class double; the
## caller's arguments stay as they were.
function e = ok (varargin)
  e = outcome ("ok", numel (varargin));
  e.out = varargin;
endfunction

## A result of an in-place call: after{k} is what argument k holds after it.
function e = inplace (after, varargin)
  e = ok (varargin{:});
  e.after = after;
endfunction

## An error with exactly this text.
function e = fails (text)
  e = outcome ("error", -1);
  e.pattern = ["^" regexptranslate("escape", text) "$"];
endfunction

## The host's reason for a refused conversion, under the command's name.
function e = host (cmd, reason)
  e = outcome ("error", -1);
  e.pattern = sprintf ("^%s: problem with inputs \\(.*%s.*\\)$", cmd, reason);
endfunction

## The refusals of the in-place plug-ins' argument checks.
function e = dense (cmd, name, er, ec, ar, ac)
  e = fails (sprintf ("%s: Expected '%s' to be a dense %dx%d matrix.  Instead it's %dx%d.", cmd, name, er, ec, ar, ac));
endfunction

function e = scalar (cmd, name, ar, ac)
  e = fails (sprintf ("%s: Expected '%s' to be a scalar.  Instead it's %dx%d.", cmd, name, ar, ac));
endfunction

function e = realdbl (cmd, name, what)
  e = fails (sprintf ("%s: Expected '%s' to be a real double matrix.  Instead it's %s.", cmd, name, what));
endfunction

function e = realnum (cmd, what)
  e = fails (sprintf ("%s: Expected 'n' to be a real numeric scalar.  Instead it's %s.", cmd, what));
endfunction

## k results asked of a call that gives fewer: the call runs, and then
## Octave itself reports the first result it did not get, in its own words
## and under no command's name.  after as for inplace; without it the
## arguments stay as they were.
function e = unassigned (k, after)
  e = outcome ("unassigned", k);
  e.pattern = "^(element number \\d+|some elements) undefined in return list$";
  if (nargin > 1)
    e.after = after;
  endif
endfunction

## The same outcome, with k results requested.
function e = nout (e, k)
  e.nout = k;
endfunction

function e = outcome (kind, k)
  e = struct ("outcome", kind, "nout", k, "out", {{}}, "after", [], ...
              "pattern", "");
endfunction

## Marks an argument as the very variable passed as argument k.
function m = same_as (k)
  m = struct ("pairheap_same_as", k);
endfunction
