## Help found from inside Octave with the folder DIR on the path
## (check_found_help.m).  help shows texinfo through makeinfo: without it
## the test is skipped (77).
## Usage: octave-cli --no-history -q found_help_test.m DIR
args = argv ();
if (numel (args) != 1)
  error ("usage: found_help_test.m DIR");
endif
[~, status] = __makeinfo__ ("@code{x}", "plain text");
if (status != 0)
  printf ("found_help_test: makeinfo is missing (Debian: texinfo)\n");
  exit (77);
endif
addpath (canonicalize_file_name (args{1}));
addpath (fileparts (mfilename ("fullpath")));
check_found_help ();
