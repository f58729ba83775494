## -*- texinfo -*-
## @deftypefn {} {@var{cases} =} queue_bad_inputs (@var{class}, @var{own})
## The table of bad and borderline calls of the queue class @var{class},
## one row per call, with the outcome expected of it: the rows that both
## classes share, written once here over the class, and the class's own,
## @code{@var{own} (@var{t})}, made with the tools @var{t} below.  Both
## backends give the same outcome, so there is one column for both.
##
## Each element of the struct array @var{cases} has the fields
## @table @code
## @item name
## what the row is about; unique;
## @item state
## the queue the call is made on: @code{"three"} (@var{class} ([5 3 1],
## [50 30 10]): by pop order, and for idqueue by ascending id, [1; 3; 5]
## with [10; 30; 50]), @code{"empty"}, @code{"deleted"} (three, then
## deleted), or @code{"none"} for a construction;
## @item nout
## the number of results asked for;
## @item call
## a function of the queue and the arguments that makes the call;
## @item args
## the arguments; @code{@var{t}.the_queue ()} stands for the queue the call
## is made on, @code{@var{t}.same_as (k)} for the very variable passed as
## argument k;
## @item want
## made by @code{@var{t}.ok} (results...), @code{@var{t}.ok_after} (a, b,
## results...) for a call that changes the queue (the arrays of
## @code{contents} afterwards), @code{@var{t}.fails} (id, text) for a
## refusal of the class with its identifier, or @code{@var{t}.host}
## (pattern) for one of the host's own (a count of results, or a property
## set from outside).
## @end table
##
## The tools @var{t} hold those makers and @code{twice} (@var{q}), an
## array of two handles of @var{q}; @code{deleted} (@var{rows}), rows of
## name, nout, call and want made rows of the deleted queue; @code{three}, the arrays of the queue
## "three"; @code{cls}, the class; and what the class's texts name:
## @code{a} (the class with its article), @code{k} (the argument of
## @code{pop}), @code{badK} (its identifier), @code{noun} (what the
## queue holds), @code{saved} (a struct that @code{saveobj} makes) and
## @code{loadobj}, the class's.
##
## tests/octave/run_bad_inputs.m runs a class's table,
## tests/CLASS/CLASS_bad_inputs.m; queue_bad_inputs_judge.m judges each
## case, and says what it demands of every case besides the outcome
## written here.
## @end deftypefn

function cases = queue_bad_inputs (cls, own)
  t = tools (cls);
  c = [own(t); pop_rows(t); other_rows(t); mfile_rows(t); ...
       storage_rows(t); array_rows(t); backend_rows(t)];
  cases = cell2struct (c, {"name", "state", "nout", "call", "args", "want"}, 2);
endfunction

function t = tools (cls)
  marker = [cls "_marker"];
  t = struct ("cls", cls, "three", {{[1; 3; 5], [10; 30; 50]}});
  t.ok = @(varargin) queue_outcome ("ok", varargin{:});
  t.ok_after = @(varargin) queue_outcome ("ok_after", varargin{:});
  t.fails = @(id, text) queue_outcome ("fails", id, text);
  t.host = @(pattern) queue_outcome ("host", pattern);
  t.the_queue = @() struct (marker, "queue");
  t.same_as = @(k) struct (marker, k);
  t.twice = @twice;
  t.deleted = @deleted;
  switch (cls)
    case "pairqueue"
      [t.a, t.k, t.badK, t.noun] = deal ("a pairqueue", "k", "pairqueue:badK", "pairs");
      t.saved = struct ("Format", 1, "Keys", [1; 2], "Values", [10; 20]);
      t.loadobj = @(varargin) pairqueue.loadobj (varargin{:});
    case "idqueue"
      [t.a, t.k, t.badK, t.noun] = deal ("an idqueue", "m", "idqueue:badM", "ids");
      t.saved = struct ("Format", 1, "Ids", [2; 4], "Keys", [20; 40]);
      t.loadobj = @(varargin) idqueue.loadobj (varargin{:});
  endswitch
endfunction

## An array of two handles of q.
function c = twice (q)
  c = q;
  c(2) = q;
endfunction

## Rows {name, nout, call, want} of calls without arguments on the
## deleted queue, as rows of the table.
function c = deleted (c)
  c = [c(:,1), repmat({"deleted"}, rows (c), 1), c(:,2:3), ...
       repmat({{}}, rows (c), 1), c(:,4)];
endfunction

## pop (q) and pop (q, k) on the queue of three, in pop order 1, 3, 5.
function c = pop_rows (t)
  cls = t.cls;
  [ok_after, fails] = deal (t.ok_after, t.fails);
  pop1 = @(q, varargin) pop (q, varargin{:});
  k = @(text) regexprep (text, '\<k\>', t.k);
  bad = @(text) fails (t.badK, [cls ": " k(text)]);
  whole = @(v) bad (sprintf ("k must be a whole number from 0 to Count, not %s.", v));
  beyond = @(v) bad (sprintf ("k is %s, but the queue holds 3 %s.", v, t.noun));
  scalar = @(r, c) bad (sprintf ("k must be a scalar, not %dx%d.", r, c));
  numeric = @(c) bad (sprintf ("k must be a real numeric scalar, not %s.", c));
  cplx = bad ("k must be real, not complex.");
  h = t.three;
  rest = {[3; 5], [30; 50]};
  none = {zeros(0, 1), zeros(0, 1)};
  most = fails ([cls ":results"], [cls ": pop gives at most 2 results, not 3."]);
  c = {
    "pop", "three", 2, {}, ok_after(rest{:}, 1, 10);
    "pop of an empty queue", "empty", 2, {}, fails([cls ":empty"], [cls ": pop of an empty queue."]);
    "pop with one result asked for", "three", 1, {}, ok_after(rest{:}, 1);
    "pop with no result asked for", "three", 0, {}, ok_after(rest{:});
    "pop with three results asked for", "three", 3, {}, most;
    "pop of two arguments", "three", 2, {1, 1}, ...
        fails([cls ":arguments"], sprintf ("%s: pop takes at most one argument, %s.", cls, t.k));
    "pop of k with three results asked for", "three", 3, {1}, most;
    "pop of k = 0", "three", 2, {0}, ok_after(h{:}, none{:});
    "pop of k = -0", "three", 2, {-0}, ok_after(h{:}, none{:});
    "pop of k = 0 from an empty queue", "empty", 2, {0}, ok_after(none{:}, none{:});
    "pop of k = 1 from an empty queue", "empty", 2, {1}, ...
        bad(sprintf ("k is 1, but the queue holds 0 %s.", t.noun));
    "pop of k = 1", "three", 2, {1}, ok_after(rest{:}, 1, 10);
    "pop of k = Count", "three", 2, {3}, ok_after(none{:}, h{:});
    "pop of k = Count with no result asked for", "three", 0, {3}, ok_after(none{:});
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
    "pop of k int8 -1", "three", 2, {int8(-1)}, whole("-1");
    "pop of k = []", "three", 2, {[]}, scalar(0, 0);
    "pop of k = [1 2]", "three", 2, {[1 2]}, scalar(1, 2);
    "pop of k 2x2x2", "three", 2, {ones(2, 2, 2)}, scalar(2, 4);
    "pop of k logical", "three", 2, {true}, numeric("logical");
    "pop of k char", "three", 2, {"1"}, numeric("char");
    "pop of k cell", "three", 2, {{1}}, numeric("cell");
    "pop of k struct", "three", 2, {struct()}, numeric("struct");
    "pop of k function handle", "three", 2, {@() 1}, numeric("function_handle");
    "pop of k the queue", "three", 2, {t.the_queue()}, numeric(cls);
    "pop of k complex", "three", 2, {1i}, cplx;
    "pop of k complex with zero imaginary part", "three", 2, {complex(1, 0)}, cplx;
  };
  c(:,1) = cellfun (k, c(:,1), "UniformOutput", false);
  c = [c(:,1:3), repmat({pop1}, rows (c), 1), c(:,4:end)];
endfunction

## The other methods that both classes have.
function c = other_rows (t)
  cls = t.cls;
  [ok_after, fails, host] = deal (t.ok_after, t.fails, t.host);
  none = @(m) fails ([cls ":arguments"], sprintf ("%s: %s takes no argument.", cls, m));
  h = t.three;
  c = {
    "peek", "three", 2, @(q) peek (q), {}, ok_after(h{:}, 1, 10);
    "peek of an empty queue", "empty", 2, @(q) peek (q), {}, ...
        fails([cls ":empty"], [cls ": peek of an empty queue."]);
    "peek of an argument", "three", 2, @(q, varargin) peek (q, varargin{:}), {1}, none("peek");
    "peek with three results", "three", 3, @(q) peek (q), {}, ...
        fails([cls ":results"], [cls ": peek gives at most 2 results, not 3."]);
    "isempty", "three", 1, @(q) isempty (q), {}, ok_after(h{:}, false);
    "isempty of an empty queue", "empty", 1, @(q) isempty (q), {}, ...
        ok_after(zeros(0, 1), zeros(0, 1), true);
    "isempty of an argument", "three", 1, @(q, varargin) isempty (q, varargin{:}), {1}, none("isempty");
    "isempty with two results", "three", 2, @(q) isempty (q), {}, ...
        fails([cls ":results"], [cls ": isempty gives at most 1 result, not 2."]);
    "Count", "three", 1, @(q) q.Count, {}, ok_after(h{:}, 3);
    "Count set", "three", 0, @(q) set_count (q), {}, ...
        host("^subsasgn: property 'Count' has private access and cannot be set in this context$");
    "Id set", "three", 0, @(q) set_id (q), {}, ...
        host("^subsasgn: property 'Id' has private access and cannot be set in this context$");
    "contents", "three", 2, @(q) contents (q), {}, ok_after(h{:}, h{:});
    "contents of an empty queue", "empty", 2, @(q) contents (q), {}, ...
        ok_after(zeros(0, 1), zeros(0, 1), zeros(0, 1), zeros(0, 1));
    "contents of an argument", "three", 2, @(q, varargin) contents (q, varargin{:}), {1}, none("contents");
    "copy of an argument", "three", 1, @(q, varargin) copy (q, varargin{:}), {1}, none("copy");
    "copy", "three", 1, @(q) copy (q).Count, {}, ok_after(h{:}, 3);
    "disp of an argument", "three", 0, @(q, varargin) disp (q, varargin{:}), {1}, none("disp");
    "pop with the queue second", "three", 2, @(q) pop (3, q), {}, ...
        fails([cls ":notQueue"], sprintf ("%s: q must be %s, not double.", cls, t.a));
    "isempty with the queue second", "three", 1, @(q) isempty ([], q), {}, none("isempty");
  };
endfunction

function n = count (q)
  n = q.Count;
endfunction

function set_count (q)
  q.Count = 5;
endfunction

function set_id (q)
  q.Id = [1 2];
endfunction

## The counts of the methods that m-code serves, judged with the texts of
## the compiled ones.
function c = mfile_rows (t)
  cls = t.cls;
  [ok_after, fails, host] = deal (t.ok_after, t.fails, t.host);
  args = @(m) fails ([cls ":arguments"], sprintf ("%s: %s takes no argument.", cls, m));
  most = @(m, n, k) fails ([cls ":results"], sprintf ("%s: %s gives at most %d result%s, not %d.", cls, m, n, repmat ("s", 1, n > 1), k));
  none = @(m) fails ([cls ":results"], sprintf ("%s: %s gives no result.", cls, m));
  load_ = @(q, varargin) t.loadobj (varargin{:});
  one = fails ([cls ":arguments"], [cls ": loadobj takes one argument, s."]);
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
    "loadobj of no argument", "three", 1, load_, {}, one;
    "loadobj of two arguments", "three", 1, load_, {t.saved, 1}, one;
    "loadobj with two results", "three", 2, load_, {t.saved}, most("loadobj", 1, 2);
    "loadobj of a bad struct with two results", "three", 2, load_, {3}, most("loadobj", 1, 2);
    "loadobj", "three", 1, @(q, s) count (t.loadobj (s)), {t.saved}, ok_after(t.three{:}, 2);
    "loadobj of the queue", "three", 1, load_, {t.the_queue()}, ...
        fails([cls ":badSaved"], sprintf ("%s: loadobj takes a struct that saveobj made, not %s.", cls, cls));
    "loadobj of Format true", "three", 1, load_, {setfield(t.saved, "Format", true)}, ...
        fails([cls ":badSaved"], [cls ": the struct is of no format this class reads."]);
    ## The interpreter gives the constructor and a property one result,
    ## and refuses more before any code of the class runs.
    "Count with two results", "three", 2, @(q) q.Count, {}, ...
        host("^some elements undefined in return list$");
    [cls " with two results"], "none", 2, @(q) feval (cls), {}, ...
        host("^(some elements|element number 2) undefined in return list$");
  };
endfunction

## A queue without storage (deleted) refuses every method but disp and
## delete, before its arguments are judged.
function c = storage_rows (t)
  gone = t.fails ([t.cls ":noStorage"], [t.cls ": the queue has no storage (it was deleted, or its backend was unloaded)."]);
  c = {
    "pop of a deleted queue", 2, @(q) pop (q), gone;
    sprintf("pop of %s of a deleted queue", t.k), 2, @(q) pop (q, 0), gone;
    "pop by method syntax of a deleted queue", 2, @(q) q.pop (), gone;
    "peek of a deleted queue", 2, @(q) peek (q), gone;
    "isempty of a deleted queue", 1, @(q) isempty (q), gone;
    "Count of a deleted queue", 1, @(q) q.Count, gone;
    "contents of a deleted queue", 2, @(q) contents (q), gone;
    "copy of a deleted queue", 1, @(q) copy (q), gone;
    "saveobj of a deleted queue", 1, @(q) saveobj (q), gone;
    "disp of a deleted queue", 0, @(q) disp (q), t.ok();
    "delete of a deleted queue", 0, @(q) delete (q), t.ok();
  };
  c = t.deleted (c);
endfunction

## Arrays of queues: every method but delete and disp refuses one;
## concatenation makes one where the host makes arrays of objects
## (Octave 11), and is refused before (by the class, or by Octave's own
## text for brackets).
function c = array_rows (t)
  cls = t.cls;
  [ok, fails, host, twice] = deal (t.ok, t.fails, t.host, t.twice);
  one = fails ([cls ":notQueue"], sprintf ("%s: q must be one %s, not an array of 2.", cls, cls));
  if (compare_versions (OCTAVE_VERSION, "11.0.0", "<"))
    made = @(how, sz) fails ([cls ":concatenate"], sprintf ("%s: Octave %s makes no array of objects by %s (Octave 11 does); keep queues in a cell, {q, r}.", cls, OCTAVE_VERSION, how));
    bracket = @(how, sz) host (sprintf ("^%s/%s method failed$", cls, how));
    mixed = made ("horzcat");
  else
    made = @(how, sz) ok (sz);
    bracket = made;
    mixed = fails ([cls ":concatenate"], [cls ": queues concatenate with queues only, not with double."]);
  endif
  c = {
    "pop of an array of queues", 2, @(q) pop (twice (q)), one;
    "peek of an array of queues", 2, @(q) peek (twice (q)), one;
    "contents of an array of queues", 2, @(q) contents (twice (q)), one;
    "copy of an array of queues", 1, @(q) copy (twice (q)), one;
    "saveobj of an array of queues", 1, @(q) saveobj (twice (q)), one;
    "isempty of an array of queues", 1, @(q) isempty (twice (q)), one;
    "horzcat of queues", 1, @(q) size (horzcat (q, q)), made("horzcat", [1 2]);
    "vertcat of queues", 1, @(q) size (vertcat (q, q)), made("vertcat", [2 1]);
    "cat of queues", 1, @(q) size (cat (3, q, q)), made("cat", [1 1 2]);
    "repmat of a queue", 1, @(q) size (repmat (q, 2, 2)), made("repmat", [2 2]);
    "[q, q]", 1, @(q) size ([q, q]), bracket("horzcat", [1 2]);
    "[q; q]", 1, @(q) size ([q; q]), bracket("vertcat", [2 1]);
    "[q, q; q, q]", 1, @(q) size ([q, q; q, q]), bracket("horzcat", [2 2]);
    "horzcat of a queue and a number", 1, @(q) horzcat (q, 1), mixed;
  };
  c = [c(:,1), repmat({"three"}, rows (c), 1), c(:,2:3), ...
       repmat({{}}, rows (c), 1), c(:,4)];
endfunction

## The backend called otherwise than the class calls it: refused before
## anything changes, with one text in both flavours.
function c = backend_rows (t)
  cls = t.cls;
  fails = t.fails;
  backend = [cls "_backend"];
  b = @(q, varargin) feval (backend, varargin{:});
  name = @(shown) fails ([cls ":backend"], sprintf ("%s: '%s' is no operation of the backend.", cls, shown));
  c = {
    "backend pop with four results", "three", 4, @(q) feval (backend, "pop", q, {}), {}, ...
        fails([cls ":results"], [cls ": pop gives at most 2 results, not 4."]);
    "backend new with two results", "three", 2, b, {"new", {1:3, 1:3}}, ...
        fails([cls ":results"], sprintf ("%s: %s gives at most 1 result, not 2.", cls, cls));
    "backend name with a NUL", "three", 2, @(q) feval (backend, ["pop" char(0)], q, {}), {}, name("pop?");
    "backend name of 40 characters", "three", 2, @(q) feval (backend, repmat ("x", 1, 40), q, {}), {}, name(repmat ("x", 1, 32));
    "backend name in capitals", "three", 2, @(q) feval (backend, "POP", q, {}), {}, name("POP");
    "backend check without the results", "three", 0, b, {"check", "disp", {}}, ...
        fails([cls ":backend"], [cls ": the backend's check takes a method's name, its arguments as one cell and the number of results asked."]);
  };
endfunction
