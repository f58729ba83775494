## pairheap_test_refused (CMD, NOUT, MAKE_1, ..., MAKE_K, MSG): the command
## named CMD, asked for NOUT results, refuses the arguments MAKE_1 () to
## MAKE_K () with the message MSG exactly, and leaves each argument as its
## maker makes it.  A helper of the MEX gateways' %! tests; it does not ship
## in the package.
function pairheap_test_refused (cmd, nout, varargin)
  makers = varargin(1:end-1);
  msg = varargin{end};
  ## Built afresh by each maker, so a write into them would show: the MEX
  ## host's writes reach these cells' arrays.
  args = cell (size (makers));
  for k = 1:numel (makers)
    args{k} = makers{k} ();
  endfor
  got = "accepted";
  try
    r = cell (1, nout);
    [r{:}] = feval (cmd, args{:});
  catch err
    ## Octave puts the command name in front of the text and drops its
    ## final line feed.
    got = err.message;
  end_try_catch
  assert (got, msg);
  for k = 1:numel (makers)
    assert (pairheap_test_same (args{k}, makers{k} ()));
  endfor
endfunction
