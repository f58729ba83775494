## A day at the station of event_simulation.m, with changes announced while
## it runs: a discrete-event simulation whose pending events are ids in an
## idqueue keyed by their minute.  Train t arrives as event trains + t and
## leaves as event t, scheduled when it arrives; notice j, event
## 2 * trains + j, says that a train is late by some minutes, or cancelled.
## A notice moves the train's pending event by its id (update), or takes a
## cancelled train's arrival out (remove); a cancellation that comes once
## the train is in changes nothing.  Ties go by ascending id, so a platform
## freed at minute m can be taken at minute m, and notices come last.
## Checked step by step against a plain model: a list of the pending
## events, sorted anew at each step.
## Run from the project root after building, with either flavour's folder:
##   octave-cli --no-history -q --path build/oct examples/event_simulation_idqueue.m
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("event_simulation_idqueue", "idqueue");
rand ("state", 11);
trains = 40;
notices = 16;
arrive = sort (floor (300 * rand (trains, 1)));    # minutes after 6:00
stay = 5 + floor (26 * rand (trains, 1));
about = randi (trains, notices, 1);                # the train of each notice
heard = max (0, arrive(about) - 20 + floor (40 * rand (notices, 1)));
late = 5 * randi (4, notices, 1);
cancel = rand (notices, 1) < 0.3;

ids = [trains + (1:trains)'; 2 * trains + (1:notices)'];
q = idqueue (ids, [arrive; heard]);
model = [[arrive; heard], ids];          # [minute, id] of each pending event

platform = zeros (trains, 1);
busy = false (1, trains);
done = zeros (1, 5);   # notices: cancellations in time, too late; delays of
                       # an arrival, of a departure, of nothing pending
step = 0;
while (! isempty (q))
  [ev, now] = pop (q);
  model = sortrows (model);
  if (! isequal ([now, ev], model(1,:)))
    error ("event_simulation_idqueue: event %d at minute %d, the model's %d at %d",
           ev, now, model(1,2), model(1,1));
  endif
  model(1,:) = [];
  step += 1;
  if (ev <= trains)
    t = ev;
    busy(platform(t)) = false;
    say = sprintf ("train %2d leaves platform %d", t, platform(t));
  elseif (ev <= 2 * trains)
    t = ev - trains;
    platform(t) = find (! busy, 1);
    busy(platform(t)) = true;
    update (q, t, now + stay(t));
    model(end+1,:) = [now + stay(t), t];
    say = sprintf ("train %2d arrives at platform %d", t, platform(t));
  else
    j = ev - 2 * trains;
    t = about(j);
    say = sprintf ("notice: train %2d ", t);
    if (cancel(j))
      if (remove (q, trains + t))
        model(model(:,2) == trains + t, :) = [];
        outcome = 1;
        say = [say "is cancelled"];
      else
        outcome = 2;
        say = [say "is cancelled, but it has come"];
      endif
    else
      pending = [trains + t, t](has (q, [trains + t, t]));  # its next event
      if (isempty (pending))
        outcome = 5;
        say = [say sprintf("is %d minutes late, but it has %s", late(j),
                           {"been cancelled", "left"}{1 + (platform(t) > 0)})];
      else
        minute = key (q, pending) + late(j);
        update (q, pending, minute);
        model(model(:,2) == pending, 1) = minute;
        outcome = 3 + (pending == t);
        say = [say sprintf("will %s %d minutes late",
                           {"come", "leave"}{outcome - 2}, late(j))];
      endif
    endif
    done(outcome) += 1;
  endif
  [held, minutes] = contents (q);
  if (! isequal ([minutes, held], sortrows (model, 2)))
    error ("event_simulation_idqueue: after event %d the queue differs from the model",
           ev);
  endif
  if (step <= 8 || ev > 2 * trains)             # the first events, and notices
    printf ("%2d:%02d  %s\n", 6 + floor (now / 60), mod (now, 60), say);
  endif
endwhile
printf ("%d events, %d trains of %d came, %d platforms sufficed\n", step,
        nnz (platform), trains, max (platform));
printf ("notices: %d cancellations in time, %d too late; %d arrivals and %d departures delayed, %d delays of trains gone\n",
        done);
printf ("event_simulation_idqueue: each event came when the plain model's did, and the queue held what the model held\n");
