## The class files of a folder for MATLAB carry their help in MATLAB's
## format (check_matlab_help.m).
## Usage: octave-cli --no-history -q matlab_help_test.m DIR PROJECT_ROOT
args = argv ();
if (numel (args) != 2)
  error ("usage: matlab_help_test.m DIR PROJECT_ROOT");
endif
addpath (fileparts (mfilename ("fullpath")));
check_matlab_help (args{1}, args{2});
