## Runs the %! blocks of one source file in this Octave.
## Usage: octave-cli --no-history -q run_source_tests.m SOURCE DIR...
## Each DIR goes on the path (the commands under test live there), and so
## does helpers/ beside this script, for the helpers the MEX gateways'
## blocks call.  Exits non-zero when a block fails and when no block is
## found at all.
args = argv ();
if (numel (args) < 1)
  error ("usage: run_source_tests.m SOURCE [DIR...]");
endif
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
for k = 2:numel (args)
  addpath (args{k});
endfor
[npass, ntotal] = test (args{1}, "quiet", stdout);
printf ("%s: %d passed, %d failed\n", args{1}, npass, ntotal - npass);
if (ntotal == 0)
  printf ("%s: no tests found\n", args{1});
endif
exit (npass != ntotal || ntotal == 0);
