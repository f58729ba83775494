## The reference in docs/reference/: one Markdown page per command, per
## flavour, and per method of the class, each with the help as Octave's
## help shows it, and an index page.  It fails when a function a user can
## call has no help.
##
## Usage: octave-cli --no-history -q tools/make_reference.m OCT_DIR OUT_DIR
##   OCT_DIR  the .oct flavour as built (build/oct), put on the path;
##   OUT_DIR  the folder to write (docs/reference); made if missing.
##
## What a user can call is listed once elsewhere and read from there: the
## package's INDEX for the Octave commands and the class, mex/help/Contents.m
## for the MEX flavour (its help files, build_mex, the class over the MEX
## backend).  The texts come from get_help_text and __makeinfo__, as help
## shows them; the pages hold no date and no path, so that the same sources
## always give the same pages.
1;

## The help of NAME as help shows it, and its format; an error when NAME
## has none.  Octave 7 answers help CLASS.METHOD with the m-file function
## METHOD when one is on the path (delete, repmat): SHADOWED is then the
## function it showed, and the text the class's own, looked up without it.
function [text, format, shadowed] = shown_help (name, class_dir)
  shadowed = "";
  [text, format] = get_help_text (name);
  owner = which (name);
  if (any (name == ".") && ! isempty (owner)
      && ! strncmp (owner, class_dir, numel (class_dir)))
    [~, shadowed] = fileparts (owner);
    saved = path ();
    rmpath (fileparts (owner));
    [text, format] = get_help_text (name);
    path (saved);
  endif
  if (any (strcmp (format, {"Not found", "Not documented"})) || isempty (text))
    error ("make_reference: %s has no help", name);
  endif
  text = rendered (text, format);
endfunction

## The help in FILE, a help file or method file of the MEX flavour, as help
## shows it once the file's folder is on the path.
function text = file_help (file)
  if (! isfile (file))
    error ("make_reference: %s is missing", file);
  endif
  [text, format] = get_help_text (file);
  if (! strcmp (format, "plain text") && ! strcmp (format, "texinfo")
      || isempty (text))
    error ("make_reference: %s has no help", file);
  endif
  text = rendered (text, format);
endfunction

## The help of the MEX command NAME, whose help file build_mex writes from
## SOURCE (mex/private/joined_help.m).
function text = joined_file_help (mex_dir, source, name)
  folder = tempname ();
  mkdir (folder);
  here = cd (fullfile (mex_dir, "private"));
  unwind_protect
    joined_help (source, fullfile (folder, [name ".m"]));
  unwind_protect_cleanup
    cd (here);
  end_unwind_protect
  text = file_help (fullfile (folder, [name ".m"]));
  confirm_recursive_rmdir (false, "local");
  rmdir (folder, "s");
endfunction

## TEXT of FORMAT as help prints it: texinfo through makeinfo, plain text
## as it stands; without trailing blank lines.
function text = rendered (text, format)
  if (strcmp (format, "texinfo"))
    text = __makeinfo__ (text, "plain text");
  endif
  text = regexprep (text, '\s+$', "");
endfunction

## What the index says of a page, from its help as rendered: the first
## line of a command's or a class's help (its summary, or a MATLAB help's H1
## line without the name), the calling forms of a method's (the lines
## " -- ...").
function s = summary_line (text)
  s = regexprep (strtok (text, "\n"), '^[A-Z_]+ ', "");
endfunction

function s = calling_forms (text)
  forms = regexp (text, '(?m)^ -- ([^\n]*)$', "tokens");
  s = strjoin (cellfun (@(c) ["`" c{1} "`"], forms, "UniformOutput", false),
               ", ");
endfunction

## The names listed in the package's INDEX (the lines that start with a
## blank), and those in Contents.m (the lines "%   name - what").
function names = index_names (file)
  names = regexp (fileread (file), '(?m)^ (\w+)\s*$', "tokens");
  names = cellfun (@(c) c{1}, names, "UniformOutput", false);
endfunction

function names = contents_names (file)
  names = regexp (fileread (file), '(?m)^%\s+(\w+)\s+- ', "tokens");
  names = cellfun (@(c) c{1}, names, "UniformOutput", false);
endfunction

## A page: a title, then each help text after the line that says where it
## comes from (its flavour), and a link back to the index.
function write_page (out, name, title, sections)
  fid = fopen (fullfile (out, [name ".md"]), "w");
  fprintf (fid, "# %s\n\n", title);
  for k = 1:rows (sections)
    if (! isempty (sections{k,1}))
      fprintf (fid, "%s\n\n", sections{k,1});
    endif
    fprintf (fid, "```text\n%s\n```\n\n", sections{k,2});
  endfor
  fprintf (fid, "[The reference](README.md)\n");
  fclose (fid);
endfunction

args = argv ();
if (numel (args) != 2)
  error ("usage: make_reference.m OCT_DIR OUT_DIR");
endif
oct_dir = canonicalize_file_name (args{1});
out = args{2};
root = fileparts (fileparts (mfilename ("fullpath")));
if (isempty (oct_dir))
  error ("make_reference: no folder %s", args{1});
endif
addpath (oct_dir);
if (! isfolder (out))
  mkdir (out);
endif

octave_where = ["With the Octave commands (`build/oct`, or `pkg load pairheap`), " ...
                "`help %s` shows:"];
## The MEX commands' help files lie beside the plug-ins where build_mex
## and the Windows zips put them (not in build/mex); the class's method
## files are in build/mex too.
mex_where = ["With the MEX flavour as `build_mex` and the Windows zips lay " ...
             "it out (MATLAB, or Octave), `help %s` shows:"];
mex_method_where = ["With the MEX flavour (MATLAB; Octave with `build/mex`, " ...
                    "or a folder that `build_mex` made), `help %s` shows:"];
## Index entries: page, what it is, in the order the index lists them.
commands = {};
class_pages = {};   # page, what it is, its class
mex_pages = {};

## Every loadable function of the .oct flavour's folder has help, listed in
## the INDEX or not (the backends are the classes').
for f = dir (fullfile (oct_dir, "*.oct"))'
  [~, name] = fileparts (f.name);
  shown_help (name, "");
endfor

for name = index_names (fullfile (root, "package", "INDEX"))
  name = name{1};
  class_dir = fullfile (oct_dir, ["@" name]);
  if (! isfolder (class_dir))
    text = shown_help (name, "");
    write_page (out, name, name, {sprintf(octave_where, name), text});
    commands(end+1,:) = {name, summary_line(text)};
    continue;
  endif
  ## The class: its own page, then one per method (methods lists them,
  ## the constructor among them) and per public property whose help this
  ## release shows.
  text = shown_help (name, class_dir);
  write_page (out, name, name, {sprintf("In either flavour, `help %s` shows:", name), ...
                                text});
  class_pages(end+1,:) = {name, summary_line(text), name};
  mex_class = fullfile (root, "queues", ["@" name]);
  ## Octave 9 shows the help of a compiled method only once it has loaded
  ## it: each is called once, on a new queue, refused or not.
  q = feval (name);
  for m = methods (name)'
    if (isfile (fullfile (class_dir, [m{1} ".oct"])))
      try
        feval (m{1}, q);
      catch
      end_try_catch
    endif
  endfor
  clear q
  for m = sort (methods (name))'
    m = m{1};
    if (strcmp (m, name))
      continue;
    endif
    full = [name "." m];
    [text, ~, shadowed] = shown_help (full, class_dir);
    note = "";
    if (! isempty (shadowed))
      note = sprintf (["In Octave %s, `help %s` finds Octave's own `%s` " ...
                       "first and shows its help; the class's is this:"],
                      OCTAVE_VERSION, full, shadowed);
    endif
    ## Where MATLAB's method is a file of its own, over the MEX backend,
    ## its help may say more of that flavour.
    mex_file = fullfile (mex_class, [m ".m"]);
    if (isfile (mex_file) && ! strcmp (file_help (mex_file), text))
      if (isempty (note))
        note = sprintf (octave_where, full);
      endif
      sections = {note, text; sprintf(mex_method_where, full), ...
                  file_help(mex_file)};
    else
      sections = {note, text};
    endif
    write_page (out, full, full, sections);
    class_pages(end+1,:) = {full, calling_forms(text), name};
  endfor
  ## A cell of meta.property objects, or an array of them.
  props = meta.class.fromName (name).PropertyList;
  for i = 1:numel (props)
    if (iscell (props))
      p = props{i};
    else
      p = props(i);
    endif
    if (p.Hidden || ! strcmp (p.GetAccess, "public"))
      continue;
    endif
    full = [name "." p.Name];
    [text, format] = get_help_text (full);
    if (any (strcmp (format, {"Not found", "Not documented"})))
      class_pages(end+1,:) = {"", sprintf(["`%s`: Octave %s shows no help " ...
                                           "of a property; `help %s` " ...
                                           "says what it holds"], full,
                                          OCTAVE_VERSION, name), name};
    else
      text = rendered (text, format);
      write_page (out, full, full, {"", text});
      class_pages(end+1,:) = {full, calling_forms(text), name};
    endif
  endfor
endfor

## The MEX flavour: every name of Contents.m has its help file (the class's
## help is the class's own, above).
mex_dir = fullfile (root, "mex");
for name = contents_names (fullfile (mex_dir, "help", "Contents.m"))
  name = name{1};
  if (any (strcmp (class_pages(:,1), name)))
    continue;
  endif
  page = ["mex-" name];
  source = fullfile (mex_dir, "help", [name ".m.in"]);
  if (isfile (source))
    text = joined_file_help (mex_dir, source, name);
  else
    text = file_help (fullfile (mex_dir, [name ".m"]));
  endif
  write_page (out, page, [name " (MEX)"], {sprintf(mex_where, name), text});
  mex_pages(end+1,:) = {page, name, summary_line(text)};
endfor
page = "mex-Contents";
write_page (out, page, "Contents.m (MEX)",
            {["The list of the MEX folder's commands, `Contents.m`, which " ...
              "MATLAB's `help FOLDER` shows:"], ...
             file_help(fullfile (mex_dir, "help", "Contents.m"))});
mex_pages(end+1,:) = {page, "Contents.m", "the list of the folder's commands."};

fid = fopen (fullfile (out, "README.md"), "w");
fprintf (fid, "# Reference\n\n");
fprintf (fid, ["The help of every command, the classes and their methods, as " ...
               "`help` shows it in Octave %s.  Made by " ...
               "`tools/make_reference.m` from the help texts; do not edit " ...
               "these pages, edit the help and run it again " ...
               "(see [CONTRIBUTING](../../CONTRIBUTING.md#the-reference)).\n\n"],
        OCTAVE_VERSION);
fprintf (fid, "## The Octave commands\n\n");
for k = 1:rows (commands)
  fprintf (fid, "- [%s](%s.md): %s\n", commands{k,1}, commands{k,1},
           commands{k,2});
endfor
fprintf (fid, "\n## The MEX commands (MATLAB, Octave's MEX host)\n\n");
for k = 1:rows (mex_pages)
  fprintf (fid, "- [%s](%s.md): %s\n", mex_pages{k,2}, mex_pages{k,1},
           mex_pages{k,3});
endfor
for k = 1:rows (class_pages)
  if (k == 1 || ! strcmp (class_pages{k,3}, class_pages{k-1,3}))
    fprintf (fid, "\n## The class %s (either flavour)\n\n", class_pages{k,3});
  endif
  if (isempty (class_pages{k,1}))
    fprintf (fid, "- %s\n", class_pages{k,2});
  else
    fprintf (fid, "- [%s](%s.md): %s\n", class_pages{k,1}, class_pages{k,1},
             class_pages{k,2});
  endif
endfor
fclose (fid);
printf ("make_reference: %d pages in %s\n",
        rows (commands) + rows (class_pages) + rows (mex_pages) + 1, out);
