## [x, y] = pairheap_ref_build (x, y): columns X and Y arranged into a heap
## in the exchange form, every parent sifted down from the last one up
## (pairheap_ref_sift).
function [x, y] = pairheap_ref_build (x, y)
  n = numel (x);
  for r = floor (n / 2):-1:1
    [x, y] = pairheap_ref_sift (x, y, r, n);
  endfor
endfunction
