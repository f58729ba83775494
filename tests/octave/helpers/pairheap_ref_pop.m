## [x, y] = pairheap_ref_pop (n, x, y): the smallest pair taken out of the
## heap in the first N entries of columns X and Y, in the exchange form:
## exchanged with entry N, which is then sifted down through entries 1 to
## N-1 (pairheap_ref_sift).  The pair taken out stays at entry N.
function [x, y] = pairheap_ref_pop (n, x, y)
  x([1 n]) = x([n 1]);  y([1 n]) = y([n 1]);
  [x, y] = pairheap_ref_sift (x, y, 1, n - 1);
endfunction
