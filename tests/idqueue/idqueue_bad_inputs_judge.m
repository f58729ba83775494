## judge = idqueue_bad_inputs_judge (FLAVOUR, DIR): the judge of the queue
## classes' tables (tests/octave/queue_bad_inputs_judge.m) for this class.
function judge = idqueue_bad_inputs_judge (flavour, dir)
  judge = queue_bad_inputs_judge ("idqueue", flavour, dir);
endfunction
