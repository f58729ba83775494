## -*- texinfo -*-
## @deftypefn {} {@var{cases} =} pairqueue_bad_inputs ()
## The table of bad and borderline calls of the pairqueue class, one row
## per call, with the outcome expected of it.  Both backends give the same
## outcome, so there is one column for both.
##
## Each element of the struct array @var{cases} has the fields
## @table @code
## @item name
## what the row is about; unique;
## @item state
## the queue the call is made on: @code{"three"} (keys [5 3 1], values
## [50 30 10]), @code{"empty"}, or @code{"none"} for a construction;
## @item nout
## the number of results asked for;
## @item call
## a function of the queue and the arguments that makes the call;
## @item args
## the arguments; @code{the_queue ()} stands for the queue the call is made
## on, @code{same_as (k)} for the very variable passed as argument k;
## @item want
## made by @code{ok} (results...), @code{ok_after} (keys, values,
## results...) for a call that changes the queue, @code{fails} (id, text)
## for a refusal of the class with its identifier, or @code{host} (pattern)
## for one of the host's
## own (a count of results, or a property set from outside).
## @end table
##
## tests/octave/run_bad_inputs.m runs the table;
## pairqueue_bad_inputs_judge.m judges each case, and says what it demands
## of every case besides the outcome written here.
## @end deftypefn

function cases = pairqueue_bad_inputs ()
  c = [construction_rows(); push_rows(); pop_rows(); other_rows(); ...
       mfile_rows(); array_rows(); backend_rows()];
  cases = cell2struct (c, {"name", "state", "nout", "call", "args", "want"}, 2);
endfunction

## pairqueue (keys, values) with keys and values of every kind.
function c = construction_rows ()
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
  c = [c; kinds_of_pairs("construction", {})];
  c = [c(:,1), repmat({"none", 1, make}, rows (c), 1), c(:,2:end)];
endfunction

## push (q, keys, values) onto a queue of three.
function c = push_rows ()
  push_ = @(q, varargin) push (q, varargin{:});
  count = fails ("pairqueue:arguments", "pairqueue: push takes keys and values.");
  c = {
    "push of nothing", {}, count;
    "push of keys alone", {1}, count;
    "push of three arguments", {1, 2, 3}, count;
    "push of the queue itself as keys", {the_queue(), 1}, ...
        fails("pairqueue:badPairs", "pairqueue: keys must be a real numeric or logical array, not pairqueue.");
    "push of the queue itself as values", {1, the_queue()}, ...
        fails("pairqueue:badPairs", "pairqueue: values must be a real numeric or logical array, not pairqueue.");
    "push of one variable as keys and values", {[2; 4], same_as(1)}, ...
        ok_after([1; 2; 5; 3; 4], [10; 2; 50; 30; 4]);
    ## 3 + 2^30 - 2 pairs: judged before a single element is converted.
    "push beyond 2^30 by one", {sparse(2^30 - 2, 1), sparse(2^30 - 2, 1)}, ...
        fails("pairqueue:limit", "pairqueue: 1073741825 pairs would exceed the limit of 1073741824 per queue.");
  };
  c = [c; kinds_of_pairs("push", {[1; 3; 5], [10; 30; 50]})];
  c = [c(:,1), repmat({"three", 0, push_}, rows (c), 1), c(:,2:end)];
endfunction

## The same pairs offered to a construction and to a push onto [5 3 1]
## (whose heap is keys [1; 3; 5], values [10; 30; 50]).
function c = kinds_of_pairs (what, base)
  bits = @(u) typecast (uint64 (u), "double");
  p = bits (0x7FF8000000001234);
  sn = bits (0x7FF0000000000001);
  ## The queue after the pairs went in: made of them alone, or pushed onto
  ## the base one at a time.
  after = @(keys, values) expected (base, keys, values);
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
function e = expected (base, keys, values)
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
  e = ok_after ([x; nk], [y; nv]);
endfunction

## pop (q) and pop (q, k) on the queue [5 3 1] with values [50 30 10].
function c = pop_rows ()
  pop1 = @(q, varargin) pop (q, varargin{:});
  whole = @(v) fails ("pairqueue:badK", sprintf ("pairqueue: k must be a whole number from 0 to Count, not %s.", v));
  beyond = @(v) fails ("pairqueue:badK", sprintf ("pairqueue: k is %s, but the queue holds 3 pairs.", v));
  scalar = @(r, c) fails ("pairqueue:badK", sprintf ("pairqueue: k must be a scalar, not %dx%d.", r, c));
  numeric = @(c) fails ("pairqueue:badK", sprintf ("pairqueue: k must be a real numeric scalar, not %s.", c));
  rest = {[3; 5], [30; 50]};
  c = {
    "pop", "three", 2, {}, ok_after(rest{:}, 1, 10);
    "pop of an empty queue", "empty", 2, {}, fails("pairqueue:empty", "pairqueue: pop of an empty queue.");
    "pop with one result asked for", "three", 1, {}, ok_after(rest{:}, 1);
    "pop with no result asked for", "three", 0, {}, ok_after(rest{:});
    "pop with three results asked for", "three", 3, {}, ...
        fails("pairqueue:results", "pairqueue: pop gives at most 2 results, not 3.");
    "pop of two arguments", "three", 2, {1, 1}, ...
        fails("pairqueue:arguments", "pairqueue: pop takes at most one argument, k.");
    "pop of k = 0", "three", 2, {0}, ok_after([1; 3; 5], [10; 30; 50], zeros(0, 1), zeros(0, 1));
    "pop of k = -0", "three", 2, {-0}, ok_after([1; 3; 5], [10; 30; 50], zeros(0, 1), zeros(0, 1));
    "pop of k = 0 from an empty queue", "empty", 2, {0}, ...
        ok_after(zeros(0, 1), zeros(0, 1), zeros(0, 1), zeros(0, 1));
    "pop of k = 1", "three", 2, {1}, ok_after(rest{:}, 1, 10);
    "pop of k = Count", "three", 2, {3}, ok_after(zeros(0, 1), zeros(0, 1), [1; 3; 5], [10; 30; 50]);
    "pop of k int8", "three", 2, {int8(2)}, ok_after(5, 50, [1; 3], [10; 30]);
    "pop of k single", "three", 2, {single(2)}, ok_after(5, 50, [1; 3], [10; 30]);
    "pop of k uint64", "three", 2, {uint64(2)}, ok_after(5, 50, [1; 3], [10; 30]);
    "pop of k sparse", "three", 2, {sparse(2)}, ok_after(5, 50, [1; 3], [10; 30]);
    "pop of k = Count + 1", "three", 2, {4}, beyond("4");
    "pop of k = Inf", "three", 2, {Inf}, beyond("Inf");
    "pop of k = 2^31", "three", 2, {2^31}, beyond("2147483648");
    ## 64-bit integers beyond 2^53 named as given, not as their doubles.
    "pop of k uint64 max", "three", 2, {intmax("uint64")}, beyond("18446744073709551615");
    "pop of k int64 2^53 + 1", "three", 2, {int64(9007199254740993)}, beyond("9007199254740993");
    "pop of k int64 min", "three", 2, {intmin("int64")}, whole("-9223372036854775808");
    "pop of k = -1", "three", 2, {-1}, whole("-1");
    "pop of k = -Inf", "three", 2, {-Inf}, whole("-Inf");
    "pop of k = 0.5", "three", 2, {0.5}, whole("0.5");
    "pop of k = 2.5", "three", 2, {2.5}, whole("2.5");
    "pop of k = NaN", "three", 2, {NaN}, whole("NaN");
    "pop of k = []", "three", 2, {[]}, scalar(0, 0);
    "pop of k = [1 2]", "three", 2, {[1 2]}, scalar(1, 2);
    "pop of k 2x2x2", "three", 2, {ones(2, 2, 2)}, scalar(2, 4);
    "pop of k logical", "three", 2, {true}, numeric("logical");
    "pop of k char", "three", 2, {"1"}, numeric("char");
    "pop of k cell", "three", 2, {{1}}, numeric("cell");
    "pop of k struct", "three", 2, {struct()}, numeric("struct");
    "pop of k function handle", "three", 2, {@() 1}, numeric("function_handle");
    "pop of k the queue", "three", 2, {the_queue()}, numeric("pairqueue");
    "pop of k complex", "three", 2, {1i}, fails("pairqueue:badK", "pairqueue: k must be real, not complex.");
    "pop of k complex with zero imaginary part", "three", 2, {complex(1, 0)}, ...
        fails("pairqueue:badK", "pairqueue: k must be real, not complex.");
  };
  c = [c(:,1:2), c(:,3), repmat({pop1}, rows (c), 1), c(:,4:end)];
endfunction

## The other methods.
function c = other_rows ()
  none = @(m) fails ("pairqueue:arguments", sprintf ("pairqueue: %s takes no argument.", m));
  heap = {[1; 3; 5], [10; 30; 50]};
  c = {
    "peek", "three", 2, @(q) peek (q), {}, ok_after(heap{:}, 1, 10);
    "peek of an empty queue", "empty", 2, @(q) peek (q), {}, ...
        fails("pairqueue:empty", "pairqueue: peek of an empty queue.");
    "peek of an argument", "three", 2, @(q, varargin) peek (q, varargin{:}), {1}, none("peek");
    "peek with three results", "three", 3, @(q) peek (q), {}, ...
        fails("pairqueue:results", "pairqueue: peek gives at most 2 results, not 3.");
    "isempty", "three", 1, @(q) isempty (q), {}, ok_after(heap{:}, false);
    "isempty of an empty queue", "empty", 1, @(q) isempty (q), {}, ...
        ok_after(zeros(0, 1), zeros(0, 1), true);
    "isempty of an argument", "three", 1, @(q, varargin) isempty (q, varargin{:}), {1}, none("isempty");
    "Count", "three", 1, @(q) q.Count, {}, ok_after(heap{:}, 3);
    "Count set", "three", 0, @(q) set_count (q), {}, ...
        host("^subsasgn: property 'Count' has private access and cannot be set in this context$");
    "Id set", "three", 0, @(q) set_id (q), {}, ...
        host("^subsasgn: property 'Id' has private access and cannot be set in this context$");
    "contents", "three", 2, @(q) contents (q), {}, ok_after(heap{:}, heap{:});
    "contents of an empty queue", "empty", 2, @(q) contents (q), {}, ...
        ok_after(zeros(0, 1), zeros(0, 1), zeros(0, 1), zeros(0, 1));
    "contents of an argument", "three", 2, @(q, varargin) contents (q, varargin{:}), {1}, none("contents");
    "copy of an argument", "three", 1, @(q, varargin) copy (q, varargin{:}), {1}, none("copy");
    "disp of an argument", "three", 0, @(q, varargin) disp (q, varargin{:}), {1}, none("disp");
    "push with a result asked for", "three", 1, @(q, varargin) push (q, varargin{:}), {2, 20}, ...
        fails("pairqueue:results", "pairqueue: push gives no result.");
    "isempty with two results", "three", 2, @(q) isempty (q), {}, ...
        fails("pairqueue:results", "pairqueue: isempty gives at most 1 result, not 2.");
    "pop with the queue second", "three", 2, @(q) pop (3, q), {}, ...
        fails("pairqueue:notQueue", "pairqueue: q must be a pairqueue, not double.");
    "push with the queue last", "three", 0, @(q) push (1, 2, q), {}, ...
        fails("pairqueue:notQueue", "pairqueue: q must be a pairqueue, not double.");
    "isempty with the queue second", "three", 1, @(q) isempty ([], q), {}, ...
        fails("pairqueue:arguments", "pairqueue: isempty takes no argument.");
  };
endfunction

## The counts of the methods that m-code serves, judged with the texts of
## the compiled ones.
function c = mfile_rows ()
  args = @(m) fails ("pairqueue:arguments", sprintf ("pairqueue: %s takes no argument.", m));
  most = @(m, n, k) fails ("pairqueue:results", sprintf ("pairqueue: %s gives at most %d result%s, not %d.", m, n, repmat ("s", 1, n > 1), k));
  none = @(m) fails ("pairqueue:results", sprintf ("pairqueue: %s gives no result.", m));
  saved = struct ("Format", 1, "Keys", [1; 2], "Values", [10; 20]);
  load_ = @(q, varargin) pairqueue.loadobj (varargin{:});
  c = {
    "contents with three results", "three", 3, @(q) contents (q), {}, most("contents", 2, 3);
    "copy with two results", "three", 2, @(q) copy (q), {}, most("copy", 1, 2);
    "disp with a result", "three", 1, @(q) disp (q), {}, none("disp");
    "disp of an argument with a result", "three", 1, @(q, varargin) disp (q, varargin{:}), {1}, none("disp");
    "saveobj of an argument", "three", 1, @(q, varargin) saveobj (q, varargin{:}), {1}, args("saveobj");
    "saveobj with two results", "three", 2, @(q) saveobj (q), {}, most("saveobj", 1, 2);
    ## In Octave delete runs compiled, as the destructor too
    ## (queues/oct/keep_class.cc).
    "delete of an argument", "three", 0, @(q, varargin) delete (q, varargin{:}), {1}, args("delete");
    "delete with a result", "three", 1, @(q) delete (q), {}, none("delete");
    "loadobj of no argument", "three", 1, load_, {}, ...
        fails("pairqueue:arguments", "pairqueue: loadobj takes one argument, s.");
    "loadobj of two arguments", "three", 1, load_, {saved, 1}, ...
        fails("pairqueue:arguments", "pairqueue: loadobj takes one argument, s.");
    "loadobj with two results", "three", 2, load_, {saved}, most("loadobj", 1, 2);
    "loadobj of a bad struct with two results", "three", 2, load_, {3}, most("loadobj", 1, 2);
    "loadobj", "three", 1, @(q, s) pairqueue.loadobj (s).Count, {saved}, ok_after([1; 3; 5], [10; 30; 50], 2);
    "loadobj of the queue", "three", 1, load_, {the_queue()}, ...
        fails("pairqueue:badSaved", "pairqueue: loadobj takes a struct that saveobj made, not pairqueue.");
    "loadobj of Format true", "three", 1, load_, {setfield(saved, "Format", true)}, ...
        fails("pairqueue:badSaved", "pairqueue: the struct is of no format this class reads.");
    ## The interpreter gives the constructor and a property one result,
    ## and refuses more before any code of the class runs.
    "Count with two results", "three", 2, @(q) q.Count, {}, ...
        host("^some elements undefined in return list$");
    "pairqueue with two results", "none", 2, @(q) pairqueue (), {}, ...
        host("^(some elements|element number 2) undefined in return list$");
  };
endfunction

## Arrays of queues: every method but delete and disp refuses one;
## concatenation makes one where the host makes arrays of objects
## (Octave 11), and is refused before (by the class, or by Octave's own
## text for brackets).
function c = array_rows ()
  one = fails ("pairqueue:notQueue", "pairqueue: q must be one pairqueue, not an array of 2.");
  if (compare_versions (OCTAVE_VERSION, "11.0.0", "<"))
    made = @(how, sz) fails ("pairqueue:concatenate", sprintf ("pairqueue: Octave %s makes no array of objects by %s (Octave 11 does); keep queues in a cell, {q, r}.", OCTAVE_VERSION, how));
    bracket = @(how, sz) host (sprintf ("^pairqueue/%s method failed$", how));
    mixed = made ("horzcat");
    foreign = mixed;
  else
    made = @(how, sz) ok (sz);
    bracket = made;
    mixed = fails ("pairqueue:concatenate", "pairqueue: queues concatenate with queues only, not with double.");
    ## An empty queue of the other class is no empty array.
    foreign = fails ("pairqueue:concatenate", "pairqueue: queues concatenate with queues only, not with idqueue.");
  endif
  c = {
    "pop of an array of queues", "three", 2, @(q) pop (twice (q)), {}, one;
    "push onto an array of queues", "three", 0, @(q) push (twice (q), 1, 2), {}, one;
    "contents of an array of queues", "three", 2, @(q) contents (twice (q)), {}, one;
    "copy of an array of queues", "three", 1, @(q) copy (twice (q)), {}, one;
    "saveobj of an array of queues", "three", 1, @(q) saveobj (twice (q)), {}, one;
    "isempty of an array of queues", "three", 1, @(q) isempty (twice (q)), {}, one;
    "horzcat of queues", "three", 1, @(q) size (horzcat (q, q)), {}, made("horzcat", [1 2]);
    "vertcat of queues", "three", 1, @(q) size (vertcat (q, q)), {}, made("vertcat", [2 1]);
    "cat of queues", "three", 1, @(q) size (cat (3, q, q)), {}, made("cat", [1 1 2]);
    "repmat of a queue", "three", 1, @(q) size (repmat (q, 2, 2)), {}, made("repmat", [2 2]);
    "[q, q]", "three", 1, @(q) size ([q, q]), {}, bracket("horzcat", [1 2]);
    "[q; q]", "three", 1, @(q) size ([q; q]), {}, bracket("vertcat", [2 1]);
    "[q, q; q, q]", "three", 1, @(q) size ([q, q; q, q]), {}, bracket("horzcat", [2 2]);
    "horzcat of a queue and a number", "three", 1, @(q) horzcat (q, 1), {}, mixed;
    "horzcat of a queue and an empty idqueue", "three", 1, @(q) horzcat (q, idqueue ()), {}, foreign;
  };
endfunction

## An array of two handles of q.
function c = twice (q)
  c = q;
  c(2) = q;
endfunction

## pairqueue_backend called otherwise than the class calls it: refused
## before anything changes, with one text in both flavours.
function c = backend_rows ()
  b = @(q, varargin) pairqueue_backend (varargin{:});
  name = @(shown) fails ("pairqueue:backend", sprintf ("pairqueue: '%s' is no operation of the backend.", shown));
  c = {
    "backend pop with four results", "three", 4, @(q) pairqueue_backend ("pop", q, {}), {}, ...
        fails("pairqueue:results", "pairqueue: pop gives at most 2 results, not 4.");
    "backend pop of k with three results", "three", 3, @(q) pairqueue_backend ("pop", q, {2}), {}, ...
        fails("pairqueue:results", "pairqueue: pop gives at most 2 results, not 3.");
    "backend new with two results", "three", 2, b, {"new", {1:3, 1:3}}, ...
        fails("pairqueue:results", "pairqueue: pairqueue gives at most 1 result, not 2.");
    "backend push with a result", "three", 1, @(q) pairqueue_backend ("push", q, {7, 70}), {}, ...
        fails("pairqueue:results", "pairqueue: push gives no result.");
    "backend name with a NUL", "three", 2, @(q) pairqueue_backend (["pop" char(0)], q, {}), {}, name("pop?");
    "backend name with a NUL and more", "three", 2, @(q) pairqueue_backend (["pop" char(0) "xyz"], q, {}), {}, name("pop?xyz");
    "backend name of 40 characters", "three", 2, @(q) pairqueue_backend (repmat ("x", 1, 40), q, {}), {}, name(repmat ("x", 1, 32));
    "backend name in capitals", "three", 2, @(q) pairqueue_backend ("POP", q, {}), {}, name("POP");
    "backend name beyond ASCII", "three", 2, @(q) pairqueue_backend ("p\xc3\xb6p", q, {}), {}, name("p??p");
    "backend check of no method", "three", 0, b, {"check", "display", {}, 0}, ...
        fails("pairqueue:backend", "pairqueue: 'display' is no method of the class.");
    "backend check without the results", "three", 0, b, {"check", "disp", {}}, ...
        fails("pairqueue:backend", "pairqueue: the backend's check takes a method's name, its arguments as one cell and the number of results asked.");
  };
endfunction

function set_count (q)
  q.Count = 5;
endfunction

function set_id (q)
  q.Id = [1 2];
endfunction

## Markers of arguments: the queue the call is made on, and the very
## variable passed as argument k.
function m = the_queue ()
  m = struct ("pairqueue_marker", "queue");
endfunction

function m = same_as (k)
  m = struct ("pairqueue_marker", k);
endfunction

## Outcomes (queue_outcome.m says what each demands).
function e = ok (varargin)
  e = queue_outcome ("ok", varargin{:});
endfunction

function e = ok_after (keys, values, varargin)
  e = queue_outcome ("ok_after", keys, values, varargin{:});
endfunction

function e = fails (id, text)
  e = queue_outcome ("fails", id, text);
endfunction

function e = host (pattern)
  e = queue_outcome ("host", pattern);
endfunction
