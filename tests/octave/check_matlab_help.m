## -*- texinfo -*-
## @deftypefn {} {} check_matlab_help (@var{dir}, @var{root})
## Checks the class files of @var{dir}, a folder for MATLAB (build_mex's,
## an unpacked Windows zip), against their sources in the project
## @var{root}: each @file{@@CLASS/NAME.m} outside @file{private/} has, for
## each texinfo help block of its source, an H1 line (@samp{%NAME text}),
## no texinfo markup left in any comment, and every sentence of the
## source's help as makeinfo renders it, in the same order.  Errors on the
## first mismatch.  Without makeinfo the sentences go unchecked, and
## @var{sentences} is false.
## @end deftypefn

function sentences = check_matlab_help (dir, root)
  [~, status] = __makeinfo__ ("@code{x}", "plain text");
  sentences = status == 0;
  if (! sentences)
    printf ("check_matlab_help: makeinfo is missing (Debian: texinfo), so the sentences go unchecked\n");
  endif
  files = 0;
  for class = dir_names (fullfile (root, "queues", "@*"))
    for f = dir_names (fullfile (dir, class{1}, "*.m"))
      made = fullfile (dir, class{1}, f{1});
      source = fullfile (root, "queues", class{1}, f{1});
      assert (isfile (source), "%s: no source %s", made, source);
      check_file (made, source, sentences);
      files += 1;
    endfor
  endfor
  assert (files > 0, "check_matlab_help: no class file in %s", dir);
  printf ("check_matlab_help: %d class files of %s as MATLAB shows them\n",
          files, dir);
endfunction

function names = dir_names (pattern)
  names = {dir(pattern).name};
endfunction

function check_file (made, source, sentences)
  text = strsplit (fileread (made), "\n");
  comments = text(! cellfun ("isempty", regexp (text, '^\s*%([^!]|$)', "once")));
  markup = regexp (comments, ['-\*- texinfo -\*-|@[a-z]+\{|^\s*%\s*@(deftypefnx?|' ...
                              'end|table|itemx?|example|group|noindent)\>'],
                   "match", "once");
  bad = find (! cellfun ("isempty", markup), 1);
  assert (isempty (bad), "%s: texinfo markup left: %s", made, comments{bad});

  [blocks, indents] = help_blocks (strsplit (fileread (source), "\n"));
  h1 = find (! cellfun ("isempty", regexp (text, '^\s*%[A-Z][A-Z0-9_]* \S',
                                            "once")));
  assert (numel (h1) == numel (blocks),
          "%s: %d H1 lines for %d help blocks of its source", made,
          numel (h1), numel (blocks));
  for b = 1:numel (blocks) * sentences
    ## The block that the H1 line opens, to the end of its comment lines.
    last = h1(b);
    while (last < numel (text)
           && ! isempty (regexp (text{last+1}, ['^' indents{b} '%( |$)'], "once")))
      last += 1;
    endwhile
    shown = normal (strjoin (regexprep (text(h1(b):last), '^\s*%', ""), " "));
    [want, status] = __makeinfo__ (strjoin (blocks{b}, "\n"), "plain text");
    assert (status == 0, "%s: makeinfo failed", source);
    want = normal (regexprep (want, '(^|\n) -- ', "$1"));
    sentences = regexp (want, '(?<=\.) ', "split");
    at = 1;
    for s = sentences(! cellfun ("isempty", sentences))
      found = strfind (shown(at:end), s{1});
      assert (! isempty (found), "%s: help block %d lost the sentence \"%s\"",
              made, b, s{1});
      at += found(1) + numel (s{1}) - 1;
    endfor
  endfor
endfunction

## The texinfo help blocks of a source file's lines, without their comment
## characters, and the indentation of each.
function [blocks, indents] = help_blocks (lines)
  blocks = indents = {};
  k = 1;
  while (k <= numel (lines))
    t = regexp (lines{k}, '^(\s*)% -\*- texinfo -\*-$', "tokens", "once");
    k += 1;
    if (isempty (t))
      continue;
    endif
    block = {};
    while (k <= numel (lines)
           && ! isempty (regexp (lines{k}, ['^' t{1} '%( |$)'], "once")))
      block{end+1} = regexprep (lines{k}(numel (t{1}) + 2:end), '^ ', "");
      k += 1;
    endwhile
    blocks{end+1} = block;
    indents{end+1} = t{1};
  endwhile
endfunction

## Text as both renderings write it: makeinfo quotes code (code_quotes),
## writes "See also:" and fills lines; the MATLAB help names a calling
## form's arguments in capitals as makeinfo does, but quotes nothing.
function s = normal (s)
  [open, close] = code_quotes ();
  s = lower (strrep (strrep (s, open, ""), close, ""));
  s = regexprep (s, "['\"`]", "");
  s = strrep (s, "see also:", "see also");
  s = strtrim (regexprep (s, '\s+', " "));
endfunction
