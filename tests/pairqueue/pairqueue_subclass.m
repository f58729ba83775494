## A subclass of pairqueue, which the class refuses (it is sealed): used by
## tests/octave/queue_lifetime.m.
classdef pairqueue_subclass < pairqueue
end
