// PAIRHEAP_EXPORT marks a MATLAB plug-in's entry points (mexFunction,
// mexVersion) as the only symbols it exports.  Every plug-in is compiled
// with hidden visibility (CMake's CXX_VISIBILITY_PRESET, build_mex's
// flags): a host that loads plug-ins into one global symbol space would
// otherwise bind one plug-in's calls into the store or the core to another
// plug-in's copy of the same names.  A Windows module exports only what its
// .def file names, so the mark is empty there.
#ifndef PAIRHEAP_MEX_ENTRY_H
#define PAIRHEAP_MEX_ENTRY_H

#if defined(__GNUC__) && !defined(_WIN32)
#define PAIRHEAP_EXPORT __attribute__((visibility("default")))
#else
#define PAIRHEAP_EXPORT
#endif

#endif
