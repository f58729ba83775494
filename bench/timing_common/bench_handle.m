classdef bench_handle < handle
  % The floor under a pairqueue method call in the Octave timings (the
  % kinds "method" and "pass" of timed_calls): a handle class whose method
  % does nothing, and one whose method passes the object and its arguments'
  % cell to an empty .oct function, as pop (q) passes them to its backend.
  methods
    function [a, b] = nothing (this, varargin)
      a = 0;
      b = 0;
    end

    function [a, b] = pass (this, varargin)
      [a, b] = empty_heapify_oct (this, varargin);
    end
  end
end
