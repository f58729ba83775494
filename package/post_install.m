## pkg install calls this once the package's files are in place: the cache
## that lookfor reads for the folder of the classes (lookfor_cache.m).
## pkg then writes the cache of each folder that holds functions; this
## one holds none (the help-only pairheap.m goes beside the compiled
## functions), so its cache stays.
function post_install (desc)
  lookfor_cache (desc.dir);
endfunction
