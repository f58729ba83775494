## judge = pairqueue_bad_inputs_judge (FLAVOUR, DIR): the judge of the queue
## classes' tables (tests/octave/queue_bad_inputs_judge.m) for this class.
function judge = pairqueue_bad_inputs_judge (flavour, dir)
  judge = queue_bad_inputs_judge ("pairqueue", flavour, dir);
endfunction
