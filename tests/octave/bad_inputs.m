## -*- texinfo -*-
## @deftypefn {} {@var{cases} =} bad_inputs ()
## The table of bad and borderline calls of heapify and popmin, one row per
## call, with the outcome expected from each flavour of the commands:
##
## @table @asis
## @item "oct"
## the loadable functions: value semantics, any numeric argument converted
## to double, results carry the rearranged vectors;
## @item "mex"
## the in-place plug-ins: x and y must be dense real double columns, the
## caller's own arrays are rearranged, popmin gives at most three results.
## @end table
##
## Each element of the struct array @var{cases} has the fields
## @table @code
## @item name
## what the row is about; unique per command;
## @item cmd
## "heapify" or "popmin";
## @item args
## the arguments; an element made by same_as (k) stands for the very
## variable passed as argument k (heapify (x, x));
## @item oct, mex
## the expected outcome, made by one of the local functions below:
## @code{ok} (results...), @code{inplace} (after, results...),
## @code{fails} (text), @code{refused} (), @code{todo} ().
## @end table
##
## run_bad_inputs.m runs the table.  Besides the outcome written here it
## always demands that Octave survives, that an error names the command
## first, and that a refused call leaves every array the caller holds, and
## every variable sharing its storage, bit for bit as it was.
## @end deftypefn

function cases = bad_inputs ()
  c = [heapify_rows(); popmin_rows()];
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

  c = {
    "column vectors", {x0, y0}, ok(hx, hy), inplace({hx, hy});
    "no argument", {}, count, mcount;
    "one argument", {x0}, count, mcount;
    "one argument of a bad class", {{1}}, count, mcount;
    "three arguments", {x0, y0, y0}, count, mcount;

    ## Classes of x and y other than real double.
    "x char", {"abcd", y0}, host("heapify", "string"), refused();
    "y char", {x0, ["a"; "b"; "c"; "d"]}, host("heapify", "string"), refused();
    "x cell", {{5; 3; 1; 4}, y0}, host("heapify", "cell"), refused();
    "y cell", {x0, {}}, host("heapify", "cell"), refused();
    "x struct", {struct("a", 1), y0}, host("heapify", "struct"), refused();
    "y struct", {x0, struct("a", {1; 2; 3; 4})}, ...
        host("heapify", "struct"), refused();
    "x function handle", {@sin, y0}, ...
        host("heapify", "function handle"), refused();
    "y function handle", {x0, @(t) t}, ...
        host("heapify", "function handle"), refused();
    "x complex", {complex(x0, [0; 1; 0; 0]), y0}, ...
        fails("heapify: x must be real, not complex."), refused();
    "x complex with zero imaginary parts", {complex(x0, 0), y0}, ...
        fails("heapify: x must be real, not complex."), refused();
    "y complex", {x0, complex(y0, 1)}, ...
        fails("heapify: y must be real, not complex."), refused();
    "x single complex", {single(complex(x0, [0; 1; 0; 0])), y0}, ...
        host("heapify", "complex"), refused();
    "x sparse", {sparse(x0), y0}, ok(hx, hy), ...
        dense("heapify", "x", 4, 1, 4, 1);
    "y sparse", {x0, sparse(y0)}, ok(hx, hy), ...
        dense("heapify", "y", 4, 1, 4, 1);
    "x sparse with zeros", {sparse([0; 2; 0]), [1; 2; 3]}, ...
        ok([0; 2; 0], [1; 2; 3]), dense("heapify", "x", 3, 1, 3, 1);
    "x sparse logical", {sparse(logical([1; 0; 1; 0])), y0}, ...
        ok([0; 0; 1; 1], [2; 4; 3; 1]), refused();
    "x sparse complex", {sparse(complex(x0, 1)), y0}, ...
        host("heapify", "complex"), refused();
    "x logical", {logical([1; 0; 1; 0]), y0}, ...
        ok([0; 0; 1; 1], [2; 4; 3; 1]), refused();
    "y logical", {x0, logical([1; 0; 0; 1])}, ok(hx, [0; 0; 1; 1]), refused();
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

    ## Arguments checked in order: a bad x wins over a bad y.
    "x row and y short", {x0', [1; 2]}, shorty, ...
        dense("heapify", "x", 1, 1, 1, 4);
    "x sparse and y complex", {sparse(x0), complex(y0, 1)}, ...
        fails("heapify: y must be real, not complex."), refused();

    ## Results requested: the Octave command always gives both.
    "no result requested", {x0, y0}, ok(), inplace({hx, hy});
    "one result requested", {x0, y0}, ok(hx), todo();
  };
  c = [c; special_values_rows("heapify")];
  c = [c; class_rows("heapify", {x0, y0}, {hx, hy}, {"x", "y"})];
  c = [c(:,1), repmat({"heapify"}, rows (c), 1), c(:,2:end)];
endfunction

## popmin (n, x, y); under "mex" the gateway checks x, then y (both as for
## heapify), then that n is a dense 1x1 array.
function c = popmin_rows ()
  px = [1; 3; 5; 4];  py = [3; 2; 1; 4];   # a heap
  ax = [3; 4; 5; 1];  ay = [2; 4; 1; 3];   # after popmin (4, px, py)
  r4 = {3, 1, 3};                          # its results
  count = fails ("popmin: expecte 3 input and 5 outputs.");
  mcount = fails ("popmin: Exactly 3 input arguments expected.");
  longer = fails ("popmin: n is longer than size(x,1).");
  below1 = fails ("popmin: n must be at least 1.");
  shorty = fails ("popmin: y must have at least n elements.");

  c = {
    "a heap of four", {4, px, py}, ok(r4{:}, ax, ay), inplace({4, ax, ay}, r4{:});
    "no argument", {}, count, mcount;
    "two arguments", {4, px}, count, mcount;
    "four arguments", {4, px, py, py}, count, mcount;
    "two arguments and four results", {4, px}, nout(count, 4), nout(mcount, 4);

    ## Results requested.  Under "oct" the list is always the same five.
    "no result requested", {4, px, py}, ok(), inplace({4, ax, ay});
    "one result requested", {4, px, py}, ok(3), inplace({4, ax, ay}, 3);
    "four results requested", {4, px, py}, ok(r4{:}, ax), ...
        nout(fails("popmin: Too many output arguments."), 4);

    ## Counts.  The Octave command truncates toward zero and saturates
    ## (int_value); the in-place one truncates toward zero and refuses
    ## counts outside 1..2^31-1 in words of its own.
    "n = 0", {0, px, py}, below1, refused();
    "n = -1", {-1, px, py}, below1, refused();
    "n = 0.5", {0.5, px, py}, below1, refused();
    "n = -0.5", {-0.5, px, py}, below1, refused();
    "n = -0", {-0, px, py}, below1, refused();
    "n = 2.9", {2.9, px, py}, ok(1, 1, 3, [3; 1; 5; 4], [2; 3; 1; 4]), ...
        inplace({2.9, [3; 1; 5; 4], [2; 3; 1; 4]}, 1, 1, 3);
    "n = 4.99", {4.99, px, py}, ok(r4{:}, ax, ay), ...
        inplace({4.99, ax, ay}, r4{:});
    "n = 1", {1, px, py}, ok(0, 1, 3, px, py), inplace({1, px, py}, 0, 1, 3);
    "n = 5, one more than x holds", {5, px, py}, longer, longer;
    "n = NaN", {NaN, px, py}, below1, refused();
    "n = Inf", {Inf, px, py}, longer, refused();
    "n = -Inf", {-Inf, px, py}, below1, refused();
    "n = 2^30 + 1", {2^30 + 1, px, py}, longer, longer;
    "n = 2^31 - 1", {2^31 - 1, px, py}, longer, longer;
    "n = 2^31", {2^31, px, py}, longer, refused();
    "n = -2^31", {-2^31, px, py}, below1, refused();
    "n = -2^31 - 1", {-2^31 - 1, px, py}, below1, refused();
    "n = 1e300", {1e300, px, py}, longer, refused();
    "n = -1e300", {-1e300, px, py}, below1, refused();
    "n = [2 3]", {[2 3], px, py}, ok(1, 1, 3, [3; 1; 5; 4], [2; 3; 1; 4]), ...
        scalar(1, 2);
    "n = [4; 1]", {[4; 1], px, py}, ok(r4{:}, ax, ay), scalar(2, 1);
    "n 1x1x2", {cat(3, 4, 1), px, py}, ok(r4{:}, ax, ay), scalar(1, 2);
    "n = []", {[], px, py}, host("popmin", "matrix"), scalar(0, 0);
    "n 1x0", {zeros(1, 0), px, py}, host("popmin", "matrix"), scalar(1, 0);
    "n 0x1", {zeros(0, 1), px, py}, host("popmin", "matrix"), scalar(0, 1);
    "n = '2'", {"2", px, py}, host("popmin", "string"), todo();
    "n = 'ab'", {"ab", px, py}, host("popmin", "string"), refused();
    "n cell", {{4}, px, py}, host("popmin", "cell"), refused();
    "n struct", {struct("n", 4), px, py}, host("popmin", "struct"), refused();
    "n function handle", {@() 4, px, py}, ...
        host("popmin", "function handle"), refused();
    "n complex", {complex(4, 1), px, py}, ...
        fails("popmin: n must be real, not complex."), todo();
    "n complex with zero imaginary part", {complex(4, 0), px, py}, ...
        fails("popmin: n must be real, not complex."), todo();
    "n sparse", {sparse(4), px, py}, ok(r4{:}, ax, ay), scalar(1, 1);
    "n logical", {true, px, py}, ok(0, 1, 3, px, py), todo();
    "n range", {4:5, px, py}, ok(r4{:}, ax, ay), scalar(1, 2);
    "n single 2.9", {single(2.9), px, py}, ...
        ok(1, 1, 3, [3; 1; 5; 4], [2; 3; 1; 4]), todo();

    ## Classes of x and y other than real double.
    "x char", {1, "abcd", py}, host("popmin", "string"), refused();
    "y char", {1, px, ["a"; "b"; "c"; "d"]}, host("popmin", "string"), ...
        refused();
    "x cell", {1, {1; 3; 5; 4}, py}, host("popmin", "cell"), refused();
    "y cell", {1, px, {}}, host("popmin", "cell"), refused();
    "x struct", {1, struct("a", 1), py}, host("popmin", "struct"), refused();
    "y struct", {1, px, struct()}, host("popmin", "struct"), refused();
    "x function handle", {1, @cos, py}, ...
        host("popmin", "function handle"), refused();
    "y function handle", {1, px, @cos}, ...
        host("popmin", "function handle"), refused();
    "x complex", {4, complex(px, [0; 1; 0; 0]), py}, ...
        fails("popmin: x must be real, not complex."), refused();
    "y complex", {4, px, complex(py, 1)}, ...
        fails("popmin: y must be real, not complex."), refused();
    "x sparse", {4, sparse(px), py}, ok(r4{:}, ax, ay), ...
        dense("popmin", "x", 4, 1, 4, 1);
    "y sparse", {4, px, sparse(py)}, ok(r4{:}, ax, ay), ...
        dense("popmin", "y", 4, 1, 4, 1);
    "x logical", {4, logical([0; 1; 1; 1]), py}, ...
        ok(3, 0, 3, [1; 1; 1; 0], [4; 2; 1; 3]), refused();
    "y logical", {4, px, logical([1; 0; 0; 1])}, ...
        ok(3, 1, 1, ax, [0; 1; 0; 1]), refused();
    "x and y ranges", {4, 1:4, 4:-1:1}, ok(3, 1, 4, [2 4 3 1], [3 1 2 4]), ...
        dense("popmin", "x", 1, 1, 1, 4);

    ## Empty shapes.
    "x and y 0x1, n = 1", {1, zeros(0, 1), zeros(0, 1)}, longer, longer;
    "x and y 0x1, n = 0", {0, zeros(0, 1), zeros(0, 1)}, below1, refused();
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
    "x row and n = [2 3]", {[2 3], px', py}, ...
        ok(1, 1, 3, [3 1 5 4], [2; 3; 1; 4]), dense("popmin", "x", 1, 1, 1, 4);
    "y sparse and n = 0", {0, px, sparse(py)}, below1, ...
        dense("popmin", "y", 4, 1, 4, 1);
    "n = 5 over a complex x", {5, complex(px, 1), py}, longer, refused();
    "n = 0 over a complex x", {0, complex(px, 1), py}, ...
        fails("popmin: x must be real, not complex."), refused();
  };
  c = [c; special_values_rows("popmin")];
  c = [c; class_rows("popmin", {4, px, py}, {r4{:}, ax, ay}, {"n", "x", "y"})];
  c = [c(:,1), repmat({"popmin"}, rows (c), 1), c(:,2:end)];
endfunction

## Every integer class, single and logical in each argument position.  Under
## "oct" the arguments are converted to double; under "mex" x and y must be
## double (their storage is rearranged in place), and how a count of another
## class is taken is the plug-in's own.
function c = class_rows (cmd, args, results, names)
  classes = {"single", "int8", "uint8", "int16", "uint16", "int32", ...
             "uint32", "int64", "uint64"};
  c = cell (0, 4);
  for k = 1:numel (names)
    for t = classes
      a = args;
      a{k} = cast (a{k}, t{1});
      if (strcmp (names{k}, "n"))
        mex = todo ();
      else
        mex = refused ();
      endif
      c(end+1,:) = {sprintf("%s %s", names{k}, t{1}), a, ok(results{:}), mex};
    endfor
  endfor
  ## Integers beyond 2^53 come back rounded to the nearest double.
  big = intmax ("uint64");
  if (strcmp (cmd, "heapify"))
    c(end+1,:) = {"x uint64 beyond 2^53", {[big; 0], [1; 2]}, ...
                  ok([0; double(big)], [2; 1]), refused()};
  else
    c(end+1,:) = {"x uint64 beyond 2^53", {2, [0; big], [1; 2]}, ...
                  ok(1, 0, 1, [double(big); 0], [2; 1]), refused()};
  endif
endfunction

## Keys and companions whose bits must survive: NaN payloads, a signalling
## NaN, signed zeros, infinities, a subnormal.
function c = special_values_rows (cmd)
  bits = @(u) typecast (uint64 (u), "double");
  p1 = bits (0x7FF8000000001234);  p2 = bits (0xFFF800000000BEEF);
  sn = bits (0x7FF0000000000001);  tiny = bits (1);
  if (strcmp (cmd, "heapify"))
    x = [p1; -0; Inf; -Inf; 0];  y = [p2; sn; tiny; -0; p1];
    hx = [-Inf; -0; Inf; p1; 0];  hy = [-0; sn; tiny; p2; p1];
    c = {"NaN payloads, signed zeros, infinities", {x, y}, ...
         ok(hx, hy), inplace({hx, hy})};
  else
    x = [-0; 0; p1];  y = [sn; p2; tiny];
    c = {"NaN payloads, signed zeros, a signalling NaN", {3, x, y}, ...
         ok(2, -0, sn, [0; p1; -0], [p2; tiny; sn]), ...
         inplace({3, [0; p1; -0], [p2; tiny; sn]}, 2, -0, sn)};
  endif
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

## The dense-matrix and scalar refusals of the in-place plug-ins.
function e = dense (cmd, name, er, ec, ar, ac)
  e = fails (sprintf ("%s: Expected '%s' to be a dense %dx%d matrix.  Instead it's %dx%d.", cmd, name, er, ec, ar, ac));
endfunction

function e = scalar (ar, ac)
  e = fails (sprintf ("popmin: Expected 'n' to be a scalar.  Instead it's %dx%d.", ar, ac));
endfunction

## An error whose wording is still open: it must name the command first.
function e = refused ()
  e = outcome ("error", -1);
endfunction

## Outcome still open (a result or an error, not yet written down).
function e = todo ()
  e = outcome ("todo", -1);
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
