## -*- texinfo -*-
## @deftypefn {} {@var{cases} =} idqueue_bad_inputs ()
## The table of bad and borderline calls of the idqueue class: the rows of
## both queue classes (tests/octave/queue_bad_inputs.m, which says what a
## row holds) and those of this class alone.
## @end deftypefn

function cases = idqueue_bad_inputs ()
  cases = queue_bad_inputs ("idqueue", @own_rows);
endfunction

## The rows of this class alone, made with the table's tools T.
function c = own_rows (t)
  c = [construction_rows(t); change_rows(t, "update"); ...
       change_rows(t, "decrease"); lookup_rows(t); storage_rows(t); ...
       other_class_rows(t); other_rows(t)];
endfunction

## idqueue (ids, keys) with ids and keys of every kind.
function c = construction_rows (t)
  [ok_after, fails] = deal (t.ok_after, t.fails);
  make = @(q, varargin) idqueue (varargin{:});
  count = fails ("idqueue:arguments", "idqueue: idqueue takes no argument, or ids and keys.");
  c = {
    "no argument", {}, ok_after(zeros(0, 1), zeros(0, 1));
    "one argument", {[1 2]}, count;
    "three arguments", {1, 2, 3}, count;
    "four arguments", {1, 2, 3, 4}, count;
    "ids given twice: the last key wins", {[4 2 4], [1 2 3]}, ok_after([2; 4], [2; 3]);
  };
  nothing = {zeros(0, 1), zeros(0, 1)};
  c = [c; kinds_of_pairs(t, "construction", @(ids, keys) added (t, nothing, ids, keys))];
  c = [c(:,1), repmat({"none", 1, make}, rows (c), 1), c(:,2:end)];
endfunction

## update (q, ids, keys) and decrease (q, ids, keys) on the queue of three.
function c = change_rows (t, method)
  [ok_after, fails] = deal (t.ok_after, t.fails);
  call = @(q, varargin) feval (method, q, varargin{:});
  count = fails ("idqueue:arguments", sprintf ("idqueue: %s takes ids and keys.", method));
  h = t.three;
  ## The queue of three after ids (none of 1, 3, 5) with keys went in.
  after = @(ids, keys) added (t, h, ids, keys);
  if (strcmp (method, "update"))
    twice = ok_after([1; 3; 5], [10; 7; 50]);
    lower = ok_after([1; 3; 5], [10; 60; 4]);
  else
    twice = ok_after([1; 3; 5], [10; 2; 50]);
    lower = ok_after([1; 3; 5], [10; 30; 4]);
  endif
  c = {
    "of nothing", {}, count;
    "of ids alone", {1}, count;
    "of three arguments", {1, 2, 3}, count;
    "of the queue itself as ids", {t.the_queue(), 1}, ...
        fails("idqueue:badIds", "idqueue: ids must be a real numeric array, not idqueue.");
    "of the queue itself as keys", {1, t.the_queue()}, ...
        fails("idqueue:badKeys", "idqueue: keys must be a real numeric or logical array, not idqueue.");
    "of one variable as ids and keys", {[2; 4], t.same_as(1)}, ...
        ok_after([1; 2; 3; 4; 5], [10; 2; 30; 4; 50]);
    "of an id given twice", {[3 3], [2 7]}, twice;
    "of held ids to larger and smaller keys", {[3 5], [60 4]}, lower;
  };
  c(:,1) = strcat ({[method " "]}, c(:,1));
  c = [c; kinds_of_pairs(t, method, after)];
  c = [c(:,1), repmat({"three", 0, call}, rows (c), 1), c(:,2:end)];
endfunction

## h, the contents {ids, keys} of a queue, with the ids and keys of
## absent ids added once each: the outcome of update or decrease.
function e = added (t, h, ids, keys)
  [ids, order] = sort ([h{1}; double(full (ids(:)))]);
  keys = [h{2}; double(full (keys(:)))];
  e = t.ok_after (ids, keys(order));
endfunction

## The same ids and keys offered to a construction, an update and a
## decrease: refused alike, or accepted as `after` (ids, keys) says.  None
## of the accepted ids is 1, 3 or 5.
function c = kinds_of_pairs (t, what, after)
  fails = t.fails;
  bits = @(u) typecast (uint64 (u), "double");
  p = bits (0x7FF8000000001234);
  sn = bits (0x7FF0000000000001);
  ids_class = @(c) fails ("idqueue:badIds", sprintf ("idqueue: ids must be a real numeric array, not %s.", c));
  keys_class = @(c) fails ("idqueue:badKeys", sprintf ("idqueue: keys must be a real numeric or logical array, not %s.", c));
  ids_complex = fails ("idqueue:badIds", "idqueue: ids must be real, not complex.");
  keys_complex = fails ("idqueue:badKeys", "idqueue: keys must be real, not complex.");
  numel_ = @(a, b) fails ("idqueue:badIds", sprintf ("idqueue: ids and keys must have the same number of elements, not %d and %d.", a, b));
  whole = @(v) fails ("idqueue:badIds", sprintf ("idqueue: ids must be whole numbers from 1 to 1073741824, not %s.", v));
  long = [2:2:2000, 0];
  c = {
    "ids char", {"ab", [1 2]}, ids_class("char");
    "ids empty char", {"", []}, ids_class("char");
    "ids cell", {{2, 4}, [1 2]}, ids_class("cell");
    "ids struct", {struct("a", 2), 1}, ids_class("struct");
    "ids function handle", {@sin, 1}, ids_class("function_handle");
    "ids logical", {true, 1}, ids_class("logical");
    "ids sparse logical", {sparse(true), 1}, ids_class("logical");
    "ids complex", {[2 4i], [1 2]}, ids_complex;
    "ids complex with zero imaginary parts", {complex([2 4], 0), [1 2]}, ids_complex;
    "ids single complex", {single([2i 4]), [1 2]}, ids_complex;
    "ids sparse complex", {sparse([2i 4]), [1 2]}, ids_complex;
    "keys char", {[2 4], "ab"}, keys_class("char");
    "keys cell", {[2 4], {}}, keys_class("cell");
    "keys struct", {2, struct()}, keys_class("struct");
    "keys function handle", {2, @(t) t}, keys_class("function_handle");
    "keys complex", {[2 4], [1i 2]}, keys_complex;
    "keys complex with zero imaginary parts", {[2 4], complex([1 2], 0)}, keys_complex;
    "ids class before keys class", {{2}, {1}}, ids_class("cell");
    "ids class before the counts", {{2}, [1 2 3]}, ids_class("cell");
    "keys class before the counts", {[2 4], {1}}, keys_class("cell");
    "keys class before the values of the ids", {0, "a"}, keys_class("char");
    "one id, two keys", {2, [1 2]}, numel_(1, 2);
    "three ids, two keys", {[2 4 6], [1; 2]}, numel_(3, 2);
    "no id, one key", {zeros(1, 0), 7}, numel_(0, 1);
    "the counts before the values of the ids", {[0 2], [1 2 3]}, numel_(2, 3);
    "ids beyond the limit per call", {sparse(2^30 + 1, 1), sparse(2^30 + 1, 1)}, ...
        fails("idqueue:limit", "idqueue: 1073741825 ids exceed the limit of 1073741824 per call.");
    "the limit before keys class", {sparse(2^30 + 1, 1), {1}}, ...
        fails("idqueue:limit", "idqueue: 1073741825 ids exceed the limit of 1073741824 per call.");
    "the limit before the counts", {sparse(2^30 + 1, 1), 1}, ...
        fails("idqueue:limit", "idqueue: 1073741825 ids exceed the limit of 1073741824 per call.");
    "id 0", {0, 1}, whole("0");
    "id -0", {-0, 1}, whole("-0");
    "id -1", {-1, 1}, whole("-1");
    "id 1.5", {1.5, 1}, whole("1.5");
    "id NaN", {NaN, 1}, whole("NaN");
    "id Inf", {Inf, 1}, whole("Inf");
    "id -Inf", {-Inf, 1}, whole("-Inf");
    "id 2^30 + 1", {2^30 + 1, 1}, whole("1073741825");
    "id 2^31", {2^31, 1}, whole("2147483648");
    "id 1 + 2^-52", {1 + eps, 1}, whole("1.0000000000000002");
    "id 1 - 2^-53", {1 - eps / 2, 1}, whole("0.99999999999999989");
    "id 2^30 - 0.5", {2^30 - 0.5, 1}, whole("1073741823.5");
    "id 2^29 + 0.25", {2^29 + 0.25, 1}, whole("536870912.25");
    "id 4.5 after 1 to 3 in order", {[1 2 3 4.5], 1:4}, whole("4.5");
    "id NaN after 1 to 3 in order", {[1:3, NaN], 1:4}, whole("NaN");
    "id 2.5 between 1 and 3", {[1 2.5 3], 1:3}, whole("2.5");
    "id NaN between 1, 2 and 4", {[1 2 NaN 4], 1:4}, whole("NaN");
    "id -1 between 1 and 3", {[1 -1 3], 1:3}, whole("-1");
    "id int8 -1", {int8(-1), 1}, whole("-1");
    "id int64 -5", {int64(-5), 1}, whole("-5");
    ## 64-bit integers beyond 2^53 named as given, not as their doubles.
    "id uint64 max", {intmax("uint64"), 1}, whole("18446744073709551615");
    "id int64 2^53 + 1", {int64(9007199254740993), 1}, whole("9007199254740993");
    "id int64 -2^53 - 1 after good ids", {[int64(3) -int64(9007199254740993)], [1 2]}, whole("-9007199254740993");
    "id int64 2^53", {int64(2^53), 1}, whole("9007199254740992");
    "id single 0.5", {single(0.5), 1}, whole("0.5");
    "id sparse 0 among others", {sparse([2 0 4]), [1 2 3]}, whole("0");
    "a bad id at the end of a long array", {long, ones(size (long))}, whole("0");
    "id 2^30 + 1 at the end of a long array", {[2:2:2000, 2^30 + 1], 1:1001}, whole("1073741825");
    "the first bad id is named", {[2 NaN 4 -1], [1 2 3 4]}, whole("NaN");
    ## Accepted: every real numeric class of ids, every real numeric or
    ## logical class of keys, sparse ones, ranges, empty and N-d shapes, in
    ## column-major order, converted to double.
    "nothing, 0x0 and 1x0", {[], zeros(1, 0)}, after(zeros(0, 1), zeros(0, 1));
    "nothing, int8 0x3 and logical 3x0", {int8(zeros(0, 3)), false(3, 0)}, after(zeros(0, 1), zeros(0, 1));
    "ids int8 and keys uint16", {int8([4 2]), uint16([7 9])}, after([4; 2], [7; 9]);
    "ids uint8 and keys int16", {uint8([4 2]), int16([-7 9])}, after([4; 2], [-7; 9]);
    "ids int32 and keys uint32", {int32([4 2]), uint32([7 9])}, after([4; 2], [7; 9]);
    "ids uint32 and keys int32", {uint32([4 2]), int32([-7 9])}, after([4; 2], [-7; 9]);
    "ids int64 and keys uint64 beyond 2^53", {int64([4 2]), uint64([7 intmax("uint64")])}, ...
        after([4; 2], [7; double(intmax("uint64"))]);
    "ids uint64 and keys int64 beyond 2^53", {uint64([4 2]), int64([intmin("int64") 9])}, ...
        after([4; 2], [double(intmin("int64")); 9]);
    "ids single and keys single", {single([4 2]), single([0.1 -2.5])}, after([4; 2], [double(single(0.1)); -2.5]);
    "keys logical", {[4 2], logical([1 0])}, after([4; 2], [1; 0]);
    "ids sparse and keys sparse", {sparse([4 0; 0 2])(logical([1 0; 0 1])), sparse([0 2])}, after([4; 2], [0; 2]);
    "keys sparse logical", {[4 2], sparse(logical([0 1]))}, after([4; 2], [0; 1]);
    "ranges", {6:-2:2, 10:10:30}, after([6; 4; 2], [10; 20; 30]);
    "a matrix and an N-d array", {[8 4; 6 2], cat(3, [1 2], [3 4])}, after([8; 6; 4; 2], [1; 2; 3; 4]);
    "a row and a column", {[4 2], [20; 10]}, after([4; 2], [20; 10]);
    "id 2^30 and id 2", {[2^30 2], [-1 1]}, after([2^30; 2], [-1; 1]);
    "id 2^30 as int32", {int32(2^30), 7}, after(2^30, 7);
    "NaN payloads, a signalling NaN, signed zeros, infinities, denormals", ...
        {[2 4 6 8 10 12], [p; sn; -0; -Inf; Inf; 1e-310]}, ...
        after([2; 4; 6; 8; 10; 12], [p; sn; -0; -Inf; Inf; 1e-310]);
  };
  c(:,1) = strcat ({[what ": "]}, c(:,1));
endfunction

## remove, has and key on the queue of three (ids 1, 3, 5).
function c = lookup_rows (t)
  [ok, ok_after, fails] = deal (t.ok, t.ok_after, t.fails);
  h = t.three;
  c = {};
  for m = {"remove", "has", "key"}
    method = m{1};
    call = @(q, varargin) feval (method, q, varargin{:});
    count = fails ("idqueue:arguments", sprintf ("idqueue: %s takes ids.", method));
    cls = @(c) fails ("idqueue:badIds", sprintf ("idqueue: ids must be a real numeric array, not %s.", c));
    cplx = fails ("idqueue:badIds", "idqueue: ids must be real, not complex.");
    whole = @(v) fails ("idqueue:badIds", sprintf ("idqueue: ids must be whole numbers from 1 to 1073741824, not %s.", v));
    r = {
      "of nothing", 1, {}, count;
      "of two arguments", 1, {1, 2}, count;
      "with two results", 2, {1}, ...
          fails("idqueue:results", sprintf ("idqueue: %s gives at most 1 result, not 2.", method));
      "of ids char", 1, {"a"}, cls("char");
      "of ids cell", 1, {{1}}, cls("cell");
      "of ids struct", 1, {struct()}, cls("struct");
      "of ids function handle", 1, {@sin}, cls("function_handle");
      "of ids logical", 1, {true}, cls("logical");
      "of the queue itself", 1, {t.the_queue()}, cls("idqueue");
      "of ids complex", 1, {[1 3i]}, cplx;
      "of ids sparse complex", 1, {sparse(1i)}, cplx;
      "of id 0", 1, {0}, whole("0");
      "of id -1", 1, {-1}, whole("-1");
      "of id 1.5", 1, {1.5}, whole("1.5");
      "of id NaN", 1, {NaN}, whole("NaN");
      "of id Inf", 1, {Inf}, whole("Inf");
      "of id 2^30 + 1", 1, {2^30 + 1}, whole("1073741825");
      "of held ids and a bad id at the end of a long array", 1, {[repmat([1 3 5], 1, 500), 0]}, whole("0");
      "of ids beyond the limit per call", 1, {sparse(2^30 + 1, 1)}, ...
          fails("idqueue:limit", "idqueue: 1073741825 ids exceed the limit of 1073741824 per call.");
    };
    switch (method)
      case "remove"
        r = [r; {
          "of held, absent and repeated ids", 1, {[3 3 7 1]}, ok_after(5, 50, logical([1 0 0 1]));
          "with no result asked for", 0, {[5; 1]}, ok_after(3, 30);
          "of ids int8 in a matrix", 1, {int8([1 2; 5 5])}, ok_after(3, 30, logical([1 0; 1 0]));
          "of every id, of class single", 1, {single([5 3 1])}, ok_after(zeros(0, 1), zeros(0, 1), true(1, 3));
          "of an N-d array", 1, {cat(3, 1, 4)}, ok_after([3; 5], [30; 50], cat(3, true, false));
          "of an empty 0x3", 1, {zeros(0, 3)}, ok_after(h{:}, false(0, 3));
          "of id 2^30", 1, {2^30}, ok_after(h{:}, false);
        }];
      case "has"
        r = [r; {
          "of held, absent and repeated ids", 1, {[3 3 7 1]}, ok(logical([1 1 0 1]));
          "of ids uint16 in a matrix", 1, {uint16([1 2; 5 5])}, ok(logical([1 0; 1 1]));
          "of an N-d array", 1, {cat(3, 1, 4)}, ok(cat(3, true, false));
          "of an empty 0x3", 1, {zeros(0, 3)}, ok(false(0, 3));
          "of id 2^30", 1, {2^30}, ok(false);
        }];
      case "key"
        absent = @(v) fails ("idqueue:absent", sprintf ("idqueue: id %s is not in the queue.", v));
        r = [r; {
          "of held and repeated ids", 1, {[3 3 1]}, ok([30 30 10]);
          "of ids int64 in a matrix", 1, {int64([1 3; 5 5])}, ok([10 30; 50 50]);
          "of an N-d array", 1, {cat(3, 1, 5)}, ok(cat(3, 10, 50));
          "of an empty 0x3", 1, {zeros(0, 3)}, ok(zeros(0, 3));
          "of an absent id", 1, {[1 7 8]}, absent("7");
          "of an absent id at the end of a long array", 1, {[repmat([1 3 5], 1, 500), 2]}, absent("2");
          "of id 2^30, absent", 1, {[1 2^30]}, absent("1073741824");
          "of an absent id before a bad one", 1, {[7 0]}, whole("0");
        }];
    endswitch
    r(:,1) = strcat ({[method " "]}, r(:,1));
    c = [c; r(:,1), repmat({"three"}, rows (r), 1), r(:,2), ...
         repmat({call}, rows (r), 1), r(:,3:end)];
  endfor
endfunction

## A queue without storage (deleted) refuses the methods of this class
## alone too, before their arguments are judged.
function c = storage_rows (t)
  gone = t.fails ("idqueue:noStorage", "idqueue: the queue has no storage (it was deleted, or its backend was unloaded).");
  c = {
    "update of a deleted queue", 0, @(q) update (q, 2, 20), gone;
    "update of a deleted queue with bad ids", 0, @(q) update (q, "ab", 20), gone;
    "decrease of a deleted queue", 0, @(q) decrease (q, 2, 20), gone;
    "remove of a deleted queue", 1, @(q) remove (q, 1), gone;
    "has of a deleted queue", 1, @(q) has (q, 1), gone;
    "key of a deleted queue", 1, @(q) key (q, 1), gone;
    "update by method syntax of a deleted queue", 0, @(q) q.update (2, 20), gone;
  };
  c = t.deleted (c);
endfunction

## Objects of another class where the queue goes.  A pairqueue first
## dispatches to the pairqueue class, which has no such method (Octave's
## own error); a method of this class reached by an idqueue among the later
## arguments, and the backend, refuse any other first argument before
## anything else.
function c = other_class_rows (t)
  [fails, host] = deal (t.fails, t.host);
  not = @(c) fails ("idqueue:notQueue", sprintf ("idqueue: q must be an idqueue, not %s.", c));
  undefined = @(m) host (sprintf ("^'%s' undefined", m));
  c = {
    "update of a pairqueue", 0, @(q) update (pairqueue (1, 1), q, 1), undefined("update");
    "decrease of a pairqueue", 0, @(q) decrease (pairqueue (1, 1), q, 1), undefined("decrease");
    "remove of a pairqueue", 1, @(q) remove (pairqueue (1, 1), q), undefined("remove");
    "has of a pairqueue", 1, @(q) has (pairqueue (1, 1), q), undefined("has");
    "key of a pairqueue", 1, @(q) key (pairqueue (1, 1), q), undefined("key");
    "update of a number", 0, @(q) update (7, q, 1), not("double");
    "key of a char", 1, @(q) key ("q", q), not("char");
    "pop of a struct", 2, @(q) pop (struct (), q), not("struct");
    "has of a cell", 1, @(q) has ({q}, q), not("cell");
    "the backend's update of a pairqueue", 0, @(q) idqueue_backend ("update", pairqueue (1, 1), {1, 2}), not("pairqueue");
    "the backend's count of a pairqueue", 1, @(q) idqueue_backend ("count", pairqueue (1, 1)), not("pairqueue");
    "the backend's copy of a pairqueue", 1, @(q) idqueue_backend ("copy", pairqueue (1, 1), {}, q), not("pairqueue");
    "the backend's copy into a pairqueue", 1, @(q) idqueue_backend ("copy", q, {}, pairqueue ()), not("pairqueue");
    "the backend's free of a pairqueue", 0, @(q) idqueue_backend ("free", pairqueue (1, 1)), not("pairqueue");
    "the pairqueue backend's pop of the queue", 2, @(q) pairqueue_backend ("pop", q, {}), ...
        host("^pairqueue: q must be a pairqueue, not idqueue\\.$");
  };
  c = [c(:,1), repmat({"three"}, rows (c), 1), c(:,2:3), ...
       repmat({{}}, rows (c), 1), c(:,4)];
endfunction

## The calls of update, decrease, remove, has, key, loadobj and the
## backend that the other class has not.
function c = other_rows (t)
  [ok_after, fails] = deal (t.ok_after, t.fails);
  h = t.three;
  load_ = @(q, varargin) idqueue.loadobj (varargin{:});
  one = fails ("idqueue:notQueue", "idqueue: q must be one idqueue, not an array of 2.");
  name = @(shown) fails ("idqueue:backend", sprintf ("idqueue: '%s' is no operation of the backend.", shown));
  c = {
    "update with a result asked for", "three", 1, @(q, varargin) update (q, varargin{:}), {2, 20}, ...
        fails("idqueue:results", "idqueue: update gives no result.");
    "decrease with a result asked for", "three", 1, @(q, varargin) decrease (q, varargin{:}), {2, 20}, ...
        fails("idqueue:results", "idqueue: decrease gives no result.");
    "update with the queue last", "three", 0, @(q) update (1, 2, q), {}, ...
        fails("idqueue:notQueue", "idqueue: q must be an idqueue, not double.");
    "remove with the queue second", "three", 1, @(q) remove ([1 3], q), {}, ...
        fails("idqueue:notQueue", "idqueue: q must be an idqueue, not double.");
    "saveobj", "three", 1, @(q) saveobj (q), {}, ok_after(h{:}, struct("Format", 1, "Ids", h{1}, "Keys", h{2}));
    "loadobj of repeated ids", "three", 1, load_, {setfield(t.saved, "Ids", [4; 4])}, ...
        fails("idqueue:badSaved", "idqueue: the saved Ids hold 4 more than once.");
    "loadobj of a bad id at the end of a long array", "three", 1, load_, ...
        {struct("Format", 1, "Ids", [(1:1000)'; 0], "Keys", ones(1001, 1))}, ...
        fails("idqueue:badSaved", "idqueue: the saved Ids must be whole numbers from 1 to 1073741824, not 0.");
    "loadobj of a pairqueue", "three", 1, load_, {pairqueue(1, 2)}, ...
        fails("idqueue:badSaved", "idqueue: loadobj takes a struct that saveobj made, not pairqueue.");
    "update of an array of queues", "three", 0, @(q) update (t.twice (q), 1, 2), {}, one;
    "decrease of an array of queues", "three", 0, @(q) decrease (t.twice (q), 1, 2), {}, one;
    "remove of an array of queues", "three", 1, @(q) remove (t.twice (q), 1), {}, one;
    "has of an array of queues", "three", 1, @(q) has (t.twice (q), 1), {}, one;
    "key of an array of queues", "three", 1, @(q) key (t.twice (q), 1), {}, one;
    "backend key with two results", "three", 2, @(q) idqueue_backend ("key", q, {1}), {}, ...
        fails("idqueue:results", "idqueue: key gives at most 1 result, not 2.");
    "backend update with a result", "three", 1, @(q) idqueue_backend ("update", q, {7, 70}), {}, ...
        fails("idqueue:results", "idqueue: update gives no result.");
    "backend update without the cell", "three", 0, @(q) idqueue_backend ("update", q, 7, 70), {}, ...
        fails("idqueue:backend", "idqueue: the backend's update takes the method's arguments as one cell.");
    "backend push, the other class's", "three", 0, @(q) idqueue_backend ("push", q, {7, 70}), {}, name("push");
    "backend load into a queue with ids", "three", 0, @(q) idqueue_backend ("load", q, {7, 70}), {}, ...
        fails("idqueue:backend", "idqueue: the backend's load takes a new queue, not one with ids.");
    "backend load of repeated ids", "three", 0, @(q) idqueue_backend ("load", idqueue (), {[2 2], [1 2]}), {}, ...
        fails("idqueue:badSaved", "idqueue: the saved Ids hold 2 more than once.");
    "backend check of no method", "three", 0, @(q, varargin) idqueue_backend (varargin{:}), {"check", "push", {}, 0}, ...
        fails("idqueue:backend", "idqueue: 'push' is no method of the class.");
  };
endfunction
