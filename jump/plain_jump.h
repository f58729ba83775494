// The setjmp of the hosts' code that ends a plug-in call by a jump (the
// stand-in, the MEX shim of the queue classes), so that longjmp is a plain
// register restore on every target.  mingw's setjmp on 64-bit Windows
// records the frame, which makes longjmp unwind the frames it leaves with
// the system's unwinder; a null frame makes it the plain restore it is
// elsewhere.  Either way no destructor runs in the frames the jump leaves.
#ifndef PAIRHEAP_PLAIN_JUMP_H
#define PAIRHEAP_PLAIN_JUMP_H

#include <csetjmp>

#if defined(_WIN64) && defined(__MINGW32__)
#define PAIRHEAP_PLAIN_SETJMP(buf) _setjmp((buf), nullptr)
#else
#define PAIRHEAP_PLAIN_SETJMP(buf) setjmp(buf)
#endif

#endif
