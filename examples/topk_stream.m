## The 10 smallest of a stream of a million keys that arrives in blocks of
## 10000, with their positions in the stream, kept in a pairqueue of at
## most 10 pairs between blocks.  The queue is keyed by the negated keys,
## so it pops the largest of the kept keys first: each block goes in whole
## (one push of 10000 pairs), the surplus is popped (one pop), and what
## stays is the 10 smallest so far.  (Leaving out the keys of a block that
## are not below -peek (kept), the largest kept, would spare most pushes.)
## With the .oct flavour, one mink per block of the kept keys and the block
## together ([kept, i] = mink ([kept; keys], 10), the positions picked by
## i) does the same in one pass over each block, with no queue.
## Checked against sort of the whole stream.
## Run from the project root after building, with either flavour's folder:
##   octave-cli --no-history -q --path build/oct examples/topk_stream.m
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("topk_stream", "pairqueue");

rand ("seed", 5);
total = 1e6;
block = 1e4;
k = 10;
stream = rand (total, 1);        # arrives block by block

kept = pairqueue ();             # keys -x, values the positions
pushed = 0;
for start = 1:block:total
  at = (start:min (start + block - 1, total))';
  push (kept, -stream(at), at);
  pushed += numel (at);
  if (kept.Count > k)
    pop (kept, kept.Count - k);  # the largest of those kept
  endif
endfor

[keys, positions] = pop (kept, k);   # largest first
keys = -flipud (keys);
positions = flipud (positions);
printf ("%d keys in blocks of %d; %d pushed, %d kept\n", total, block,
        pushed, k);
printf ("   rank          key   position\n");
for r = 1:k
  printf ("%7d  %11.5e  %9d\n", r, keys(r), positions(r));
endfor
[sorted, order] = sort (stream);
if (! isequal (keys, sorted(1:k)) || ! isequal (positions, order(1:k)))
  error ("topk_stream: the %d smallest do not agree with sort", k);
endif
printf ("topk_stream: the %d smallest agree with sort\n", k);
