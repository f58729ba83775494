## rows = pop_against_size (ctx): pop (q) per call against the queue's size
## m, beside the other kinds of ctx.kinds (timed_calls): the in-place .mex
## popmin, the floors of a classdef method call, the .oct popmin, q.pop ()
## and Java's poll, where the session times them; and the fill of a Java
## queue of 1e6.  Prints the table, and writes the medians to ctx.datafile,
## if any, for bench/plot_pairqueue.sh.
function rows = pop_against_size (ctx)
  kinds = ctx.kinds;
  kind = @(name) find (strcmp (kinds, name));
  ## The .oct popmin copies x and y at every call: 20 calls a block do.
  most = Inf (1, numel (kinds));
  most(kind ("oct")) = 20;
  ms = [1e3 3e3 1e4 3e4 1e5 3e5 1e6];
  P = zeros (ctx.rounds, numel (ms), numel (kinds));
  for r = 1:ctx.rounds
    for j = 1:numel (ms)
      P(r,j,:) = per_call (kinds, ctx.v, ctx.w, ms(j), 2e4, most);
    endfor
  endfor

  ## The fill of a Java queue of 1e6, timed a few times (it is set-up).
  F = NaN (3, 1);
  if (ctx.has_java)
    for r = 1:numel (F)
      t0 = tic ();  jq = java_queue (ctx.v);  F(r) = toc (t0);
      clear jq
    endfor
  endif

  us = 1e6;
  med = @(a) median (a, 1);
  cls = P(:,:,kind ("class"));  mex = P(:,:,kind ("mex"));
  printf ("pop (q) per call against the queue's size m, beside the in-place .mex popmin\n");
  labels = struct ("class", "pop (q)", "mex", ".mex popmin", "method",
                   "empty method", "pass", "method+empty .oct", "oct",
                   ".oct popmin", "dot", "q.pop ()", "java", "java poll");
  printf ("%9s", "m");
  for j = 1:numel (kinds)
    printf (" %17s", [labels.(kinds{j}) " us"]);
  endfor
  printf (" %12s\n", "pop/popmin");
  for j = 1:numel (ms)
    printf ("%9d", ms(j));
    for k = 1:numel (kinds)
      printf (" %17.2f", med (P(:,j,k)) * us);
    endfor
    printf (" %12.3f\n", med (cls(:,j) ./ mex(:,j)));
  endfor
  if (ctx.has_java)
    printf ("(java poll: k = jq.poll () on a java.util.PriorityQueue of doubles; filling one of 1e6 takes %.1f ms)\n",
            median (F) * 1e3);
  endif
  printf ("\n");

  if (! isempty (ctx.datafile))
    ## Fixed columns, whatever this session timed: NaN where a kind is not.
    cols = {"class", "mex", "method", "pass", "oct", "dot", "java"};
    fid = fopen (ctx.datafile, "w");
    fprintf (fid, "# m");
    fprintf (fid, " %s_us", cols{:});
    fprintf (fid, " (medians; pairqueue with the %s plug-ins)\n", ctx.flavour);
    for j = 1:numel (ms)
      fprintf (fid, "%d", ms(j));
      for c = cols
        k = kind (c{1});
        got = NaN;
        if (! isempty (k))
          got = med (P(:,j,k)) * us;
        endif
        fprintf (fid, " %.3f", got);
      endfor
      fprintf (fid, "\n");
    endfor
    fclose (fid);
  endif

  rows = [measured("pop_popmin", cls(:,end), mex(:,end), "us"), ...
          measured("pop_sizes", cls(:,end), cls(:,1), "us"), ...
          measured("dot_pop_popmin", P(:,end,kind ("dot")), mex(:,end), "us")];
  if (ctx.has_java)
    rows(end+1) = measured ("pop_java", cls(:,end), P(:,end,kind ("java")),
                            "us");
  else
    rows(end+1) = not_measured ("pop_java", ctx.java_why);
  endif
endfunction
