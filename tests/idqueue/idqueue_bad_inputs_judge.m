## judge = idqueue_bad_inputs_judge (FLAVOUR, DIR): what run_bad_inputs.m
## needs to run the table of idqueue_bad_inputs.m against the class with
## one flavour's backend: the judge of the queue classes' tables
## (tests/octave/queue_bad_inputs_judge.m, which says what it demands of
## every case), with the states of this table.
function judge = idqueue_bad_inputs_judge (flavour, dir)
  judge = queue_bad_inputs_judge ("idqueue", flavour, dir, @make_queue);
endfunction

function q = make_queue (state)
  switch (state)
    case "three"
      q = idqueue ([5 3 1], [50 30 10]);
    case "empty"
      q = idqueue ();
    case "deleted"
      q = idqueue ([5 3 1], [50 30 10]);
      delete (q);
    otherwise
      q = [];
  endswitch
endfunction
