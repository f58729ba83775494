## judge = queue_bad_inputs_judge (CLASS, FLAVOUR, DIR): what
## run_bad_inputs.m needs to run a queue class's table of bad inputs
## (tests/CLASS/CLASS_bad_inputs.m) against the class with one flavour's
## backend, after it checked that the class and the backend found are
## DIR's, the backend FLAVOUR's file.  Each class's CLASS_bad_inputs_judge.m
## is this for its class.
##
## Every case is checked for the outcome the table writes down, and always:
## a refused call leaves the queue (its arrays, bit for bit, and its count,
## or that it has no storage) and every argument as they were, and sets no
## result; a refusal of the class names it first.  The live queues of the
## class and the bytes they hold are the same before and after each case,
## and none is left live at the end.  In the table, a struct with the field
## CLASS_marker stands for the queue the call is made on (a text) or for
## the very variable passed as argument k (the number k).
function judge = queue_bad_inputs_judge (cls, flavour, dir)
  backend = [cls "_backend"];
  for f = {cls, fullfile(dir, ["@" cls]); backend, dir}'
    where = fileparts (which (f{1}));
    if (! strcmp (where, f{2}))
      error ("run_bad_inputs: %s is %s, not in %s", f{1}, which (f{1}), f{2});
    endif
  endfor
  [~, ~, ext] = fileparts (which (backend));
  if (! strcmp (ext, ["." flavour]))
    error ("run_bad_inputs: the backend is %s, not the %s one",
           which (backend), flavour);
  endif
  judge = struct ("title", [cls " bad inputs"],
                  "names", @(cases) {cases.name},
                  "one", @(cs) run_live_case (cls, cs),
                  "counts", @(cases) "", "left", @() left_live (cls));
endfunction

## No call, refused or not, leaves a queue or storage behind once its queue
## and results are gone.
function [status, detail] = run_live_case (cls, cs)
  backend = [cls "_backend"];
  [live, bytes] = feval (backend, "live");
  [status, detail] = run_case (cls, cs);
  [live_after, bytes_after] = feval (backend, "live");
  if (strcmp (status, "pass") && (live_after != live || bytes_after != bytes))
    status = "fail";
    detail = sprintf ("%d queues of %d bytes live before, %d of %d after",
                      live, bytes, live_after, bytes_after);
  endif
endfunction

function [text, clean] = left_live (cls)
  live = feval ([cls "_backend"], "live");
  text = sprintf ("; %d queues left live", live);
  clean = live == 0;
endfunction

## The queue's arrays and count, or that it has no storage (deleted).
function s = state_of (q)
  try
    [a, b] = contents (q);
    s = {bit_snapshot(a), bit_snapshot(b), q.Count};
  catch err
    s = {"refused", err.identifier};
  end_try_catch
endfunction

## The queue of a case's state: "three" (CLASS ([5 3 1], [50 30 10])),
## "empty", "deleted" (three, then deleted), or [] for "none" (a
## construction).
function q = make_queue (cls, state)
  switch (state)
    case "three"
      q = feval (cls, [5 3 1], [50 30 10]);
    case "empty"
      q = feval (cls);
    case "deleted"
      q = feval (cls, [5 3 1], [50 30 10]);
      delete (q);
    otherwise
      q = [];
  endswitch
endfunction

function [status, detail] = run_case (cls, cs)
  marker = [cls "_marker"];
  q = make_queue (cls, cs.state);
  args = cs.args;
  for k = 1:numel (args)
    a = args{k};
    if (isstruct (a) && isfield (a, marker))
      if (ischar (a.(marker)))
        args{k} = q;
      else
        args{k} = args{a.(marker)};
      endif
    elseif ((isnumeric (a) || islogical (a)) && ! isempty (a)
            && ! issparse (a) && isreal (a))
      ## Storage of its own, bits kept.  (An assignment would narrow a
      ## complex array whose imaginary parts are all zero.)
      a(1) = a(1);
      args{k} = a;
    endif
  endfor
  before = cellfun (@bit_snapshot, args, "UniformOutput", false);
  ## (isempty of a queue is whether it holds anything.)
  made = strcmp (cs.state, "none");
  if (! made)
    held = state_of (q);
  endif

  e = cs.want;
  [out, err, untouched] = call_for_results (cs.call, cs.nout, [{q}, args]);

  status = "pass";
  detail = "";
  if (! isequal (cellfun (@bit_snapshot, args, "UniformOutput", false), before))
    status = "fail";
    detail = "an argument changed";
    return;
  endif
  if (! isempty (err))
    [status, detail] = judge_refusal (e, err);
    if (strcmp (status, "fail"))
      return;
    endif
    if (strcmp (e.outcome, "error")
        && ! strncmp (err.message, [cls ": "], numel (cls) + 2))
      status = "fail";
      detail = sprintf ("error does not name the class: %s", err.message);
    elseif (strcmp (e.outcome, "error") && ! strcmp (err.identifier, e.id))
      status = "fail";
      detail = sprintf ("identifier '%s', want '%s'", err.identifier, e.id);
    elseif (! untouched)
      status = "fail";
      detail = sprintf ("refused (%s), but results were set", err.message);
    elseif (! made && ! isequal (state_of (q), held))
      status = "fail";
      detail = sprintf ("refused (%s), but the queue changed", err.message);
    endif
    return;
  endif
  if (! strcmp (e.outcome, "ok"))
    status = "fail";
    detail = "expected an error, got a result";
    return;
  endif
  if (made)      # a construction: its result is the queue
    q = out{1};
    out = {};
  endif
  for k = 1:numel (e.out)
    if (! isequal (bit_snapshot (out{k}), bit_snapshot (e.out{k})))
      status = "fail";
      detail = sprintf ("result %d: got %s, want %s", k, mat2str (out{k}),
                        mat2str (e.out{k}));
      return;
    endif
  endfor
  if (isempty (e.after))
    want = held;
  else
    want = {bit_snapshot(e.after{1}), bit_snapshot(e.after{2}), ...
            numel(e.after{1})};
  endif
  if (! isequal (state_of (q), want))
    [a, b] = contents (q);
    status = "fail";
    detail = sprintf ("queue afterwards: %s and %s", mat2str (a), mat2str (b));
  endif
endfunction
