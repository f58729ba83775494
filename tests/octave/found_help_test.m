## Help found from inside Octave with the folder DIR on the path
## (check_found_help.m).
## Usage: octave-cli --no-history -q found_help_test.m DIR
args = argv ();
if (numel (args) != 1)
  error ("usage: found_help_test.m DIR");
endif
addpath (canonicalize_file_name (args{1}));
addpath (fileparts (mfilename ("fullpath")));
check_found_help ();
