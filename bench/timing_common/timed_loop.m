## t = timed_loop (statement, i0, i1, name, value, ...): seconds for the
## loop `for i = i0:i1, statement; endfor`, run with each variable `name`
## set to its `value`.  The loop is one line, so it is parsed whole before
## the clock starts; the calls in `statement` go by name (no function
## handle), as a user's loop would call, and cost what they cost in a loop
## written out in a function of its own: every kind of timed_calls and
## push_per_call came to 0.97 to 1.02 of such a loop (10^4 calls on 2*10^4
## pairs, medians of 9 interleaved runs, two sessions, Octave 7.3).
function t = timed_loop (statement, i0, i1, varargin)
  for j = 1:2:numel (varargin)
    eval ([varargin{j} " = varargin{j + 1};"]);
  endfor
  clear varargin j;                    # each value held once, as passed
  eval (["t0 = tic (); for i = i0:i1, " statement "; endfor, t = toc (t0);"]);
endfunction
