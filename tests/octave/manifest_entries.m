## -*- texinfo -*-
## @deftypefn {} {@var{values} =} manifest_entries (@var{key}, @dots{})
## The values of each @var{key} in the project's list of its commands,
## sources and classes (manifest.txt), in its order, as one row of strings.
## @end deftypefn

function values = manifest_entries (varargin)
  listed = fileread (fullfile (fileparts (mfilename ("fullpath")), "..", "..",
                               "manifest.txt"));
  values = {};
  for key = varargin
    values = [values, regexp(listed, ['(?<=^' key{1} ' )[^\r\n]*'], "match",
                             "lineanchors")];
  endfor
endfunction
