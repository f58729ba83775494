## The 10 smallest of a million random keys, with the indices they had.
## Run from the project root after building: see docs/examples.md.
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("demo", "oct");
rand ("seed", 42);
keys = rand (1e6, 1);
[x, y] = heapify (keys, (1:numel (keys))');
n = numel (x);
printf ("   rank          key      index\n");
got = zeros (10, 2);
for k = 1:10
  [n, key, index, x, y] = popmin (n, x, y);
  got(k,:) = [key, index];
  printf ("%7d  %11.5e  %9d\n", k, key, index);
endfor
[sorted, order] = sort (keys);
if (isequal (got(:,1), sorted(1:10)) && isequal (keys(got(:,2)), got(:,1)))
  printf ("demo: the 10 smallest agree with sort\n");
else
  error ("demo: the 10 smallest do not agree with sort");
endif
