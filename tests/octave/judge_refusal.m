## [status, detail] = judge_refusal (e, err): whether the error ERR is a
## refusal that the outcome E of a table of bad inputs allows: status
## "pass", or "fail" with why, when E wants results ("ok") or its pattern
## does not match the message.  For the judges of the tables.
function [status, detail] = judge_refusal (e, err)
  status = "pass";
  detail = "";
  if (strcmp (e.outcome, "ok"))
    status = "fail";
    detail = sprintf ("expected a result, got: %s", err.message);
  elseif (isempty (regexp (err.message, e.pattern, "once")))
    status = "fail";
    detail = sprintf ("message\n       got:  %s\n       want: /%s/",
                      err.message, e.pattern);
  endif
endfunction
