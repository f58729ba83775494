## The contract of mink and maxk against Octave's own stable sort: a table
## of cases for every element class, shape, dim, k at its edges, NaN, ties,
## signed zeros and complex numbers with each ComparisonMethod; random
## matrices against the same oracle; and the refusals, with their texts and
## identifiers.
## Usage: octave-cli --no-history -q select_contract_test.m DIR
## DIR holds mink and maxk; only it is added to the path.
1;

## The oracle's order of the column V: a stable sort in V's order (sort's,
## or by magnitude then sign for "abs" of real V, or by real then imaginary
## part for "real" of complex V), reversed for the largest, with every NaN
## after the numbers in the order of its index.
function p = oracle_order (v, largest, method, cplx)
  mode = "ascend";
  if (largest)
    mode = "descend";
  endif
  if (iscomplex (v))
    nan = isnan (real (v)) | isnan (imag (v));
  else
    nan = isnan (v);
  endif
  num = find (! nan);
  w = v(num);
  if (cplx)
    ## Indexing gives a real array when the imaginary parts are all zero;
    ## sort orders the elements of a complex array as complex.
    w = complex (w);
  endif
  own = ischar (v) || islogical (v) || (isinteger (v) && intmin (class (v)) == 0);
  if (strcmp (method, "abs") && ! iscomplex (w) && ! own)
    q = by_two_keys (abs (double (w)), double (w < 0), mode);
  elseif (strcmp (method, "real") && iscomplex (w))
    q = by_two_keys (real (w), imag (w), mode);
  else
    [~, q] = sort (w, mode);
  endif
  p = [num(q); find(nan)];
endfunction

## A stable sort by PRIMARY, ties by SECONDARY, further ties by position.
function q = by_two_keys (primary, secondary, mode)
  [~, q1] = sort (secondary, mode);
  [~, q2] = sort (primary(q1), mode);
  q = q1(q2);
endfunction

## [B, I] as the contract gives them, from sort; B's imaginary parts apart
## in BI (an array of complex numbers whose imaginary parts are all zero
## comes out of indexing real).
function [B, I, BI] = oracle (A, k, dim, largest, method)
  if (issparse (A))
    A = full (A);
  endif
  sz = size (A);
  if (isempty (dim))
    dim = find (sz != 1, 1);
    if (isempty (dim))
      dim = 1;
    endif
  endif
  nd = max (numel (sz), dim);
  sz(end+1:nd) = 1;
  perm = [dim, 1:dim-1, dim+1:nd];
  P = permute (A, perm);
  n = sz(dim);
  lanes = reshape (P, n, []);
  kk = min (k, n);
  Bl = lanes(1:kk, :);
  Il = zeros (kk, columns (lanes));
  for c = 1:columns (lanes)
    p = oracle_order (lanes(:, c), largest, method, iscomplex (A));
    Bl(:, c) = lanes(p(1:kk), c);
    Il(:, c) = p(1:kk);
  endfor
  psz = sz(perm);
  psz(1) = kk;
  B = ipermute (reshape (Bl, psz), perm);
  I = ipermute (reshape (Il, psz), perm);
  BI = [];
  if (iscomplex (A))
    Pi = reshape (imag (P), n, []);
    BIl = Pi(1:kk, :);
    for c = 1:columns (lanes)
      BIl(:, c) = Pi(Il(:, c), c);
    endfor
    BI = ipermute (reshape (BIl, psz), perm);
    B = real (B);
  endif
endfunction

## The bits of X, parts apart for complex X.
function b = bits_of (x)
  if (issparse (x))
    ## real of a sparse array drops the real parts -0 of stored elements;
    ## full makes a real array when the imaginary parts are all zero.
    c = iscomplex (x);
    x = full (x);
    if (c)
      x = complex (x);
    endif
  endif
  if (iscomplex (x))
    ## Before any indexing, which makes a real array of it when its
    ## imaginary parts are all zero.
    b = [bits_of(real (x)); bits_of(imag (x))];
    return;
  endif
  x = full (x(:));
  if (ischar (x) || islogical (x))
    x = double (x);
  endif
  if (isempty (x))
    b = zeros (0, 1);
  elseif (isa (x, "double"))
    b = typecast (x, "uint64");
  elseif (isa (x, "single"))
    b = typecast (x, "uint32");
  else
    b = x;
  endif
endfunction

## Checks one call of CMD against the oracle; NAME says which case.
function check_case (name, cmd, A, k, dim, method)
  largest = strcmp (cmd, "maxk");
  args = {A, k};
  if (! isempty (dim))
    args{end+1} = dim;
  endif
  if (! isempty (method))
    args(end+1:end+2) = {"comparisonMETHOD", upper(method)};
  endif
  [B, I] = feval (cmd, args{:});
  B1 = feval (cmd, args{:});
  if (isempty (method))
    method = "auto";
  endif
  [eB, eI, eBI] = oracle (A, k, dim, largest, method);
  eBits = [bits_of(eB); bits_of(eBI)];
  what = sprintf ("%s: %s", cmd, name);
  got = {class(B), issparse(B), iscomplex(B), size(B), class(I), size(I), ...
         I, bits_of(B), bits_of(B1)};
  ## Sparse arrays have two dimensions: k = 0 along a third gives a full
  ## empty array.
  want = {class(A), issparse(A)&&ndims(eB)==2, iscomplex(A), size(eB), "double", ...
          size(eB), eI, eBits, bits_of(B)};
  if (! isequal (got, want))
    error ("%s: got B = %s, I = %s (bits %s); sort gives B = %s, I = %s (bits %s)",
           what, disp (B), mat2str (I(:)), mat2str (bits_of (B)), disp (eB),
           mat2str (eI(:)), mat2str (eBits));
  endif
endfunction

## The values of the table: small numbers with ties, and the special ones.
function x = draw (cls, sz, complexity)
  persistent specials = [NaN, -0, 0, Inf, -Inf, ...
                         typecast(uint64(0x7FF8000000000123), "double"), ...
                         typecast(uint64(0x7FF0000000000001), "double")];
  x = randi ([-3 3], sz);
  switch (cls)
    case {"double", "single"}
      s = rand (sz) < 0.3;
      x(s) = specials(randi (numel (specials), nnz (s), 1));
      if (complexity)
        y = randi ([-2 2], sz);
        y(rand (sz) < 0.1) = NaN;
        y(rand (sz) < 0.1) = -0;
        x = complex (x, y);
      endif
      x = cast (x, cls);
    case "logical"
      x = x > 0;
    case "char"
      x = char (x + 65);
    otherwise
      x = cast (x, cls);
  endswitch
endfunction

function check_table (cmd)
  ## With the sanitizers' runtime preloaded Octave runs some 60 times
  ## slower (23 minutes for this test): there only every 8th case of the
  ## table of classes and shapes is checked, with all the others; the
  ## sanitizers look for faults of memory, which those cases share.
  stride = 1;
  if (! isempty (strfind (getenv ("LD_PRELOAD"), "libasan")))
    stride = 8;
  endif
  rand ("seed", 1);
  randn ("seed", 1);
  classes = {"double", "single", "int8", "uint8", "int16", "uint16", ...
             "int32", "uint32", "int64", "uint64", "logical", "char"};
  shapes = {[1 7], [7 1], [4 5], [3 4 2], [0 3], [0 0], [1 1], [2 1 3]};
  count = 0;
  seen = 0;
  for c = classes
    for complexity = 0:double (any (strcmp (c{1}, {"double", "single"})))
      for s = shapes
        A = draw (c{1}, s{1}, complexity);
        for dim = {[], 1, 2, 3, 5}
          if (isempty (dim{1}))
            n = size (A, find ([size(A) 2] != 1, 1));
          else
            n = size (A, dim{1});
          endif
          for k = unique ([0 1 3 n n+2])
            for method = {"", "auto", "real", "abs"}
              name = sprintf ("%s%s %s, dim %s, k %d, method %s", ...
                              c{1}, {"", " complex"}{complexity+1}, ...
                              mat2str (s{1}), mat2str (dim{1}), k, method{1});
              if (mod (seen++, stride) == 0)
                check_case (name, cmd, A, k, dim{1}, method{1});
                count++;
              endif
            endfor
          endfor
        endfor
      endfor
    endfor
  endfor
  ## Sparse: real, complex and logical, along each dimension.
  S = {sparse([0 3 -1 0; 0 0 2 -0; NaN 0 0 1]), ...
       sparse([1i 0 -1; 0 0 1; 2 0 -1i]), sparse([true false; false true]), ...
       sparse(4, 3), sparse([0 0 0 5 0 0 0 -2 0 0]')};
  for a = S
    for dim = {[], 1, 2, 3}
      for k = 0:4
        for method = {"", "real", "abs"}
          check_case (sprintf ("sparse %s, dim %s, k %d, method %s", ...
                               mat2str (full (a{1})), mat2str (dim{1}), k, ...
                               method{1}), cmd, a{1}, k, dim{1}, method{1});
          count++;
        endfor
      endfor
    endfor
  endfor
  ## Random matrices, long enough that the buffer of candidates is cut:
  ## ties, ascending and descending columns (each element beats the bar in
  ## one of the two commands).
  for layout = {"random", "ascending", "descending"}
    A = randi ([-50 50], 300, 200);
    A(rand (size (A)) < 0.01) = NaN;
    if (! strcmp (layout{1}, "random"))
      A = sort (A, 1, {"", "ascend", "descend"}{1 + strcmp (layout{1}, "descending") + 1});
    endif
    for dim = 1:2
      for k = [1 5 64 65 150 299 300]
        for cls = {"double", "int32", "single"}
          check_case (sprintf ("%s 300x200 %s, dim %d, k %d", layout{1}, ...
                               cls{1}, dim, k), cmd, cast (A, cls{1}), k, ...
                      dim, "");
          count++;
        endfor
      endfor
    endfor
  endfor
  printf ("%s: %d cases agree with sort%s\n", cmd, count,
          {"", " (every 8th of the table)"}{1 + (stride > 1)});
endfunction

## Worked cases beside the oracle, where its own arithmetic would not be
## exact (magnitudes of the integer ends), and the ones the contract names.
function check_worked (cmd)
  big = intmax ("int64");
  cases = {
    ## name, call, B, I
    "int64 compared exactly", {[big-1, big, big-2], 1}, ...
      {"mink", big-2, 3; "maxk", big, 2};
    "uint64 compared exactly", {[intmax("uint64"), intmax("uint64")-1], 1}, ...
      {"mink", intmax("uint64")-1, 2; "maxk", intmax("uint64"), 1};
    "int64 by magnitude", {[intmin("int64"), big, -big], 3, "ComparisonMethod", "abs"}, ...
      {"mink", [big, -big, intmin("int64")], [2 3 1]; "maxk", [intmin("int64"), -big, big], [1 3 2]};
    "int8 by magnitude", {int8([-128 127 -127]), 3, "ComparisonMethod", "abs"}, ...
      {"mink", int8([127 -127 -128]), [2 3 1]; "maxk", int8([-128 -127 127]), [1 3 2]};
    "of -1 and 1, mink takes 1 first", {[-1 1], 1, "ComparisonMethod", "abs"}, ...
      {"mink", 1, 2; "maxk", -1, 1};
    "dim past ndims: each element alone", {[3 1; 2 4], 2, 3}, ...
      {"mink", [3 1; 2 4], ones(2); "maxk", [3 1; 2 4], ones(2)};
    "NaN only when the numbers run out", {[NaN 1 NaN 2], 3}, ...
      {"mink", [1 2 NaN], [2 4 1]; "maxk", [2 1 NaN], [4 2 1]};
    "all NaN", {NaN(1, 4), 2}, {"mink", [NaN NaN], [1 2]; "maxk", [NaN NaN], [1 2]};
    "complex by angle in (-pi, pi]", {complex([-1 -1], [0 -0]), 2}, ...
      {"mink", complex([-1 -1], [0 -0]), [1 2]; "maxk", complex([-1 -1], [0 -0]), [1 2]};
    "range", {5:-1:1, 2}, {"mink", [1 2], [5 4]; "maxk", [5 4], [1 2]};
    "k as an integer class", {[3 1 2], int8(2)}, {"mink", [1 2], [2 3]; "maxk", [3 2], [1 3]};
    "k past every count", {[3 1 2], 1e300}, {"mink", [1 2 3], [2 3 1]; "maxk", [3 2 1], [1 3 2]};
    "k = 0 along a dim past ndims", {[1 2], 0, 4}, ...
      {"mink", zeros(1, 2, 1, 0), zeros(1, 2, 1, 0); "maxk", zeros(1, 2, 1, 0), zeros(1, 2, 1, 0)};
  };
  for r = 1:rows (cases)
    [name, call, want] = cases{r,:};
    row = want(strcmp (want(:,1), cmd), :);
    [B, I] = feval (cmd, call{:});
    assert ({name, class(B), B, I}, {name, class(row{2}), row{2}, row{3}});
  endfor
  ## Char keeps its quotes.
  assert (typecast (feval (cmd, "ba", 1), "uint8") > 0);
  assert (is_dq_string (feval (cmd, "ba", 1)));
  assert (is_sq_string (feval (cmd, 'ba', 1)));
  printf ("%s: %d worked cases hold\n", cmd, rows (cases));
endfunction

## Every refusal: its identifier, its text, and the caller's variables
## untouched.
function check_refusals (cmd)
  q = {1};
  refusals = {
    ## call, kind, text after "CMD: "
    "[a, b, c] = CMD (1:3, 1)", "results", "gives at most 2 results, B and I, not 3.";
    "CMD ()", "arguments", "A and k expected.";
    "CMD (1:3)", "arguments", "A and k expected.";
    "CMD ({1}, 1)", "badA", "A must be a numeric, logical or char array, not cell.";
    "CMD (struct (), 1)", "badA", "A must be a numeric, logical or char array, not struct.";
    "CMD (@sin, 1)", "badA", "A must be a numeric, logical or char array, not function_handle.";
    "CMD (pairqueue ([1 2], [3 4]), 1)", "badA", "A must be a numeric, logical or char array, not pairqueue.";
    "CMD (1:3, -1)", "badK", "k must be a nonnegative whole real scalar.";
    "CMD (1:3, 1.5)", "badK", "k must be a nonnegative whole real scalar.";
    "CMD (1:3, NaN)", "badK", "k must be a nonnegative whole real scalar.";
    "CMD (1:3, Inf)", "badK", "k must be a nonnegative whole real scalar.";
    "CMD (1:3, [1 2])", "badK", "k must be a nonnegative whole real scalar.";
    "CMD (1:3, [])", "badK", "k must be a nonnegative whole real scalar.";
    "CMD (1:3, 1i)", "badK", "k must be a nonnegative whole real scalar.";
    "CMD (1:3, complex (1, 0))", "badK", "k must be a nonnegative whole real scalar.";
    "CMD (1:3, {1})", "badK", "k must be a nonnegative whole real scalar.";
    "CMD (1:3, 1, 0)", "badDim", "dim must be a positive whole real scalar.";
    "CMD (1:3, 1, 1.5)", "badDim", "dim must be a positive whole real scalar.";
    "CMD (1:3, 1, [1 2])", "badDim", "dim must be a positive whole real scalar.";
    "CMD (1:3, 1, Inf)", "badDim", "dim must be a positive whole real scalar.";
    "CMD (1:3, 1, 2^31)", "badDim", "dim must be a positive whole real scalar.";
    "CMD (1:3, 0, 5000)", "badDim", "with k = 0, dim must be at most 4096.";
    "CMD (1:3, 1, \"Foo\", \"abs\")", "badOption", "unknown option \"Foo\"; the option is \"ComparisonMethod\".";
    "CMD (1:3, 1, \"ComparisonMethod\")", "badOption", "option \"ComparisonMethod\" needs a value.";
    "CMD (1:3, 1, \"ComparisonMethod\", \"cplx\")", "badOption", "ComparisonMethod must be \"auto\", \"real\" or \"abs\".";
    "CMD (1:3, 1, \"ComparisonMethod\", 1)", "badOption", "ComparisonMethod must be \"auto\", \"real\" or \"abs\".";
    "CMD (1:3, 1, 2, \"ComparisonMethod\", \"abs\", 3)", "badOption", "argument 6 must be the name of an option, \"ComparisonMethod\".";
  };
  A = [3 1 2] + 0;
  for r = 1:rows (refusals)
    call = strrep (refusals{r,1}, "CMD", cmd);
    try
      eval ([call ";"]);
      error ("%s: no refusal", call);
    catch err
      assert ({call, err.identifier, err.message},
              {call, [cmd ":" refusals{r,2}], [cmd ": " refusals{r,3}]});
    end_try_catch
  endfor
  assert (A, [3 1 2]);
  assert (q, {1});
  printf ("%s: %d refusals as documented\n", cmd, rows (refusals));
endfunction

args = argv ();
if (numel (args) != 1)
  error ("usage: select_contract_test.m DIR");
endif
addpath (args{1});
for cmd = {"mink", "maxk"}
  check_table (cmd{1});
  check_worked (cmd{1});
  check_refusals (cmd{1});
endfor
