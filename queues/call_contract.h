// The contract of a Call: what the operations of the queue classes
// (serve.h) ask of a host's call.  A shim (oct/ for Octave, mex/ for the
// MEX hosts) wraps its host's call in a class that gives the members below
// (OctaveCall, MexCall); the operations take it as a template parameter,
// so this header declares no code.  A Call serves one class, which its
// plug-in fixes when compiling, and judges nothing itself: every refusal
// is the operations' (refusal.h), but for the memory of the results,
// which only the host can have.
//
//   int nargin () const;             the number of the call's arguments,
//                                    the backend's or the method file's
//   int results () const;            the number of results the caller
//                                    asked for
//   bool text (int k, const char **chars, std::size_t *length);
//                                    argument k's characters, as
//                                    operation() takes them; false when it
//                                    is no row of characters
//   bool number (int k, double *value);
//                                    argument k's value, when it is a real
//                                    full double scalar; false otherwise
//   bool arguments (int k);          takes argument k as ARGS; false when
//                                    it is no cell
//   int given () const;              the number of elements of ARGS (0
//                                    before arguments() took one)
//   Arg arg (int j);                 element j of ARGS as an array
//   bool given_text (int j, const char **chars, std::size_t *length);
//                                    element j of ARGS as text() gives an
//                                    argument
//   double scalar (int j);           its value, once check_k has found it a
//                                    real numeric scalar
//   const double *doubles (int j);   its n elements, whose kind
//                                    check_pairs has accepted, as doubles
//                                    where the host gives them without a
//                                    copy of ours (a real full double
//                                    array read in place; in Octave, any
//                                    kind, converted by Octave); null
//                                    otherwise or when that memory cannot
//                                    be had (then convert); valid until
//                                    the call ends
//   void convert (int j, int32_t n, double *out);
//                                    its n elements, whose kind check_pairs
//                                    has accepted, as doubles in
//                                    column-major order
//   const char *exact (int j, int64_t e);
//                                    element e of ARGS element j as the
//                                    user gave it, when it is a 64-bit
//                                    integer that no double holds (beyond
//                                    2^53), for a refusal to name; null
//                                    otherwise; valid until the next call
//   Object object (int k);           argument k as a queue; its id stays
//                                    readable until the call ends
//   void id_of (int k, int64_t j, Object &queue);
//                                    sets queue's id to that of element j
//                                    of the queues of argument k
//                                    (check_queues has passed them),
//                                    readable until the next call of
//                                    id_of() or object()
//   double *give_column (int slot, int32_t n);
//                                    makes result `slot` an n-by-1 double
//                                    column and gives its storage; refuses
//                                    (refuse_memory_for_results) when the
//                                    memory cannot be had
//   unsigned char *give_flags_like (int slot, int j);
//   double *give_doubles_like (int slot, int j);
//                                    makes result `slot` a logical or
//                                    double array of the size of element j
//                                    of ARGS and gives its storage, one
//                                    byte or double per element; refuses
//                                    as give_column
//   void give_scalar (int slot, double v);
//   void give_logical (int slot, bool v);
//   void give_empty (int slot);      a 0x0 double
//   void give_argument (int slot, int k);
//                                    result `slot` is argument k
//   bool interrupted ();             whether the user interrupted the call
//                                    (Ctrl-C); false where the host tells
//                                    a plug-in nothing of it
//   void interrupt ();               ends the call as interrupted; never
//                                    returns
//   void keep_class ();              has the interpreter keep the served
//                                    class's definition while the process
//                                    runs (oct/keep_class.h), where the
//                                    host can; may refuse nothing
#ifndef PAIRHEAP_QUEUES_CALL_CONTRACT_H
#define PAIRHEAP_QUEUES_CALL_CONTRACT_H

#include "argument_checks.h"

#endif
