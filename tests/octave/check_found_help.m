## -*- texinfo -*-
## @deftypefn {} {} check_found_help ()
## Checks what help a user finds from inside Octave.  With a flavour's
## folder on the path, or the package loaded, @code{help pairheap}
## gives the overview, naming every command and class; @code{lookfor queue}
## and @code{lookfor heap} list both classes by their summary lines, and
## the first lines of what comes before them match no search; and @code{help CLASS.METHOD} shows
## the class's own help of each method that @code{methods} lists, or,
## where Octave's help finds a function of its own first, the class's help
## says so and its table names the method (from Octave 9 on, once the
## method has run: see @code{method_help}).  Errors on the first mismatch.
## The quotes of @code{@@code} are matched as this release renders them
## (@code{code_quotes}).
## @end deftypefn

function check_found_help ()
  classes = manifest_entries ("class");
  overview = help_text ("pairheap");
  for name = manifest_entries ("command", "class")
    assert (! isempty (regexp (overview, ["\n'" name{1} "'\n"], "once")),
            "help pairheap: %s is not in its table", name{1});
  endfor
  assert (! isempty (strfind (one_line (overview), "'doc' shows Octave's own manual")),
          "help pairheap: no word of doc");

  summary = struct ();
  for c = classes
    text = help_text (c{1});
    summary.(c{1}) = regexp (text, "\n\n([^\n]*queue[^\n]*heap[^\n]*)\n",
                             "tokens", "once"){1};
  endfor
  [found, lines] = lookfor ("queue");
  ## The tests' own functions, on the path too, are no user's.
  [found, lines] = users_only (found, ascii_quotes (lines));
  ## Before the classes only the overview, or what a cache matched by its
  ## name alone (a backend, whose first line matches no search).
  at = cellfun (@(c) find (strcmp (found, c), 1), classes, "UniformOutput", false);
  assert (! any (cellfun ("isempty", at)), "lookfor queue: %s",
          strjoin (found, ", "));
  for i = 1:2
    assert (lines{at{i}}, summary.(classes{i}));
  endfor
  for i = 1:min ([at{:}]) - 1
    assert (strcmp (found{i}, "pairheap")
            || isempty (strfind (lower (lines{i}), "queue")),
            "lookfor queue: %s comes before the classes: %s", found{i},
            lines{i});
  endfor
  found = users_only (lookfor ("heap"), {});
  assert (all (ismember (classes, found)), "lookfor heap: %s",
          strjoin (found, ", "));

  for c = classes
    class = c{1};
    text = help_text (class);
    words = one_line (text);
    for m = methods (class)'
      if (strcmp (m{1}, class))
        continue;
      endif
      shown = method_help (class, m{1});
      if (! isempty (strfind (shown, "queue")))
        continue;   # the class's own help
      endif
      assert (! isempty (strfind (words, ["'." m{1} "'"]))
              || ! isempty (strfind (words, ["'help " class "." m{1} "'"])),
              "help %s.%s shows another function's help, and help %s says nothing of it",
              class, m{1}, class);
      assert (! isempty (regexp (text, ["\n'[^\n]*\\<" m{1} " \\("], "once")),
              "help %s: its table does not name %s", class, m{1});
    endfor
    assert (! isempty (strfind (words, ["'help @" class "/"])),
            "help %s: no word of help @%s/METHOD", class, class);
  endfor
  printf ("check_found_help: help pairheap, lookfor queue and heap, and the help of every method found\n");
endfunction

## What help shows of CLASS.METHOD.  From Octave 9 on, help reads the help
## of a method that has a file of its own in a class folder only once
## the method has run in the session, and finds none before (the class's
## help says so): such a method runs once first, on an empty queue, which
## most of them refuse.
function text = method_help (class, method)
  files = strcat (["@" class filesep() method], {".m", ".oct", ".mex"});
  if (compare_versions (OCTAVE_VERSION, "9.0.0", ">=")
      && ! isempty (file_in_loadpath (files)))
    try
      feval (method, feval (class));
    end_try_catch
  endif
  text = help_text ([class "." method]);
endfunction

## What help shows of TOPIC, with ASCII quotes for makeinfo's code quotes.
function text = help_text (topic)
  text = ascii_quotes (evalc (["help " topic]));
endfunction

## S with each run of white space one space: makeinfo fills lines to a
## width of its release, and may break a phrase or a code span anywhere.
function s = one_line (s)
  s = regexprep (s, '\s+', " ");
endfunction

function s = ascii_quotes (s)
  [open, close] = code_quotes ();
  s = strrep (strrep (s, open, "'"), close, "'");
endfunction

function [found, lines] = users_only (found, lines)
  here = fileparts (mfilename ("fullpath"));
  mine = cellfun (@(f) strncmp (which (f), here, numel (here)), found);
  found = found(! mine);
  if (! isempty (lines))
    lines = lines(! mine);
  endif
endfunction
