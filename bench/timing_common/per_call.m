## s = per_call (kinds, v, w, n, calls, most): seconds per call of
## pop-shaped loops over a heap or queue of the n pairs v(1:n), w(1:n), one
## per kind of timed_calls: blocks of at most n/2 calls on a fresh heap or
## queue each, the kinds taking turns block by block (in reverse order every
## other turn), so that all of them see the same load of the machine, until
## `calls` calls of each kind are made.  most(j), if given, is the most
## calls of kind j timed in a block, whose time is then scaled from theirs:
## for the .oct popmin, which copies x and y at every call.
function s = per_call (kinds, v, w, n, calls, most)
  if (nargin < 6)
    most = Inf (1, numel (kinds));
  endif
  K = max (1, min (calls, floor (n / 2)));
  turns = ceil (calls / K);
  block = @(j, turn) timed_calls (kinds{j}, v, w, n, min (K, most(j))) ...
                     * K / min (K, most(j));
  s = in_turns (numel (kinds), turns, block) / (turns * K);
endfunction
