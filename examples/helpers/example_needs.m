## -*- texinfo -*-
## @deftypefn  {} {} example_needs (@var{example}, @var{what})
## @deftypefnx {} {@var{found} =} example_needs (@var{example}, @var{what})
## Stops the example @var{example} with an error that says what it needs,
## unless the path holds it; asked for @var{found}, says whether the path
## holds it instead, for an example that can do without it.  @var{what} is @qcode{"oct"}, the commands
## that give the rearranged arrays back (@file{build/oct}, or
## @code{pkg load pairheap}); @qcode{"mex"}, the in-place ones
## (@file{build/mex}, or a folder that @code{build_mex} made); or
## @qcode{"pairqueue"} or @qcode{"idqueue"}, the class, with either
## flavour's folder.
## @end deftypefn
function found = example_needs (example, what)
  switch (what)
    case "oct"
      found = ! isempty (regexp (which ("heapify"), '\.oct$', "once"));
      need = "the .oct commands (--path build/oct, or pkg load pairheap)";
    case "mex"
      found = ! isempty (regexp (which ("heappush"), '\.mex[^.\\/]*$', "once"));
      need = "the in-place MEX commands (--path build/mex)";
    case {"pairqueue", "idqueue"}
      found = ! isempty (which (what));
      need = ["the " what " class (--path build/oct or build/mex, or " ...
              "pkg load pairheap)"];
  endswitch
  if (! found && nargout == 0)
    error ("%s: needs %s", example, need);
  endif
endfunction
