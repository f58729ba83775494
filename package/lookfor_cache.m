## -*- texinfo -*-
## @deftypefn {} {} lookfor_cache (@var{dir})
## Writes @file{@var{dir}/doc-cache}, which @code{lookfor} reads in place of
## the folder's own listing: the classes of the class folders
## @file{@var{dir}/@@@var{name}/} first, then the functions of @var{dir}
## itself, each with its help as plain text and its first sentence, as
## @code{pkg install} writes the cache of a package's folder.  Octave's own
## listing misses the classes: it holds the files of the folder alone.  An
## existing cache is replaced; a folder with nothing to list gets none.
## A help that makeinfo cannot render is kept as its texinfo, and its
## first sentence is then the one of the text.
##
## The build writes the cache of each flavour's folder; the package's
## @file{post_install.m} writes the one of its folder of classes.
## @end deftypefn

function lookfor_cache (dir)
  if (nargin != 1 || ! ischar (dir) || ! isfolder (dir))
    error ("lookfor_cache: DIR must be a folder");
  endif
  classes = {};
  for d = dir_list (fullfile (dir, "@*"))
    name = d{1}(2:end);
    if (isfile (fullfile (dir, d{1}, [name ".m"])))
      classes{end+1} = name;
    endif
  endfor
  saved = path ();
  restore = onCleanup (@() path (saved));
  addpath (dir);
  names = [classes, setdiff(__list_functions__ (dir)(:).', classes, "stable")];
  cache = cell (3, 0);
  for n = names
    [text, format] = get_help_text (n{1});
    if (any (strcmp (format, {"Not found", "Not documented"})) || isempty (text))
      continue;
    endif
    try
      first = get_first_help_sentence (n{1});
      if (strcmp (format, "texinfo"))
        text = __makeinfo__ (text, "plain text");
      endif
    catch
      first = strtrim (regexp (text, '^[^.]*\.?', "match", "once"));
    end_try_catch
    cache(:, end+1) = {n{1}; text; first};
  endfor
  out = fullfile (dir, "doc-cache");
  if (isfile (out))
    delete (out);
  endif
  if (! isempty (cache))
    save_header_format_string (["# doc-cache created by Octave " OCTAVE_VERSION],
                               "local");
    save ("-text", out, "cache");
  endif
endfunction

function names = dir_list (pattern)
  names = {dir(pattern).name};
endfunction
