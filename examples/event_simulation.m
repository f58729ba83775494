## A day at a small station, simulated event by event.  The timetable is
## known in advance: each train's arrival and departure.  All events go into
## one heap keyed by time, and popmin hands them out in time order; each
## arriving train takes the lowest free platform, each departing train frees
## its own.  Departures sort before arrivals of the same minute (key 2t for a
## departure, 2t+1 for an arrival), so a platform freed at minute t can be
## taken at minute t.
## Run from the project root after building: see docs/examples.md.
addpath (fullfile (fileparts (mfilename ("fullpath")), "helpers"));
example_needs ("event_simulation", "oct");
rand ("state", 11);
trains = 40;
arrive = sort (floor (300 * rand (trains, 1)));   # minutes after 6:00
depart = arrive + 5 + floor (26 * rand (trains, 1));

keys = [2 * depart; 2 * arrive + 1];
events = [-(1:trains)'; (1:trains)'];            # -t departs, +t arrives
[x, y] = heapify (keys, events);
n = numel (x);

platform = zeros (trains, 1);
busy = false (1, trains);
occupancy = zeros (size (keys));
when = zeros (size (keys));
k = 0;
while (n > 0)
  [n, key, ev, x, y] = popmin (n, x, y);
  k += 1;
  when(k) = key;
  t = abs (ev);
  if (ev > 0)
    p = find (! busy, 1);
    busy(p) = true;
    platform(t) = p;
    action = "arrives at";
  else
    busy(platform(t)) = false;
    action = "leaves";
  endif
  occupancy(k) = nnz (busy);
  if (k <= 8)
    minute = floor (key / 2);
    printf ("%2d:%02d  train %2d %s platform %d\n", 6 + floor (minute / 60),
            mod (minute, 60), t, action, platform(t));
  endif
endwhile
platforms = max (platform);
printf ("  ...  %d trains, %d events; %d platforms suffice\n", trains,
        numel (keys), platforms);

## Plain computation: events in time order by sort; the number of trains at
## the station after each event; and no platform holds two trains at once.
if (! isequal (when, sort (keys)))
  error ("event_simulation: events did not come in time order");
endif
[~, order] = sort (keys);
present = cumsum (sign (events(order)));
last = [diff(when) != 0; true];          # the state after each instant
if (! isequal (occupancy(last), present(last)) || platforms != max (present))
  error ("event_simulation: occupancy differs from the timetable's count");
endif
for p = 1:platforms
  on = find (platform == p);
  if (any (arrive(on(2:end)) < depart(on(1:end-1))))
    error ("event_simulation: two trains on platform %d at once", p);
  endif
endfor
printf ("event_simulation: the time order and platform use agree with the timetable\n");
