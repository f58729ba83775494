## print_times (title, labels, T, base): one line per call, its median time
## in ms and its median ratio per round to the call BASE (an index of T's
## columns).
function print_times (title, labels, T, base)
  printf ("%s\n", title);
  for j = 1:numel (labels)
    printf ("  %-40s %10.2f ms %8.3fx\n", labels{j}, 1e3 * median (T(:, j)),
            median (T(:, j) ./ T(:, base)));
  endfor
endfunction
