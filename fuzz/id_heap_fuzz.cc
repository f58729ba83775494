// libFuzzer target for the indexed heap of the core (core/id_heap.h):
// random sequences of every operation on ids of a small range, each held
// against the model of tests/support/reference_id_heap.h, bit for bit, with
// every invariant of id_heap.h checked after every step (id_heap_fault).
// The arrays have exactly the room the contracts promise, so ASan reports a
// write past them.
//
// Input layout (bytes; past its end every read gives 0, fuzz_reader.h):
//   0      the ids: [1, kRanges[byte % size]]
//   then operations of three to ten bytes, until the input ends or
//   kMaxOps have run:
//     opcode  % 8: 0 update, 1 decrease, 2 remove, 3 pop, 4 peek, 5 a run
//             of writes and a build, 6 a bulk update (id_heap_update_many),
//             7 a bulk decrease (id_heap_decrease_many)
//     id      one byte, modulo the range, plus one
//     key     one byte: an entry of kDoubles, or for bytes from 0xF0 on the
//             eight bytes that follow as the key's bits
//     runs and bulk changes: a count byte (modulo 2 * range + 1), then an
//             id and a key as above for each
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "double_bits.h"
#include "fuzz_reader.h"
#include "id_heap.h"
#include "reference_id_heap.h"

namespace {

const int32_t kRanges[] = {1, 2, 3, 5, 8, 16, 64, 250};
constexpr int kMaxOps = 512;

[[noreturn]] void fail(const std::string &what, int op) {
  std::fprintf(stderr, "id_heap_fuzz: operation %d: %s\n", op, what.c_str());
  std::abort();
}

class Run {
 public:
  Run(Reader &in, int32_t range)
      : in_(in), range_(range), owned_(range, range + 1) {
    for (int32_t id = 1; id <= range; ++id) all_.push_back(id);
  }

  void step(int op) {
    id_heap *h = owned_.get();
    const int kind = in_.byte() % 8;
    if (kind == 3 || kind == 4) {
      if (h->count == 0) return;
      int32_t id = 0;
      double key = 0;
      if (kind == 3)
        id_heap_pop(h, &id, &key);
      else
        id_heap_peek(h, &id, &key);
      const auto want = kind == 3 ? model_.pop() : model_.peek();
      if (id != want.first || bits(&key, 1)[0] != want.second)
        fail("pop or peek differs from the model", op);
    } else if (kind >= 5) {
      const int32_t k = in_.byte() % (2 * range_ + 1);
      std::vector<int32_t> ids(k);
      std::vector<uint64_t> keys(k);
      for (int32_t j = 0; j < k; ++j) {
        ids[j] = next_id();
        keys[j] = next_key();
        if (kind == 7)
          model_.decrease(ids[j], keys[j]);
        else
          model_.update(ids[j], keys[j]);
      }
      const std::vector<double> d = from_bits(keys);
      if (kind == 5) {
        for (int32_t j = 0; j < k; ++j) id_heap_write(h, ids[j], d[j]);
        id_heap_build(h);
      } else if (kind == 6) {
        id_heap_update_many(h, k, ids.data(), d.data());
      } else {
        id_heap_decrease_many(h, k, ids.data(), d.data());
      }
    } else {
      const int32_t id = next_id();
      const uint64_t key = next_key();
      const double d = as_key(key);
      int got = 0, want = 0;
      if (kind == 1) {
        got = id_heap_decrease(h, id, d);
        want = model_.decrease(id, key);
      } else if (kind == 2) {
        got = id_heap_remove(h, id);
        want = model_.remove(id);
      } else {
        got = id_heap_update(h, id, d);
        want = model_.update(id, key);
      }
      if (got != want) fail("result differs from the model", op);
    }
    const std::string fault = id_heap_fault(owned_.heap(), model_, all_);
    if (!fault.empty()) fail(fault, op);
  }

 private:
  int32_t next_id() { return 1 + in_.byte() % range_; }

  uint64_t next_key() {
    const uint8_t b = in_.byte();
    if (b >= 0xF0) return in_.u64();
    return bits(&kDoubles[b % kDoubleCount], 1)[0];
  }

  Reader &in_;
  int32_t range_;
  OwnedIdHeap owned_;
  reference::IdQueue model_;
  std::vector<int32_t> all_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Reader in(data, size);
  const int32_t range =
      kRanges[in.byte() % (sizeof kRanges / sizeof kRanges[0])];
  Run run(in, range);
  for (int op = 0; op < kMaxOps && !in.done(); ++op) run.step(op);
  return 0;
}
