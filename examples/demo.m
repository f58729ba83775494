## The 10 smallest of a million random keys, with the indices they had: in
## one call of mink, and again with the heap commands, one popmin per key.
## Run from the project root after building: see docs/examples.md.
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("demo", "oct");
rand ("seed", 42);
keys = rand (1e6, 1);
[key, index] = mink (keys, 10);
printf ("   rank          key      index\n");
printf ("%7d  %11.5e  %9d\n", [1:10; key'; index']);

## The same ten from a heap of the keys with their indices as companions.
[x, y] = heapify (keys, (1:numel (keys))');
n = numel (x);
got = zeros (10, 2);
for k = 1:10
  [n, got(k,1), got(k,2), x, y] = popmin (n, x, y);
endfor
[sorted, order] = sort (keys);
if (isequal ([key, index], [sorted(1:10), order(1:10)], got))
  printf ("demo: the 10 smallest of mink and of the heap agree with sort\n");
else
  error ("demo: the 10 smallest do not agree with sort");
endif
