## The Octave package as a user meets it: pkg install of the tarball, pkg
## load, the commands and their help, pkg test, pkg uninstall; then a copy
## whose source does not compile, which must not install.
## Usage: octave-cli --no-history -q package_test.m TARBALL VERSION
## Everything happens under a fresh temporary folder: the package prefix,
## the local and global package lists, and the log that pkg test writes, so
## no package list of the user's or the system's is read or written.
args = argv ();
if (numel (args) != 2)
  error ("usage: package_test.m TARBALL VERSION");
endif
tarball = make_absolute_filename (args{1});
version = args{2};
assert (exist (tarball, "file") == 2, "no tarball %s", tarball);

tmp = tempname ();
mkdir (tmp);
cd (tmp);
pkg ("prefix", fullfile (tmp, "prefix"), fullfile (tmp, "prefix-arch"));
pkg ("local_list", fullfile (tmp, "local_list"));
pkg ("global_list", fullfile (tmp, "global_list"));
assert (strncmp (pkg ("local_list"), tmp, numel (tmp)));
assert (strncmp (pkg ("global_list"), tmp, numel (tmp)));
assert (isempty (pkg ("list")), "a package list that should be empty is not");

## -local: as root pkg would otherwise install globally.
pkg ("install", "-local", tarball);
list = pkg ("list");
assert (numel (list), 1);
assert ({list{1}.name, list{1}.version}, {"pairheap", version});
archdir = list{1}.archprefix;

pkg load pairheap
for cmd = {"heapify", "popmin", "heappush"}
  where = which (cmd{1});
  assert (strncmp (where, archdir, numel (archdir)),
          "%s comes from %s, not from the package", cmd{1}, where);
endfor
addpath (fileparts (mfilename ("fullpath")));
check_command_help (fileparts (which ("heapify")));

[x, y] = heapify ([5;3;1;4], [1;2;3;4]);
assert ({x, y}, {[1;3;5;4], [3;2;1;4]});
n = numel (x);
got = zeros (4, 3);
for k = 1:4
  [n, got(k,2), got(k,3), x, y] = popmin (n, x, y);
  got(k,1) = n;
endfor
assert (got, [3 1 3; 2 3 2; 1 4 4; 0 5 1]);
assert ({x, y}, {[5;4;3;1], [1;4;2;3]});
for k = 1:4
  [n, x, y] = heappush (n, x, y, [5 3 1 4](k), k);
endfor
assert ({n, x, y}, {4, [1;4;3;5], [3;4;2;1]});

## The pairqueue class from inst/, with its backend from src/.
where = which ("pairqueue");
assert (strncmp (where, list{1}.dir, numel (list{1}.dir)),
        "pairqueue comes from %s, not from the package", where);
where = which ("pairqueue_backend");
assert (strncmp (where, archdir, numel (archdir)) && strcmp (where(end-3:end), ".oct"),
        "pairqueue_backend comes from %s, not from the package", where);
q = pairqueue ([5 3 1 4], [1 2 3 4]);
push (q, 2, 5);
[key, value] = pop (q);
[keys, values] = pop (q, 2);
assert ({key, value, keys, values, q.Count}, {1, 3, [2; 3], [5; 2], 2});
clear q
assert (! isempty (strfind (evalc ("help pairqueue"),
                            "A priority queue of (key, value) pairs")));

## pkg test reports through its printed summary only; the extracted %!
## blocks of every source must run, every one passing.
report = evalc ("pkg test pairheap");
printf ("%s", report);
total = 0;
for src = {"heapify.cc-tst", "popmin.cc-tst", "heappush.cc-tst", ...
           "pairqueue_backend.cc-tst", "pairqueue.m"}
  m = regexp (report, [regexptranslate("escape", src{1}) '\s*\.*\s+pass\s+(\d+)/(\d+)'],
              "tokens", "once");
  assert (! isempty (m), "pkg test ran no tests of %s", src{1});
  [p, t] = deal (str2double (m{1}), str2double (m{2}));
  assert (p == t && t > 0, "%s: %d of %d tests passed", src{1}, p, t);
  total += t;
endfor
summary = report(strfind (report, "Summary:")(end):end);
pass = str2double (regexp (summary, 'PASS\s+(\d+)', "tokens", "once"){1});
fail = str2double (regexp (summary, 'FAIL\s+(\d+)', "tokens", "once"){1});
assert ([pass, fail], [total, 0]);

pkg unload pairheap
pkg ("uninstall", "-local", "pairheap");
assert (isempty (pkg ("list")));
assert (! exist ("heapify"), "heapify is still reachable after uninstall");
assert (! exist ("pairqueue"), "pairqueue is still reachable after uninstall");
assert (! isfolder (list{1}.dir) && ! isfolder (archdir));

## A package whose build fails must not install.
broken = fullfile (tmp, "broken");
mkdir (broken);
untar (tarball, broken);
top = fullfile (broken, ["pairheap-" version]);
fid = fopen (fullfile (top, "src", "popmin.cc"), "a");
fputs (fid, "\nthis line is not C++;\n");
fclose (fid);
broken_tar = fullfile (tmp, ["pairheap-" version ".tar"]);
tar (broken_tar, ["pairheap-" version], broken);
gzip (broken_tar);
refused = false;
try
  evalc ('pkg ("install", "-local", [broken_tar ".gz"])');
catch err
  refused = true;
  printf ("broken package refused: %s\n", err.message);
end_try_catch
assert (refused, "a package that does not compile was installed");
assert (isempty (pkg ("list")));
assert (! exist ("heapify") && ! exist ("popmin") && ! exist ("heappush"));
assert (isempty (dir (fullfile (tmp, "prefix*", "pairheap*"))));

cd (tempdir ());
confirm_recursive_rmdir (false, "local");
rmdir (tmp, "s");
printf ("package: install, load, help, commands, the class, pkg test (%d), uninstall, broken build refused\n",
        total);
