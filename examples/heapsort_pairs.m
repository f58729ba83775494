## Heap sort with companions: exam scores sorted with the ids of the
## students who made them.  Draining the heap leaves the keys behind it in
## decreasing order, so the whole sort is one heapify and one popmin per
## element, and x and y read backwards are the sorted pairs.
## Run from the project root after building: see docs/examples.md.
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("heapsort_pairs", "oct");
rand ("state", 3);
ids = (1001:1040)';
scores = round (20 * rand (size (ids))) / 2;    # 0 to 10 in halves: ties

[x, y] = heapify (scores, ids);
n = numel (x);
while (n > 0)
  [n, ~, ~, x, y] = popmin (n, x, y);
endwhile
sorted = flipud (x);
who = flipud (y);

printf ("  score    id\n");
printf ("%7.1f  %4d\n", [sorted, who]'(:, 1:8));
printf ("    ...   (%d students)\n", numel (ids));

## A plain check: the scores in order, each beside its own student, every
## student exactly once.  Equal scores may come in any order of ids.
if (! isequal (sorted, sort (scores))
    || ! isequal (sort (who), sort (ids))
    || ! isequal (scores(who - 1000), sorted))
  error ("heapsort_pairs: the heap sort differs from sort");
endif
printf ("heapsort_pairs: %d pairs sorted, each score with its own id\n",
        numel (ids));
