## The class files of a folder for MATLAB carry their help in MATLAB's
## format (check_matlab_help.m); without makeinfo, which the check of the
## sentences needs, the rest is checked and the test is skipped (77).
## Usage: octave-cli --no-history -q matlab_help_test.m DIR PROJECT_ROOT
args = argv ();
if (numel (args) != 2)
  error ("usage: matlab_help_test.m DIR PROJECT_ROOT");
endif
addpath (fileparts (mfilename ("fullpath")));
if (! check_matlab_help (args{1}, args{2}))
  exit (77);
endif
