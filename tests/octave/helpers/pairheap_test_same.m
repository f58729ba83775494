## r = pairheap_test_same (a, b): true when A and B have the same class,
## storage, size and values (NaN equal to NaN).  A helper of the MEX
## gateways' %! tests; it does not ship in the package.
function r = pairheap_test_same (a, b)
  r = strcmp (class (a), class (b)) && issparse (a) == issparse (b) ...
      && isequal (size (a), size (b));
  ## Sparse arrays compare by their entries: isequal would take seconds
  ## over 2^30 rows.
  if (r && issparse (a))
    [ia, ja, va] = find (a);
    [ib, jb, vb] = find (b);
    r = isequal ([ia, ja], [ib, jb]) && isequaln (va, vb);
  elseif (r)
    r = isequaln (a, b);
  endif
endfunction
