## -*- texinfo -*-
## @deftypefn {} {@var{s} =} bit_snapshot (@var{v})
## What the value @var{v} is, bit for bit, as a struct that
## @code{isequal} compares: its class, shape, storage kind (sparse,
## complex) and the exact bits of every element, so that -0 differs from 0
## and NaNs differ by payload.  A sparse array is taken by its entries, so
## that no full copy is made.  A function handle is taken by its text, a
## handle object by its class alone (what it displays is its state, which
## a call may rightly change), any other value by what @code{disp} shows.
## @end deftypefn
function s = bit_snapshot (v)
  s = struct ("cls", class (v), "size", size (v), "sparse", issparse (v),
              "complex", iscomplex (v), "ij", [], "re", [], "im", []);
  if (! (isnumeric (v) || islogical (v) || ischar (v)))
    if (is_function_handle (v))
      s.re = func2str (v);
    elseif (! isa (v, "handle"))
      s.re = evalc ("disp (v)");
    endif
    return;
  endif
  if (issparse (v))
    [i, j, v] = find (v);
    s.ij = [i(:), j(:)];
  endif
  v = v(:);
  switch (class (v))
    case "double"
      s.re = typecast (real (v), "uint64");
      s.im = typecast (imag (v), "uint64");
    case "single"
      s.re = typecast (real (v), "uint32");
      s.im = typecast (imag (v), "uint32");
    case {"int64", "uint64"}
      s.re = typecast (v, "uint32");
    otherwise
      s.re = double (v);
  endswitch
endfunction
