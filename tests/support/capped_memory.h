// Near the end of memory, for the tests of the stores: a child process
// (a death test) caps its address space a little above what it holds, so
// that an allocation beyond the cap fails as it would on a full machine.
// Only where the cap can be set, and not under a sanitizer, whose runtime
// reserves terabytes of address space: there PAIRHEAP_CAPPED_MEMORY is 0.
#ifndef PAIRHEAP_TESTS_CAPPED_MEMORY_H
#define PAIRHEAP_TESTS_CAPPED_MEMORY_H

#if defined(__SANITIZE_ADDRESS__)
#define PAIRHEAP_CAPPED_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAIRHEAP_CAPPED_MEMORY 0
#endif
#endif
#if !defined(PAIRHEAP_CAPPED_MEMORY) && defined(__linux__)
#define PAIRHEAP_CAPPED_MEMORY 1
#endif
#if !defined(PAIRHEAP_CAPPED_MEMORY)
#define PAIRHEAP_CAPPED_MEMORY 0
#endif

#if PAIRHEAP_CAPPED_MEMORY
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The address space this process holds, in bytes.
inline int64_t address_space() {
  std::FILE *f = std::fopen("/proc/self/statm", "r");
  long pages = 0;
  if (f == nullptr || std::fscanf(f, "%ld", &pages) != 1) pages = -1;
  if (f != nullptr) std::fclose(f);
  return static_cast<int64_t>(pages) * sysconf(_SC_PAGESIZE);
}

// Caps the address space at what the process holds plus `room` bytes.
inline bool cap(int64_t room) {
  const rlimit limit{static_cast<rlim_t>(address_space() + room),
                     RLIM_INFINITY};
  return setrlimit(RLIMIT_AS, &limit) == 0;
}
#endif

// The body of a test: body (), an int () that caps the address space and
// gives 0 or the number of its first failed check, run in a child (a death
// test) that must exit with 0; a skip where no cap can be set (body is then
// not compiled, nor need it be declared).
#if PAIRHEAP_CAPPED_MEMORY
#define PAIRHEAP_EXPECT_CAPPED(body)                                  \
  do {                                                                \
    GTEST_FLAG_SET(death_test_style, "threadsafe");                   \
    EXPECT_EXIT(std::exit(body()), ::testing::ExitedWithCode(0), ""); \
  } while (0)
#else
#define PAIRHEAP_EXPECT_CAPPED(body) \
  GTEST_SKIP() << "no cap on the address space here"
#endif

#endif
