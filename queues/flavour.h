// The namespace of the queue layer's code, one of its own per build that a
// process may load beside another: the .oct and the MEX flavour's libraries
// of queues, the package's, the fuzz build's.  Octave opens plug-ins
// RTLD_GLOBAL, so a library's name alone does not keep two builds apart:
// what links one would bind to the symbols of the other where they have the
// same names.  Each build compiles with QUEUES_FLAVOUR set to a name of
// its own (queues/CMakeLists.txt, package/Makefile); every file of the
// layer opens the namespace with QUEUES_BEGIN and closes it with
// QUEUES_END, and its code is reached as queues::... all the same.
#ifndef PAIRHEAP_QUEUES_FLAVOUR_H
#define PAIRHEAP_QUEUES_FLAVOUR_H

#ifndef QUEUES_FLAVOUR
#define QUEUES_FLAVOUR plain
#endif

#define QUEUES_BEGIN \
  namespace queues { \
  inline namespace QUEUES_FLAVOUR {
#define QUEUES_END \
  }                \
  }

#endif
