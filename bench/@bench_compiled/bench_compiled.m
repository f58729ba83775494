classdef bench_compiled < handle
  % The floor under a compiled method of a class folder in the Octave
  % timings (the kind "compiled" of timed_calls): its method nothing is a
  % .oct file of this folder (bench/empty_method_oct.cc) that gives two
  % zeros, the shape of pop (q) without the queue.
  methods
    varargout = nothing (this, varargin)
  end
end
