## A subclass of idqueue, which the class refuses (it is sealed): used by
## tests/octave/queue_lifetime.m.
classdef idqueue_subclass < idqueue
end
