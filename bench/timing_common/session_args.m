## [ctx, more] = session_args (usage, count): the arguments of a timing
## session of one flavour, BUILD FLAVOUR [ROUNDS ...]: ctx.build,
## ctx.flavour ("oct" or "mex") and ctx.rounds (default 9); MORE, the COUNT
## optional arguments after ROUNDS, each "" where not given.  Stops with
## "usage: USAGE" when there is no BUILD or no such FLAVOUR.
function [ctx, more] = session_args (usage, count)
  args = argv ();
  if (numel (args) < 2 || ! any (strcmp (args{2}, {"oct", "mex"})))
    error ("usage: %s", usage);
  endif
  [ctx.build, ctx.flavour] = deal (args{1:2});
  ctx.rounds = 9;
  if (numel (args) >= 3)
    ctx.rounds = str2double (args{3});
  endif
  more = repmat ({""}, 1, count);
  more(1:numel (args) - 3) = args(4:end);
endfunction
