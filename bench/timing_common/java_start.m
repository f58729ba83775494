## why = java_start (v, w): starts Octave's JVM and calls a Java queue's add
## and poll often enough for its JIT, on the keys v and values w; gives ""
## then, or why Octave has no Java here.
function why = java_start (v, w)
  why = "";
  try
    names = methods ("java.lang.Runtime");    # with a result: prints nothing
  catch err
    why = strtrim (strsplit (err.message, "\n"){1});
    if (isempty (why))
      why = "Octave found no Java runtime";
    endif
  end_try_catch
  if (! isempty (why))
    ## Octave loads the JVM from JAVA_HOME, else /usr/lib/jvm/default-java.
    why = ["no Java runtime in Octave (" why "); Debian: " ...
           "sh tools/deps.sh bench installs default-jre-headless, and " ...
           "JAVA_HOME, if set, must name a Java runtime"];
    return;
  endif
  push_per_call ({"java"}, v, w, v, w, 1e3, 2e4, 1);
  per_call ({"java"}, v, w, 1e3, 2e4);
endfunction
