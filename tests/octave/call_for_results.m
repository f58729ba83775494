## [out, err, untouched] = call_for_results (f, nout, args): F, a function
## or its name, called with the arguments of the cell ARGS for NOUT results
## (for none, as a statement), in a try.  OUT holds the results; ERR the
## error caught, or []; UNTOUCHED whether every slot of OUT still holds
## the marker it had before the call, as after a call that set none.  For
## the judges of the tables of bad inputs.
function [out, err, untouched] = call_for_results (f, nout, args)
  unset = struct ("bad_inputs_unset", true);
  out = repmat ({unset}, 1, nout);
  err = [];
  try
    if (nout == 0)
      feval (f, args{:});
    else
      [out{:}] = feval (f, args{:});
    endif
  catch ex
    err = ex;
  end_try_catch
  untouched = all (cellfun (@(o) isequal (o, unset), out));
endfunction
