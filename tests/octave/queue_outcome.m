## e = queue_outcome (KIND, ...): the outcome a row of a queue class's table
## of bad inputs (tests/CLASS/CLASS_bad_inputs.m) expects, as
## queue_bad_inputs_judge.m reads it:
##   queue_outcome ("ok", RESULTS...)      the results, bit for bit; the
##                                         queue as it was
##   queue_outcome ("ok_after", A, B, RESULTS...)
##                                         the results, and the queue's
##                                         arrays afterwards (what contents
##                                         gives)
##   queue_outcome ("fails", ID, TEXT)     a refusal of the class, with
##                                         exactly this identifier and text
##   queue_outcome ("host", PATTERN)       a refusal in the host's own words
##                                         (this pattern), before the
##                                         class's code runs or after it
function e = queue_outcome (kind, varargin)
  e = struct ("outcome", "ok", "out", {{}}, "after", {{}}, "id", "",
              "pattern", "");
  switch (kind)
    case "ok"
      e.out = varargin;
    case "ok_after"
      e.after = varargin(1:2);
      e.out = varargin(3:end);
    case "fails"
      e.outcome = "error";
      e.id = varargin{1};
      e.pattern = ["^" regexptranslate("escape", varargin{2}) "$"];
    case "host"
      e.outcome = "host";
      e.pattern = varargin{1};
    otherwise
      error ("queue_outcome: no outcome '%s'", kind);
  endswitch
endfunction
