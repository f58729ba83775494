// The namespace of the queue layer's code, one of its own per build that a
// process may load beside another: the .oct and the MEX flavour's libraries
// of queues, the package's, the fuzz build's.  Octave opens plug-ins
// RTLD_GLOBAL, so a library's name alone does not keep two builds apart:
// what links one would bind to the symbols of the other where they have the
// same names.  Each build compiles with PAIRQUEUE_FLAVOUR set to a name of
// its own (queues/CMakeLists.txt, package/Makefile); every file of the
// layer opens the namespace with PAIRQUEUE_BEGIN and closes it with
// PAIRQUEUE_END, and its code is reached as pairqueue::... all the same.
#ifndef PAIRHEAP_PAIRQUEUE_FLAVOUR_H
#define PAIRHEAP_PAIRQUEUE_FLAVOUR_H

#ifndef PAIRQUEUE_FLAVOUR
#define PAIRQUEUE_FLAVOUR plain
#endif

#define PAIRQUEUE_BEGIN \
  namespace pairqueue { \
  inline namespace PAIRQUEUE_FLAVOUR {
#define PAIRQUEUE_END \
  }                   \
  }

#endif
