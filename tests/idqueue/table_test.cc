// The table by id on its own (id_table.h): a growth keeps what the table
// holds and writes nothing else, so that the pages no id touched never
// become resident; discard gives pages back, their positions reading zero;
// a growth that cannot be had leaves the table as it was, its address
// space too.  Built with each way the table grows: the platform's own
// (idqueue_test, also under wine) and, on Linux, the reservation that
// Windows and the Mac use (idqueue_reserve_test).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "capped_memory.h"
#include "double_bits.h"
#include "id_table.h"

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which declares what it uses.
#include <psapi.h>
#endif

namespace {

using queues::IdTable;

const double kPayload = from_bits(0x7FF4000000000123ull);  // signalling

// The process's resident memory in bytes, -1 where it cannot be read.
int64_t resident() {
#if defined(_WIN32)
  PROCESS_MEMORY_COUNTERS counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
    return -1;
  return static_cast<int64_t>(counters.WorkingSetSize);
#elif defined(__linux__)
  std::FILE *f = std::fopen("/proc/self/statm", "r");
  long size = 0, pages = -1;
  if (f == nullptr || std::fscanf(f, "%ld %ld", &size, &pages) != 2) pages = -1;
  if (f != nullptr) std::fclose(f);
  return pages < 0 ? -1 : static_cast<int64_t>(pages) * sysconf(_SC_PAGESIZE);
#else
  return -1;
#endif
}

// Id i's mark: a position and a key with every bit to keep.
int32_t mark_position(int64_t i) { return static_cast<int32_t>(i % 1000 + 1); }
double mark_key(int64_t i) { return i % 2 ? kPayload : -0.0 - i; }

void write_mark(IdTable &t, int64_t i) {
  t.position()[i] = mark_position(i);
  const double key = mark_key(i);
  std::memcpy(t.key() + i, &key, sizeof key);
}

// The ids a growth is told are held.
std::vector<int32_t> ids32(const std::vector<int64_t> &ids) {
  return std::vector<int32_t>(ids.begin(), ids.end());
}

::testing::AssertionResult marked(const IdTable &t,
                                  const std::vector<int64_t> &ids) {
  for (int64_t i : ids) {
    double key;
    std::memcpy(&key, t.key() + i, sizeof key);
    if (t.position()[i] != mark_position(i) || bits(key) != bits(mark_key(i)))
      return ::testing::AssertionFailure() << "id " << i << " lost its mark";
  }
  return ::testing::AssertionSuccess();
}

// Ids written as the table grows, every one read back after each growth,
// and those never written read zero: on either side of a page, at the
// table's last id, far apart.
TEST(IdTable, GrowthKeepsWhatItHolds) {
  const int64_t per = IdTable::block_ids();
  const struct {
    int64_t need;
    std::vector<int64_t> ids;  // to write, each below need
  } steps[] = {
      {2, {1}},
      {per + 2, {per - 1, per, per + 1}},
      {70000, {69999, 3 * per}},
      {1 << 22, {(1 << 22) - 1, 1 << 21}},
      {(int64_t{1} << 26) + 2, {int64_t{1} << 26, (int64_t{1} << 26) + 1}},
  };
  IdTable t;
  std::vector<int64_t> written;
  for (const auto &s : steps) {
    SCOPED_TRACE(s.need);
    const std::vector<int32_t> held = ids32(written);
    // A 32-bit process may not have the address space for 2^26 ids.
    if (!t.grow(s.need, held.data(), static_cast<int32_t>(held.size()))) {
      ASSERT_EQ(sizeof(void *), 4u);
      break;
    }
    ASSERT_GE(t.ids(), s.need);
    ASSERT_TRUE(marked(t, written));
    for (int64_t i : s.ids) {
      ASSERT_EQ(t.position()[i], 0);
      write_mark(t, i);
      written.push_back(i);
    }
    for (int64_t i : {int64_t{0}, s.need - 2, s.need / 2 + 1}) {
      if (std::find(written.begin(), written.end(), i) == written.end()) {
        ASSERT_EQ(t.position()[i], 0) << "id " << i;
      }
    }
  }
  ASSERT_TRUE(marked(t, written));
}

// Sparse ids cost the pages they touch, whatever the largest: no growth
// writes the extent it adds, nor copies the one it had.
TEST(IdTable, SparseIdsStayOffTheResidentMemory) {
  if (resident() < 0) GTEST_SKIP() << "no resident size on this platform";
  const struct {
    const char *name;
    std::vector<int64_t> ids;
    int64_t most;  // resident bytes they may add
  } cases[] = {
      {"2^26 and 2^26 + 1",
       {int64_t{1} << 26, (int64_t{1} << 26) + 1},
       1 << 20},
      {"six far apart",
       {1000, 100000, 10000000, 50000000, 100000000, 200000000},
       10 << 20},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    IdTable t;
    ASSERT_TRUE(t.grow(2, nullptr, 0));
    write_mark(t, 1);
    const int64_t before = resident();
    std::vector<int64_t> written = {1};
    for (int64_t i : c.ids) {
      const std::vector<int32_t> held = ids32(written);
      // A 32-bit process has not the address space for 2*10^8 ids.
      if (!t.grow(i + 1, held.data(), static_cast<int32_t>(held.size()))) {
        ASSERT_EQ(sizeof(void *), 4u);
        break;
      }
      write_mark(t, i);
      written.push_back(i);
    }
    EXPECT_LE(resident() - before, c.most);
    EXPECT_TRUE(marked(t, written));
  }
}

// Pages whose ids hold nothing go back; their positions read 0 and take
// marks again; the pages around them keep theirs.
TEST(IdTable, DiscardGivesPagesBack) {
  const int64_t per = IdTable::block_ids();
  const int64_t ids = 4096 * per;  // 16 MB of positions on 4 KB pages
  IdTable t;
  ASSERT_TRUE(t.grow(ids, nullptr, 0));
  for (int64_t i = 1; i < ids; i += 64) write_mark(t, i);
  const int64_t before = resident();
  const std::vector<int64_t> kept = {1, per - 1, ids - per, ids - 1};
  for (int64_t i : kept) write_mark(t, i);
  for (int64_t i = per; i < ids - per; ++i) t.position()[i] = 0;
  t.discard(per, ids - per);
  if (before >= 0) {
    EXPECT_GE(before - resident(), ids * 3);
  }
  EXPECT_TRUE(marked(t, kept));
  for (int64_t i = per; i < ids - per; i += 61) ASSERT_EQ(t.position()[i], 0);
  const std::vector<int64_t> again = {per, 2 * per + 5, ids - per - 1};
  for (int64_t i : again) write_mark(t, i);
  EXPECT_TRUE(marked(t, again));
  EXPECT_TRUE(marked(t, kept));
}

// A growth onto a new reservation (or mapping) keeps the ids it is told are
// held: their positions and keys, every bit.
TEST(IdTable, GrowthKeepsTheHeldIds) {
  IdTable t;
  ASSERT_TRUE(t.grow(1 << 16, nullptr, 0));
  const std::vector<int64_t> marks = {1, 4095, 4096, 65535};
  std::vector<int32_t> held;
  for (int64_t i : marks) {
    write_mark(t, i);
    held.push_back(static_cast<int32_t>(i));
  }
  for (int64_t need : {int64_t{1} << 20, int64_t{1} << 24}) {
    ASSERT_TRUE(t.grow(need, held.data(), static_cast<int32_t>(held.size())));
    EXPECT_TRUE(marked(t, marks));
  }
}

#if PAIRHEAP_CAPPED_MEMORY
// Under a cap, which no reservation for every id fits: a table of 2^20 ids
// (12 MB), then a growth to 2^22 whose keys fit (24 MB more) but not their
// positions too (12 MB more), or no new reservation (48 MB), leaves the
// table as it was and gives back the address space it took; with room, the
// growth keeps the held ids.
int capped_growth() {
  if (!cap(int64_t{42} << 20)) return 10;
  IdTable t;
  if (!t.grow(1 << 20, nullptr, 0)) return 11;
  const std::vector<int64_t> marks = {1, 1 << 19, (1 << 20) - 1};
  std::vector<int32_t> held;
  for (int64_t i : marks) {
    write_mark(t, i);
    held.push_back(static_cast<int32_t>(i));
  }
  const int64_t space = address_space();
  if (t.grow(1 << 22, held.data(), 3)) return 12;
  if (t.ids() != 1 << 20 || address_space() != space) return 13;
  if (!marked(t, marks)) return 14;
  if (!cap(int64_t{1} << 30)) return 15;
  if (!t.grow(1 << 22, held.data(), 3) || !marked(t, marks)) return 16;
  return 0;
}
#endif

TEST(IdTable, AGrowthRefusedLeavesTheTableAsItWas) {
  PAIRHEAP_EXPECT_CAPPED(capped_growth);
}

}  // namespace
