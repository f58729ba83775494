## -*- texinfo -*-
## @deftypefn {} {@var{cases} =} pairqueue_bad_inputs ()
## The table of bad and borderline calls of the pairqueue class: the rows
## of both queue classes (tests/octave/queue_bad_inputs.m, which says what
## a row holds) and those of this class alone.
## @end deftypefn

function cases = pairqueue_bad_inputs ()
  cases = queue_bad_inputs ("pairqueue", @own_rows);
endfunction

## The rows of this class alone, made with the table's tools T.
function c = own_rows (t)
  c = [construction_rows(t); push_rows(t); storage_rows(t); other_rows(t)];
endfunction

## pairqueue (keys, values) with keys and values of every kind.
function c = construction_rows (t)
  [ok_after, fails] = deal (t.ok_after, t.fails);
  make = @(q, varargin) pairqueue (varargin{:});
  count = fails ("pairqueue:arguments", "pairqueue: pairqueue takes no argument, or keys and values; either may be followed by \"Ties\" and its value.");
  name = @(c) fails ("pairqueue:arguments", sprintf ("pairqueue: an option name must be a row of characters (\"Ties\"), not %s.", c));
  order = @(v) fails ("pairqueue:arguments", sprintf ("pairqueue: Ties must be \"any\" or \"arrival\", not %s.", v));
  none = zeros (0, 1);
  c = {
    "no argument", {}, ok_after(none, none);
    "one argument", {[1 2]}, count;
    "three arguments", {1, 2, 3}, count;
    "five arguments", {1, 2, "Ties", "any", 5}, count;
    "an option without its value", {1, 2, "Ties"}, count;
    ## The option "Ties", name and value in any case.
    "Ties arrival, no pairs", {"Ties", "arrival"}, ok_after(none, none);
    "Ties any in capitals", {"TIES", "ANY"}, ok_after(none, none);
    "pairs and Ties arrival", {[2 1 1], [20 10 11], "ties", "Arrival"}, ...
        ok_after([1; 2; 1], [10; 20; 11]);
    "pairs and Ties any", {[2 1], [20 10], "Ties", "any"}, ok_after([1; 2], [10; 20]);
    "an option name that is none", {"Tie", "arrival"}, ...
        fails("pairqueue:arguments", "pairqueue: 'Tie' is no option of pairqueue; it takes \"Ties\".");
    "an option name that is none, after pairs", {1, 2, "order", "arrival"}, ...
        fails("pairqueue:arguments", "pairqueue: 'order' is no option of pairqueue; it takes \"Ties\".");
    "an option name of a number", {1, 2, 3, 4}, name("numeric");
    "an option name of a cell", {1, 2, {"Ties"}, "any"}, name("cell");
    "an option name as a column", {1, 2, "Ties"', "any"}, name("char");
    "a tie order that is none", {"Ties", "fifo"}, order("'fifo'");
    "a tie order of a number", {"Ties", 1}, order("numeric");
    "a tie order of a cell", {[1 2], [1 2], "Ties", {"any"}}, order("cell");
    "a tie order of logical", {"Ties", true}, order("logical");
    "an empty tie order, 0x0", {"Ties", ""}, order("char");
  };
  c = [c; kinds_of_pairs(t, "construction", {})];
  c = [c(:,1), repmat({"none", 1, make}, rows (c), 1), c(:,2:end)];
endfunction

## push (q, keys, values) onto a queue of three.
function c = push_rows (t)
  [ok_after, fails] = deal (t.ok_after, t.fails);
  push_ = @(q, varargin) push (q, varargin{:});
  count = fails ("pairqueue:arguments", "pairqueue: push takes keys and values.");
  c = {
    "push of nothing", {}, count;
    "push of keys alone", {1}, count;
    "push of three arguments", {1, 2, 3}, count;
    "push of the queue itself as keys", {t.the_queue(), 1}, ...
        fails("pairqueue:badPairs", "pairqueue: keys must be a real numeric or logical array, not pairqueue.");
    "push of the queue itself as values", {1, t.the_queue()}, ...
        fails("pairqueue:badPairs", "pairqueue: values must be a real numeric or logical array, not pairqueue.");
    "push of one variable as keys and values", {[2; 4], t.same_as(1)}, ...
        ok_after([1; 2; 5; 3; 4], [10; 2; 50; 30; 4]);
    ## 3 + 2^30 - 2 pairs: judged before a single element is converted.
    "push beyond 2^30 by one", {sparse(2^30 - 2, 1), sparse(2^30 - 2, 1)}, ...
        fails("pairqueue:limit", "pairqueue: 1073741825 pairs would exceed the limit of 1073741824 per queue.");
  };
  c = [c; kinds_of_pairs(t, "push", t.three)];
  c = [c(:,1), repmat({"three", 0, push_}, rows (c), 1), c(:,2:end)];
endfunction

## The same pairs offered to a construction and to a push onto [5 3 1]
## (whose heap is keys [1; 3; 5], values [10; 30; 50]).
function c = kinds_of_pairs (t, what, base)
  fails = t.fails;
  bits = @(u) typecast (uint64 (u), "double");
  p = bits (0x7FF8000000001234);
  sn = bits (0x7FF0000000000001);
  ## The queue after the pairs went in: made of them alone, or pushed onto
  ## the base one at a time.
  after = @(keys, values) expected (t, base, keys, values);
  held = 0;
  if (! isempty (base))
    held = numel (base{1});
  endif
  cls = @(name, c) fails ("pairqueue:badPairs", sprintf ("pairqueue: %s must be a real numeric or logical array, not %s.", name, c));
  cplx = @(name) fails ("pairqueue:badPairs", sprintf ("pairqueue: %s must be real, not complex.", name));
  numel_ = @(a, b) fails ("pairqueue:badPairs", sprintf ("pairqueue: keys and values must have the same number of elements, not %d and %d.", a, b));
  c = {
    "keys char", {"ab", [1 2]}, cls("keys", "char");
    "values char", {[1 2], "ab"}, cls("values", "char");
    "keys cell", {{1, 2}, [1 2]}, cls("keys", "cell");
    "values cell", {[1 2], {}}, cls("values", "cell");
    "keys struct", {struct("a", 1), 1}, cls("keys", "struct");
    "keys function handle", {@sin, 1}, cls("keys", "function_handle");
    "values function handle", {1, @(t) t}, cls("values", "function_handle");
    "keys complex", {[1 2i], [1 2]}, cplx("keys");
    "keys complex with zero imaginary parts", {complex([1 2], 0), [1 2]}, cplx("keys");
    "values complex", {[1 2], [1i 2]}, cplx("values");
    "keys single complex", {single([1i 2]), [1 2]}, cplx("keys");
    "keys sparse complex", {sparse([1i 2]), [1 2]}, cplx("keys");
    "keys empty char", {"", []}, cls("keys", "char");
    "keys empty cell", {{}, []}, cls("keys", "cell");
    "keys class before the counts", {{1}, [1 2 3]}, cls("keys", "cell");
    "values class before the counts", {[1 2], {1}}, cls("values", "cell");
    "one key, two values", {1, [1 2]}, numel_(1, 2);
    "three keys, two values", {[1 2 3], [1; 2]}, numel_(3, 2);
    "no key, one value", {zeros(1, 0), 7}, numel_(0, 1);
    "counts before the limit", {sparse(2^30 + 1, 1), 1}, numel_(2^30 + 1, 1);
    "beyond 2^30", {sparse(2^30 + 1, 1), sparse(2^30 + 1, 1)}, ...
        fails("pairqueue:limit", ...
              sprintf("pairqueue: %d pairs would exceed the limit of 1073741824 per queue.", ...
                      2^30 + 1 + held));
    ## Accepted: every real numeric class, logical, sparse, ranges, empty
    ## and N-d shapes, in column-major order, converted to double.
    "no pairs, 0x0 and 1x0", {[], zeros(1, 0)}, after(zeros(0, 1), zeros(0, 1));
    "no pairs, int8 0x3 and logical 3x0", {int8(zeros(0, 3)), false(3, 0)}, ...
        after(zeros(0, 1), zeros(0, 1));
    "int8 and uint16", {int8([4 -2]), uint16([7 9])}, after([4; -2], [7; 9]);
    "int32 and uint32", {int32([4 -2]), uint32([7 9])}, after([4; -2], [7; 9]);
    "int64 and uint64 beyond 2^53", {int64([4 intmax("int64")]), uint64([7 intmax("uint64")])}, ...
        after([4; double(intmax("int64"))], [7; double(intmax("uint64"))]);
    "single", {single([2.5 0.1]), single([1 2])}, after([2.5; double(single(0.1))], [1; 2]);
    "logical", {logical([1 0]), true(1, 2)}, after([1; 0], [1; 1]);
    "sparse double", {sparse([0 4; 2 0]), (1:4)'}, after([0; 2; 4; 0], (1:4)');
    "sparse logical", {sparse(logical([1 0])), [1 2]}, after([1; 0], [1; 2]);
    "ranges", {3:-1:1, 10:10:30}, after([3; 2; 1], [10; 20; 30]);
    "a matrix and an N-d array", {[4 3; 2 1], ones(1, 2, 2)}, ...
        after([4; 2; 3; 1], [1; 1; 1; 1]);
    "a row and a column", {[2 1], [20; 10]}, after([2; 1], [20; 10]);
    "NaN payloads, a signalling NaN, signed zeros, infinities", ...
        {[p; -0; Inf; -Inf; 0], [sn; -0; p; 1; 2]}, ...
        after([p; -0; Inf; -Inf; 0], [sn; -0; p; 1; 2]);
    "NaN keys behind every number, in their order", ...
        {[NaN; 4; p; -1; NaN], [1; 2; 3; 4; 5]}, ...
        after([NaN; 4; p; -1; NaN], [1; 2; 3; 4; 5]);
  };
  c(:,1) = strcat ({[what ": "]}, c(:,1));
endfunction

## The queue that keys and values make, alone (base empty) or pushed onto
## the heap base = {x, y}: rebuilt whole when they are at least a third as
## many as the heap holds (and more than one), otherwise pushed one at a
## time; computed by the reference heap of tests/octave/helpers/
## (pairheap_ref_*), independent of the plug-ins.
function e = expected (t, base, keys, values)
  keys = double (full (keys(:)));  values = double (full (values(:)));
  ## The pairs with a NaN key wait behind the heap, in their order.
  nan = isnan (keys);
  nk = keys(nan);  nv = values(nan);
  keys = keys(! nan);  values = values(! nan);
  if (isempty (base))
    [x, y] = pairheap_ref_build (keys, values);
  elseif (numel (keys) > 1 && 3 * numel (keys) >= numel (base{1}))
    [x, y] = pairheap_ref_build ([base{1}; keys], [base{2}; values]);
  else
    [x, y] = deal (base{:});
    for j = 1:numel (keys)
      [x, y] = pairheap_ref_push (numel (x), x, y, keys(j), values(j));
    endfor
  endif
  e = t.ok_after ([x; nk], [y; nv]);
endfunction

## A queue without storage (deleted) refuses a push, and Ties, before the
## arguments are judged.
function c = storage_rows (t)
  gone = t.fails ("pairqueue:noStorage", "pairqueue: the queue has no storage (it was deleted, or its backend was unloaded).");
  c = {
    "push of a deleted queue", 0, @(q) push (q, 2, 20), gone;
    "push of a deleted queue with bad keys", 0, @(q) push (q, "ab", 20), gone;
    "push by method syntax of a deleted queue", 0, @(q) q.push (2, 20), gone;
    "Ties of a deleted queue", 1, @(q) q.Ties, gone;
  };
  c = t.deleted (c);
endfunction

## The calls of push, and of the backend, that the other class has not.
function c = other_rows (t)
  fails = t.fails;
  name = @(shown) fails ("pairqueue:backend", sprintf ("pairqueue: '%s' is no operation of the backend.", shown));
  c = {
    "push with a result asked for", "three", 1, @(q, varargin) push (q, varargin{:}), {2, 20}, ...
        fails("pairqueue:results", "pairqueue: push gives no result.");
    "push with the queue last", "three", 0, @(q) push (1, 2, q), {}, ...
        fails("pairqueue:notQueue", "pairqueue: q must be a pairqueue, not double.");
    "push onto an array of queues", "three", 0, @(q) push (t.twice (q), 1, 2), {}, ...
        fails("pairqueue:notQueue", "pairqueue: q must be one pairqueue, not an array of 2.");
    ## An empty queue of the other class is no empty array.
    "horzcat of a queue and an empty idqueue", "three", 1, @(q) horzcat (q, idqueue ()), {}, foreign(t);
    "backend pop of k with three results", "three", 3, @(q) pairqueue_backend ("pop", q, {2}), {}, ...
        fails("pairqueue:results", "pairqueue: pop gives at most 2 results, not 3.");
    "backend push with a result", "three", 1, @(q) pairqueue_backend ("push", q, {7, 70}), {}, ...
        fails("pairqueue:results", "pairqueue: push gives no result.");
    "backend name with a NUL and more", "three", 2, @(q) pairqueue_backend (["pop" char(0) "xyz"], q, {}), {}, name("pop?xyz");
    "backend name beyond ASCII", "three", 2, @(q) pairqueue_backend ("p\xc3\xb6p", q, {}), {}, name("p??p");
    "backend check of no method", "three", 0, @(q, varargin) pairqueue_backend (varargin{:}), {"check", "display", {}, 0}, ...
        fails("pairqueue:backend", "pairqueue: 'display' is no method of the class.");
  };
endfunction

## Concatenation with an empty idqueue: refused as a foreign class where
## the host makes arrays of objects (Octave 11), before as any
## concatenation of the class is.
function e = foreign (t)
  if (compare_versions (OCTAVE_VERSION, "11.0.0", "<"))
    e = t.fails ("pairqueue:concatenate", sprintf ("pairqueue: Octave %s makes no array of objects by horzcat (Octave 11 does); keep queues in a cell, {q, r}.", OCTAVE_VERSION));
  else
    e = t.fails ("pairqueue:concatenate", "pairqueue: queues concatenate with queues only, not with idqueue.");
  endif
endfunction
