// The identity of the queue classes, which every part of the layer shares:
// each class's name and what a registry holds of a queue of any class.
#ifndef PAIRHEAP_QUEUES_QUEUE_CLASS_H
#define PAIRHEAP_QUEUES_QUEUE_CLASS_H

#include <cstdint>

#include "flavour.h"
#include "heap.h"

QUEUES_BEGIN

// The classes whose queues a registry holds, numbered from 0 (the
// operation table has a column per class).
enum class Class { kPairQueue, kIdQueue };
constexpr int kClasses = 2;

// The host's name of a class's objects, which begins its refusals.
constexpr const char *class_name(Class c) {
  return c == Class::kIdQueue ? "idqueue" : "pairqueue";
}

constexpr bool same_name(const char *a, const char *b) {
  return *a == *b && (*a == '\0' || same_name(a + 1, b + 1));
}

// The class of this name; in a constant expression, a name of no class
// fails to compile.  (C++11 constexpr: the plug-ins that build_mex makes
// may be compiled as C++11.)
constexpr Class class_of(const char *name) {
  return same_name(name, class_name(Class::kPairQueue)) ? Class::kPairQueue
         : same_name(name, class_name(Class::kIdQueue))
             ? Class::kIdQueue
             : throw "no queue class";
}

// Most pairs a pairqueue holds: the core's limit; by default a registry's
// limit of a queue.
constexpr int32_t kMaxPairs = HEAP_MAX_COUNT;

// What a registry holds of a queue of any class.
class Stored {
 public:
  virtual ~Stored() = default;
  // The storage the queue holds, in bytes.
  virtual int64_t bytes() const = 0;
};

QUEUES_END

#endif
