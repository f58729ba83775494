## -*- texinfo -*-
## @deftypefn {} {} check_command_help (@var{dir})
## Checks the help texts of the Octave commands, which must come
## from @var{dir}, as @code{help} shows them: the first line is the
## command's one-line summary (the texinfo paragraph before its calling
## form), the calling form and a See also line follow, and the
## example runs as written and gives what the comments on its lines say
## ("% x = [1;3;5;4], y = [3;2;1;4]").  Errors on the first mismatch.
## @end deftypefn

function check_command_help (dir)
  summary = struct ("heapify", "heapify input vectors",
                    "popmin", "Delete smallest element from heap",
                    "heappush", "Insert element into heap",
                    "mink", "the k smallest elements of an array",
                    "maxk", "the k largest elements of an array");
  for cmd = fieldnames (summary)'
    name = cmd{1};
    assert (fileparts (which (name)), dir);
    [~, format] = get_help_text (name);
    assert (strcmp (format, "texinfo"), "help %s: not texinfo", name);
    text = evalc (["help " name]);
    ## help puts the file's name and a blank line first.
    body = regexp (text, "is a function from the file [^\n]*\n\n(.*)$",
                   "tokens", "once"){1};
    lines = strsplit (body, "\n");
    assert (lines{1}, summary.(name));
    assert (! isempty (regexp (body, ["\n -- [^\n]*= " name " \\("], "once")),
            "help %s: no calling form", name);
    assert (! isempty (regexp (body, "\n +See also: [a-z_, ]+\\.\n", "once")),
            "help %s: no See also line", name);
    ## makeinfo indents an @example block under its "Example:" paragraph.
    example = regexp (body, "\n +Example:\n\n(.*?)\n\n +See also",
                      "tokens", "once");
    assert (! isempty (example), "help %s: no example", name);
    claims = run_example (example{1});
    assert (claims > 0, "help %s: the example claims nothing", name);
    printf ("help %s: summary, calling form, example (%d claims) agree\n",
            name, claims);
  endfor
endfunction

## Runs the example one line at a time in a workspace of its own; after
## each line, every "name = value" claim of its comment must hold.  The
## function's own names end in "__", so that no example name shadows them.
function claims__ = run_example (code__)
  claims__ = 0;
  for line__ = strsplit (code__, "\n")
    [stmt__, comment__] = strtok (line__{1}, "%");
    eval (stmt__);
    comment__ = strtrim (comment__(2:end));
    if (isempty (comment__))
      continue;
    endif
    for pair__ = regexp (comment__, ',\s*(?=\w+ = )', "split")
      [name__, value__] = strtok (pair__{1}, "=");
      name__ = strtrim (name__);
      want__ = eval (value__(2:end));
      got__ = eval (name__);
      if (! isequal (got__, want__))
        error ("check_command_help: after '%s': %s is %s, the help says %s",
               strtrim (stmt__), name__, mat2str (got__), mat2str (want__));
      endif
      claims__ += 1;
    endfor
  endfor
endfunction
