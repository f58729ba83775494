## [x, y] = pairheap_ref_sift (x, y, r, last): the pair at position R moved
## down through positions 1 to LAST of the heap in columns X and Y, in the
## exchange form: one exchange at a time with the child of the smaller key
## (the left one when the keys tie or either is NaN), until that key is at
## least the pair's own (a NaN on either side goes on).
##
## The reference functions pairheap_ref_* are kept plain, independent of
## the core and of the plug-ins: they are the model the commands and the
## class are checked against.  Helpers of the tests; they do not ship in
## the package.
function [x, y] = pairheap_ref_sift (x, y, r, last)
  while (2 * r <= last)
    c = 2 * r;
    if (c < last && x(c) > x(c + 1))
      c += 1;
    endif
    if (x(c) >= x(r))
      break;
    endif
    x([r c]) = x([c r]);  y([r c]) = y([c r]);
    r = c;
  endwhile
endfunction
