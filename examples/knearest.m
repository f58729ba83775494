## The k nearest of 100000 random points in the unit square to a query
## point, with the indices the points have: one mink over the squared
## distances, which gives their indices too.
## Run from the project root after building: see docs/examples.md.
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("knearest", "oct");
rand ("state", 7);
points = rand (1e5, 2);
query = [0.3 0.6];
k = 8;

d2 = sum ((points - query) .^ 2, 2);
[dist2, index] = mink (d2, k);
near = [dist2, index];                # [squared distance, index]

printf ("The %d nearest of %d points to (%.2f, %.2f):\n", k, rows (points),
        query);
printf ("   index          x          y   distance\n");
for j = 1:k
  i = near(j,2);
  printf ("%8d  %9.6f  %9.6f  %9.3e\n", i, points(i,:), sqrt (near(j,1)));
endfor

## The same neighbours by sorting every distance.
[sorted, order] = sort (d2);
if (! isequal (near(:,1), sorted(1:k)) || ! isequal (d2(near(:,2)), near(:,1))
    || numel (unique (near(:,2))) != k)
  error ("knearest: the neighbours of mink differ from those of sort");
endif
printf ("knearest: the %d nearest agree with sort\n", k);
