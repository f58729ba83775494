// The frame of one plug-in call: its state while it runs, the error that
// ends it, and what it leaves behind.

#include "call.h"

#include <algorithm>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "format.h"
#include "frame.h"
#include "plain_jump.h"

namespace standin {
namespace {

// Result slots handed out beyond the max(nlhs, 1) a host provides, so that
// a write past the provided slots is seen instead of corrupting memory.
constexpr int kGuardSlots = 4;

thread_local Call *current = nullptr;

// Runs body, which a plug-in's entry point or test code stands in, in a new
// frame with max(nlhs, 1) result slots, and gives what it left behind.
Outcome in_frame(int nlhs, const std::function<void(mxArray **)> &body) {
  if (current != nullptr)
    throw std::logic_error("standin: plug-in calls do not nest");
  // An error comes back to the setjmp below (frame.h).  What changes
  // between the two lives outside this frame: the call's state on the heap,
  // the slots in the vector's storage.
  const std::unique_ptr<Call> state(new Call);
  Call &call = *state;
  current = &call;
  const int given = std::max(nlhs, 1);
  std::vector<mxArray *> slots(given + kGuardSlots, nullptr);
  if (PAIRHEAP_PLAIN_SETJMP(call.frame) == 0) {
    try {
      body(slots.data());
    } catch (const std::exception &e) {
      call.error = std::string("standin: plug-in threw: ") + e.what();
      call.faults.push_back(*call.error);
    } catch (...) {
      call.error = "standin: plug-in threw an unknown exception";
      call.faults.push_back(*call.error);
    }
  }
  current = nullptr;

  Outcome out;
  out.slots_given = given;
  out.error = std::move(call.error);
  out.error_id = std::move(call.error_id);
  out.plhs.resize(slots.size());
  for (size_t k = 0; k < slots.size(); ++k) {
    if (slots[k] == nullptr) continue;
    if (static_cast<int>(k) >= given)
      call.faults.push_back("result slot " + std::to_string(k) +
                            " written; an interpreter provides " +
                            std::to_string(given));
    auto it =
        std::find_if(call.created.begin(), call.created.end(),
                     [&](const ArrayPtr &p) { return p.get() == slots[k]; });
    if (it == call.created.end()) {
      call.faults.push_back("result slot " + std::to_string(k) +
                            " holds an array this call did not create");
      continue;
    }
    out.plhs[k] = std::move(*it);
    call.created.erase(it);
  }
  out.arrays_released = static_cast<int>(call.created.size());
  out.blocks_released = static_cast<int>(call.blocks.size());
  for (void *p : call.blocks) std::free(p);
  out.warnings = std::move(call.warnings);
  out.faults = std::move(call.faults);
  return out;
}

}  // namespace

Call &running(const char *op) {
  if (current == nullptr) {
    std::fprintf(stderr, "standin: %s outside a plug-in call\n", op);
    std::abort();
  }
  return *current;
}

void raise(const char *format, ...) {
  Call &call = running("an error");
  va_list args;
  va_start(args, format);
  call.error = vformat(format, args);
  va_end(args);
  std::longjmp(call.frame, 1);
}

std::vector<void (*)(void)> &exit_functions() {
  static std::vector<void (*)(void)> functions;
  return functions;
}

const mxArray *Outcome::result(int k) const {
  if (k < 0 || static_cast<size_t>(k) >= plhs.size()) return nullptr;
  return plhs[k].get();
}

int Outcome::results_stored() const {
  return static_cast<int>(
      std::count_if(plhs.begin(), plhs.end(),
                    [](const ArrayPtr &p) { return p != nullptr; }));
}

Outcome call(MexFunction f, int nlhs,
             const std::vector<const mxArray *> &prhs) {
  if (nlhs < 0) throw std::invalid_argument("standin: negative nlhs");
  for (const mxArray *a : prhs)
    if (a == nullptr) throw std::invalid_argument("standin: null argument");
  // The plug-in gets a list of its own, as from a host.
  std::vector<const mxArray *> args(prhs);
  return in_frame(nlhs, [&](mxArray **plhs) {
    f(nlhs, plhs, static_cast<int>(args.size()), args.data());
  });
}

Outcome run(const std::function<void()> &body) {
  return in_frame(0, [&](mxArray **) { body(); });
}

int run_exit_functions() {
  std::vector<void (*)(void)> functions;
  functions.swap(exit_functions());
  for (auto it = functions.rbegin(); it != functions.rend(); ++it) (*it)();
  return static_cast<int>(functions.size());
}

}  // namespace standin
