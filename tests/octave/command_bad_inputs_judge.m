## judge = command_bad_inputs_judge (FLAVOUR, DIR): what run_bad_inputs.m
## needs to run the table of command_bad_inputs.m against one flavour of the
## commands, after it checked that DIR's commands of both flavours (the
## manifest's) are the ones found, as FLAVOUR's files.
##
## Every case is checked for the outcome the table writes down, and always:
## an error names the command first; a refused call leaves the arguments, a
## variable sharing their storage and the result slots untouched, bit for
## bit.
function judge = command_bad_inputs_judge (flavour, dir)
  for cmd = manifest_entries ("command")
    [where, ~, ext] = fileparts (which (cmd{1}));
    if (! strcmp (where, dir) || ! strcmp (ext, ["." flavour]))
      error ("run_bad_inputs: %s is %s, not the %s file of %s", cmd{1},
             which (cmd{1}), flavour, dir);
    endif
  endfor
  judge = struct ("title", "bad inputs",
                  "names", @(cases) strcat ({cases.cmd}, {": "}, {cases.name}),
                  "one", @(cs) run_case (cs, flavour),
                  "counts", @counts, "left", @() deal ("", true));
endfunction

function t = counts (cases)
  per_cmd = @(c) sprintf ("%s %d", c, sum (strcmp ({cases.cmd}, c)));
  t = [" (" strjoin(cellfun (per_cmd, manifest_entries ("command"),
                             "UniformOutput", false), ", ") ")"];
endfunction

## A private copy of a dense array's storage, so that an in-place plug-in
## writing into it reaches neither the table's constants nor the expected
## values that share them.  Ranges and complex arrays reach plug-ins as
## copies anyway (and an assignment would narrow a complex array whose
## imaginary parts are all zero).
function v = fresh (v)
  if (! isempty (v) && (isnumeric (v) || islogical (v) || ischar (v))
      && isreal (v) && isempty (strfind (typeinfo (v), "range")))
    v(1) = v(1);
  endif
endfunction

function t = show (v)
  if (isfloat (v) && ! issparse (v) && isreal (v))
    t = sprintf ("%s %s [%s]", class (v), mat2str (size (v)),
                 strjoin (cellfun (@num2hex, num2cell (v(:)'),
                                   "UniformOutput", false), " "));
  else
    t = strtrim (evalc ("disp (v)"));
  endif
endfunction
function [status, detail] = run_case (cs, flavour)
  e = cs.(flavour);
  args = cs.args;
  marked = cellfun (@(a) isstruct (a) && isfield (a, "pairheap_same_as"),
                    args);
  args(! marked) = cellfun (@fresh, args(! marked), "UniformOutput", false);
  for k = find (marked)
    args{k} = args{args{k}.pairheap_same_as};
  endfor
  keep = args;   # shares every argument's storage
  before = cellfun (@bit_snapshot, args, "UniformOutput", false);

  nout = e.nout;
  if (nout < 0)
    nout = struct ("oct", struct ("heapify", 2, "popmin", 5, "heappush", 3),
                   "mex", struct ("heapify", 0, "popmin", 3, "heappush", 1)
                  ).(flavour).(cs.cmd);
  endif
  [out, err, untouched] = call_for_results (cs.cmd, nout, args);

  status = "pass";
  detail = "";
  if (! isempty (err) && strcmp (e.outcome, "unassigned"))
    ## Octave's own complaint about a result the command does not give,
    ## after the call has done its work.
    if (isempty (regexp (err.message, e.pattern, "once")))
      status = "fail";
      detail = sprintf ("expected Octave's error for a missing result, got: %s",
                        err.message);
    else
      [status, detail] = check_after (e, args, keep, before);
    endif
    return;
  endif
  if (! isempty (err))
    if (! strncmp (err.message, [cs.cmd ": "], numel (cs.cmd) + 2))
      status = "fail";
      detail = sprintf ("error does not name the command: %s", err.message);
    elseif (! isequal (cellfun (@bit_snapshot, args, "UniformOutput", false), before)
            || ! isequal (cellfun (@bit_snapshot, keep, "UniformOutput", false), before))
      status = "fail";
      detail = sprintf ("refused (%s), but the arguments changed", err.message);
    elseif (! untouched)
      status = "fail";
      detail = sprintf ("refused (%s), but results were set", err.message);
    else
      [status, detail] = judge_refusal (e, err);
    endif
    return;
  endif

  switch (e.outcome)
    case {"error", "unassigned"}
      status = "fail";
      detail = "expected an error, got a result";
    case "ok"
      for k = 1:nout
        if (! isequal (bit_snapshot (out{k}), bit_snapshot (e.out{k})))
          status = "fail";
          detail = sprintf ("result %d\n       got:  %s\n       want: %s", k,
                            show (out{k}), show (e.out{k}));
          return;
        endif
      endfor
      [status, detail] = check_after (e, args, keep, before);
  endswitch
endfunction

## After a call that did its work: the arguments and every variable sharing
## their storage hold what the table says (unchanged when it says nothing).
function [status, detail] = check_after (e, args, keep, before)
  status = "pass";
  detail = "";
  if (isempty (e.after))
    after = before;
    kept = cellfun (@bit_snapshot, keep, "UniformOutput", false);
  else
    after = cellfun (@bit_snapshot, e.after, "UniformOutput", false);
    kept = after;   # what sharers of in-place arguments see is the host's
  endif
  now = cellfun (@bit_snapshot, args, "UniformOutput", false);
  for k = 1:numel (args)
    if (! isequal (now{k}, after{k}) || ! isequal (kept{k}, after{k}))
      status = "fail";
      detail = sprintf ("argument %d afterwards: %s", k, show (args{k}));
      return;
    endif
  endfor
endfunction
