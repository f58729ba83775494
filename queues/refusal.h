// How the queue layer refuses a call, and the refusals every operation of
// both classes may make.  A refusal's text begins with its class's name
// ("pairqueue: ", "idqueue: ") and names the argument, and its identifier
// is "CLASS:KIND" (docs/pairqueue.md and docs/idqueue.md list the kinds).
// Every refusal comes before the first change to a queue.
#ifndef PAIRHEAP_QUEUES_REFUSAL_H
#define PAIRHEAP_QUEUES_REFUSAL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "flavour.h"
#include "queue_class.h"

QUEUES_BEGIN

// By default a refusal is thrown as Refusal, which the shim turns into its
// host's error.  A plug-in that must not throw (a 32-bit Windows plug-in
// with its own runtime, in a process that has loaded the shared one, cannot
// catch its own exceptions) sets a RefusalHandler instead.  The code
// between a shim and a refusal holds no object with a destructor, so that
// a handler may leave by longjmp.
class Refusal {
 public:
  Refusal(std::string id, std::string text)
      : id_(std::move(id)), text_(std::move(text)) {}
  // The kind of refusal, "CLASS:KIND".
  const std::string &id() const { return id_; }
  const std::string &text() const { return text_; }

 private:
  std::string id_;
  std::string text_;
};

// Takes the refusal's identifier and text, both valid until the next
// refusal, and never returns.
using RefusalHandler = void (*)(const char *id, const char *text);

// Sets how refusals leave (null: thrown as Refusal) and gives the previous.
RefusalHandler set_refusal_handler(RefusalHandler handler);

#if defined(__GNUC__)
#define QUEUES_PRINTF_LIKE __attribute__((format(printf, 3, 4)))
#else
#define QUEUES_PRINTF_LIKE
#endif

// Refuses with the identifier "CLASS:KIND" and the text "CLASS: " followed
// by the printf format's.  The text and the identifier go into buffers of
// their own, valid until the next refusal: a handler may leave by longjmp
// and use them afterwards.
[[noreturn]] void refuse(Class c, const char *kind, const char *format,
                         ...) QUEUES_PRINTF_LIKE;

// What the refusals of a class say of it.
struct ClassWords {
  const char *name;     // the class, which begins each text
  const char *article;  // "a pairqueue", "an idqueue"
  const char *element;  // what a queue holds, counted: "pair", "id"
  const char *counter;  // the argument of pop that counts them: "k", "m"
};
const ClassWords &words(Class c);

// A double as a message shows it: NaN and Inf in the hosts' spelling, the
// rest with 15 significant digits, or 17 where 15 do not give the value
// back (so that 2.0000001 never reads as 2).  Into a buffer: no object
// with a destructor may be alive when refuse() runs its handler.
struct ShownNumber {
  char text[32];
};
ShownNumber shown_number(double v);

// Longest text that a refusal shows of a name given to the backend; a
// name longer than every operation's is none, whatever follows.
constexpr std::size_t kShownName = 32;

// A name as a refusal shows it: as far as it is printable, and not at
// unbounded length; `length` characters, of which `name` holds at least
// the first min(length, kShownName).  Into a buffer, as shown_number().
struct ShownName {
  char text[kShownName + 1];
};
ShownName shown_name(const char *name, std::size_t length);

// Refuses a queue without storage (null).
[[noreturn]] void refuse_no_storage(Class c);

// Refuses a queue of `elements` pairs or ids that cannot be had.
[[noreturn]] void refuse_memory(Class c, int64_t elements);

// Refuses a call whose results, of `elements` pairs or ids, cannot be had;
// nothing has changed yet.
[[noreturn]] void refuse_memory_for_results(Class c, int64_t elements);

// Refuses a load into a queue that already holds something (the class
// loads into a new one).
[[noreturn]] void refuse_load_into_filled(Class c);

QUEUES_END

#endif
