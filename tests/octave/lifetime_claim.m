## The claims of queue_lifetime.m about the queues of class CLASS, in a
## function file of their own: `clear functions` and `clear all` drop the
## functions a script defines, and Octave loads this one again from the
## path.
##   lifetime_claim (CLASS, "live", N, WHAT)  N queues are live (and, for
##                                            none, no byte of storage)
##   lifetime_claim (CLASS, "refused", F, RE, WHAT)
##                                            F () raises an error matching
##                                            RE
##   lifetime_claim (CLASS, "in a function")  a queue made and dropped by a
##                                            function returning
function lifetime_claim (cls, what, varargin)
  switch (what)
    case "live"
      [n, label] = deal (varargin{:});
      [got, bytes] = feval ([cls "_backend"], "live");
      if (got != n)
        error ("lifetime: %s: %d queues live, expected %d", label, got, n);
      endif
      if (n == 0 && bytes != 0)
        error ("lifetime: %s: no queue live, but %d bytes held", label, bytes);
      endif
      printf ("  %-58s %d live\n", label, got);
    case "refused"
      [f, pattern, label] = deal (varargin{:});
      msg = "";
      try
        f ();
      catch err
        msg = err.message;
      end_try_catch
      if (isempty (regexp (msg, pattern, "once")))
        error ("lifetime: %s: got '%s', expected /%s/", label, msg, pattern);
      endif
      printf ("  %-58s %s\n", label, msg);
    case "in a function"
      q = feval (cls, 1:10, 1:10);
      lifetime_claim (cls, "live", 1, "a queue inside a function");
  endswitch
endfunction
