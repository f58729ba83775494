## A short session with one flavour's folder as cmake --install puts it:
## the commands in that flavour's calling form, the pairqueue class with its
## compiled methods and their help, every file from that folder.
## Usage: octave-cli --no-history -q install_session.m FLAVOUR DIR
args = argv ();
[flavour, dir] = deal (args{:});
addpath (fileparts (mfilename ("fullpath")));
addpath (dir);
for f = [manifest_entries("command"), strcat(manifest_entries ("class"), "_backend")]
  assert (strncmp (which (f{1}), dir, numel (dir)), "%s is %s", f{1},
          which (f{1}));
endfor
x = [5; 3; 1; 4];
y = [1; 2; 3; 4];
x(1) = x(1);  y(1) = y(1);        # arrays of their own, for the MEX flavour
if (strcmp (flavour, "oct"))
  [x, y] = heapify (x, y);
  [n, key, value, x, y] = popmin (4, x, y);
else
  heapify (x, y);
  [n, key, value] = popmin (4, x, y);
endif
assert ({n, key, value}, {3, 1, 3});
q = pairqueue ([5 3 1 4], [1 2 3 4]);
push (q, 2, 5);
[keys, values] = pop (q, 3);
assert ({keys, values, q.Count, isempty(q)}, {[1; 2; 3], [3; 5; 2], 2, false});
assert (! isempty (strfind (evalc ("help pairqueue.pop"),
                            "Takes the first pair out of the queue")));
printf ("install (%s): a session from %s\n", flavour, dir);
