## judge = pairqueue_bad_inputs_judge (FLAVOUR, DIR): what run_bad_inputs.m
## needs to run the table of pairqueue_bad_inputs.m against the class with
## one flavour's backend, after it checked that the class and the backend
## found are DIR's, the backend FLAVOUR's file.
##
## Every case is checked for the outcome the table writes down, and always:
## a refused call leaves the queue (its arrays, bit for bit, and its count)
## and every argument as they were, and sets no result; a refusal of the
## class names it first.  The live queues and the bytes they hold are the
## same before and after each case, and none is left live at the end.
function judge = pairqueue_bad_inputs_judge (flavour, dir)
  for f = {"pairqueue", fullfile(dir, "@pairqueue");
           "pairqueue_backend", dir}'
    where = fileparts (which (f{1}));
    if (! strcmp (where, f{2}))
      error ("run_bad_inputs: %s is %s, not in %s", f{1}, which (f{1}), f{2});
    endif
  endfor
  [~, ~, ext] = fileparts (which ("pairqueue_backend"));
  if (! strcmp (ext, ["." flavour]))
    error ("run_bad_inputs: the backend is %s, not the %s one",
           which ("pairqueue_backend"), flavour);
  endif
  judge = struct ("title", "pairqueue bad inputs",
                  "names", @(cases) {cases.name}, "one", @run_live_case,
                  "counts", @(cases) "", "left", @left_live);
endfunction

## No call, refused or not, leaves a queue or storage behind once its queue
## and results are gone.
function [status, detail] = run_live_case (cs)
  [live, bytes] = pairqueue_backend ("live");
  [status, detail] = run_case (cs);
  [live_after, bytes_after] = pairqueue_backend ("live");
  if (strcmp (status, "pass") && (live_after != live || bytes_after != bytes))
    status = "fail";
    detail = sprintf ("%d queues of %d bytes live before, %d of %d after",
                      live, bytes, live_after, bytes_after);
  endif
endfunction

function [text, clean] = left_live ()
  live = pairqueue_backend ("live");
  text = sprintf ("; %d queues left live", live);
  clean = live == 0;
endfunction

function s = state_of (q)
  [keys, values] = contents (q);
  s = {bit_snapshot(keys), bit_snapshot(values), q.Count};
endfunction

function q = make_queue (state)
  switch (state)
    case "three"
      q = pairqueue ([5 3 1], [50 30 10]);
    case "empty"
      q = pairqueue ();
    otherwise
      q = [];
  endswitch
endfunction

function [status, detail] = run_case (cs)
  q = make_queue (cs.state);
  args = cs.args;
  for k = 1:numel (args)
    a = args{k};
    if (isstruct (a) && isfield (a, "pairqueue_marker"))
      if (ischar (a.pairqueue_marker))
        args{k} = q;
      else
        args{k} = args{a.pairqueue_marker};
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
  ## (isempty of a queue is whether it holds pairs.)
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
    if (strcmp (e.outcome, "error") && ! strncmp (err.message, "pairqueue: ", 11))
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
    [keys, values] = contents (q);
    status = "fail";
    detail = sprintf ("queue afterwards: keys %s, values %s", mat2str (keys),
                      mat2str (values));
  endif
endfunction
