## rows = push_one_pair (ctx): a one-pair push (q, k, v) per call onto a
## queue of the 1e6 pairs, against the in-place .mex heappush and, where the
## session has Java, a Java queue's add; prints them.
function rows = push_one_pair (ctx)
  pkinds = {"class", "mex"};
  if (ctx.has_java)
    pkinds{end+1} = "java";
  endif
  pushes = 2e4;
  pk = rand (pushes, 1);  pv = (1:pushes)';
  N = numel (ctx.v);
  U = zeros (ctx.rounds, numel (pkinds));
  for r = 1:ctx.rounds
    U(r,:) = push_per_call (pkinds, ctx.v, ctx.w, pk, pv, N, pushes, 4);
  endfor

  printf ("one-pair push per call onto %d pairs (%d random keys)\n", N, pushes);
  plabels = struct ("class", "push (q, k, v)", "mex", ".mex heappush",
                    "java", "jq.add (k)");
  for j = 1:numel (pkinds)
    printf ("  %-16s %8.2f us\n", plabels.(pkinds{j}), median (U(:,j)) * 1e6);
  endfor
  printf ("\n");

  rows = measured ("push_heappush", U(:,1), U(:,2), "us");
  if (ctx.has_java)
    rows(end+1) = measured ("push_java", U(:,1), U(:,3), "us");
  else
    rows(end+1) = not_measured ("push_java", ctx.java_why);
  endif
endfunction
