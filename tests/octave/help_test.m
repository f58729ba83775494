## The help texts of the Octave commands in DIR (check_command_help.m).
## Usage: octave-cli --no-history -q help_test.m DIR
## Only DIR is added to the path, besides this folder.
args = argv ();
if (numel (args) != 1)
  error ("usage: help_test.m DIR");
endif
dir = canonicalize_file_name (args{1});
addpath (dir);
addpath (fileparts (mfilename ("fullpath")));
check_command_help (dir);
