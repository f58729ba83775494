## check_taken_from (who, build, expect): stops the timing WHO unless each
## function expect{j,1} is found in the folder BUILD/expect{j,2}.
function check_taken_from (who, build, expect)
  for e = expect'
    where = which (e{1});
    if (isempty (strfind (where, fullfile (build, e{2}))))
      error ("%s: %s is not taken from %s (found: '%s')", who, e{1},
             fullfile (build, e{2}), where);
    endif
  endfor
endfunction
