## -*- texinfo -*-
## @deftypefn {} {} check_found_help ()
## Checks what help a user finds from inside Octave.  With a flavour's
## folder on the path, or the package loaded, @code{help pairheap}
## gives the overview, naming every command and class; @code{lookfor queue}
## and @code{lookfor heap} list both classes by their summary lines, and
## the first lines of what comes before them match no search; and @code{help CLASS.METHOD} shows
## the class's own help of each method that @code{methods} lists, or,
## where Octave's help finds a function of its own first, the class's help
## says so and its table names the method.  Errors on the first mismatch.
## @end deftypefn

function check_found_help ()
  classes = {"pairqueue", "idqueue"};
  overview = evalc ("help pairheap");
  for name = [{"heapify", "popmin", "heappush"}, classes]
    assert (! isempty (regexp (overview, ["\n'" name{1} "'\n"], "once")),
            "help pairheap: %s is not in its table", name{1});
  endfor
  assert (! isempty (strfind (overview, "'doc' shows Octave's own manual")),
          "help pairheap: no word of doc");

  summary = struct ();
  for c = classes
    text = evalc (["help " c{1}]);
    summary.(c{1}) = regexp (text, "\n\n([^\n]*queue[^\n]*heap[^\n]*)\n",
                             "tokens", "once"){1};
  endfor
  [found, lines] = lookfor ("queue");
  ## The tests' own functions, on the path too, are no user's.
  [found, lines] = users_only (found, lines);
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
    text = evalc (["help " class]);
    for m = methods (class)'
      if (strcmp (m{1}, class))
        continue;
      endif
      shown = evalc (["help " class "." m{1}]);
      if (! isempty (strfind (shown, "queue")))
        continue;   # the class's own help
      endif
      assert (! isempty (strfind (text, ["'." m{1} "'"]))
              || ! isempty (strfind (text, ["'help " class "." m{1} "'"])),
              "help %s.%s shows another function's help, and help %s says nothing of it",
              class, m{1}, class);
      assert (! isempty (regexp (text, ["\n'[^\n]*\\<" m{1} " \\("], "once")),
              "help %s: its table does not name %s", class, m{1});
    endfor
    assert (! isempty (strfind (text, ["'help @" class "/"])),
            "help %s: no word of help @%s/METHOD", class, class);
  endfor
  printf ("check_found_help: help pairheap, lookfor queue and heap, and the help of every method found\n");
endfunction

function [found, lines] = users_only (found, lines)
  here = fileparts (mfilename ("fullpath"));
  mine = cellfun (@(f) strncmp (which (f), here, numel (here)), found);
  found = found(! mine);
  if (! isempty (lines))
    lines = lines(! mine);
  endif
endfunction
