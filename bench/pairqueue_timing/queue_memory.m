## rows = queue_memory (ctx): the storage a queue of the 1e6 pairs holds
## (the backend's count of bytes, where there is a backend plug-in) and the
## growth of the resident size, the queue made three ways; and the resident
## size of 1e4 small queues made and cleared one at a time, alive at once,
## cleared, and made again; prints them.  Runs first: before the timing
## frees large blocks, which glibc then hands out again without the
## resident size growing, and before the JVM starts.
function rows = queue_memory (ctx)
  v = ctx.v;  w = ctx.w;  N = numel (v);
  pair_bytes = 16 * N;
  M = NaN (2, 3);                     # storage, resident; by the way made
  for way = 1:3
    base = rss_kb ();
    switch (way)
      case 1
        q = pairqueue (v, w);
      case 2
        q = pairqueue ();
        push (q, v, w);
      case 3
        q = pairqueue ();
        for b = 1:1000:N
          push (q, v(b:b+999), w(b:b+999));
        endfor
    endswitch
    if (ctx.has_backend)
      [~, M(1, way)] = pairqueue_backend ("live");
    endif
    M(2, way) = (rss_kb () - base) * 1024;
    clear q
  endfor

  ## 1e4 queues made and cleared one at a time; 1e4 alive at once, cleared,
  ## and made again (the second time in the storage the first left).
  small = rand (100, 1);
  base = rss_kb ();
  for j = 1:1e4
    q = pairqueue (small, small);
    push (q, 1, 1);
    clear q
  endfor
  one_at_a_time = rss_kb () - base;
  base = rss_kb ();
  qs = cell (1, 1e4);
  for j = 1:1e4
    qs{j} = pairqueue (small, small);
  endfor
  alive = rss_kb () - base;
  live = NaN;  held = NaN;
  if (ctx.has_backend)
    [live, held] = pairqueue_backend ("live");
  endif
  clear qs
  all_cleared = rss_kb () - base;
  qs = cell (1, 1e4);
  for j = 1:1e4
    qs{j} = pairqueue (small, small);
  endfor
  clear qs
  again = rss_kb () - base;

  printf ("memory (storage: the bytes the backend holds; resident: growth of VmRSS)\n");
  printf ("  a queue of 1e6 pairs (%.1f MB of pairs): made %.1f MB, pushed at once %.1f MB, in blocks %.1f MB of storage\n",
          pair_bytes / 2^20, M(1,:) / 2^20);
  printf ("  resident growth: made %.1f MB, pushed at once %.1f MB, in blocks %.1f MB\n",
          M(2,:) / 2^20);
  printf ("  1e4 queues of 100 pairs made and cleared one at a time: %+.1f MB\n",
          one_at_a_time / 1024);
  printf ("  1e4 queues of 100 pairs alive at once: %+.1f MB resident (%d live, %.1f MB of storage); after clearing them: %+.1f MB; made and cleared again: %+.1f MB\n\n",
          alive / 1024, live, held / 2^20, all_cleared / 1024, again / 1024);

  ways = {"made", "pushed", "blocks"};
  rows = cell (2, 3);
  for way = 1:3
    if (ctx.has_backend)
      rows{1,way} = measured (["storage_" ways{way}], M(1,way), pair_bytes,
                              "MB");
    else
      rows{1,way} = not_measured (["storage_" ways{way}],
                                  "no backend plug-in to count the storage");
    endif
    rows{2,way} = measured (["resident_" ways{way}], M(2,way), pair_bytes,
                            "MB");
  endfor
  rows = [rows{:}];
endfunction

function kb = rss_kb ()
  s = fileread ("/proc/self/status");
  kb = str2double (regexp (s, 'VmRSS:\s*(\d+)', "tokens", "once"){1});
endfunction
