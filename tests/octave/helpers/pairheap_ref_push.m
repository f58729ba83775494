## [x, y] = pairheap_ref_push (n, x, y, key, value): the pair (KEY, VALUE)
## added to the heap in the first N entries of columns X and Y, in the
## exchange form: written to entry N+1 (the columns grow when they are no
## longer), then exchanged with its parent while the parent's key is
## greater (not for an equal key, nor for NaN on either side).  Why it is
## kept plain: pairheap_ref_sift.
function [x, y] = pairheap_ref_push (n, x, y, key, value)
  c = n + 1;  x(c, 1) = key;  y(c, 1) = value;
  while (c > 1 && x(floor (c / 2)) > x(c))
    p = floor (c / 2);
    x([p c]) = x([c p]);  y([p c]) = y([c p]);
    c = p;
  endwhile
endfunction
