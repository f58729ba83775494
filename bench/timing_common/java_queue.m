## jq = java_queue (x): a java.util.PriorityQueue of the doubles x, boxed
## inside Java (one call per stage, not per element) and heapified in
## linear time by the constructor that takes a collection.
function jq = java_queue (x)
  boxed = javaMethod ("stream", "java.util.Arrays", x).boxed ();
  list = boxed.collect (javaMethod ("toList", "java.util.stream.Collectors"));
  jq = javaObject ("java.util.PriorityQueue", list);
endfunction
