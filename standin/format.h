// printf into a std::string: the texts that the stand-in composes (the
// faults and errors a call leaves), of any length, and those that the
// programs built over it (the fuzzers) compose.
#ifndef PAIRHEAP_STANDIN_FORMAT_H
#define PAIRHEAP_STANDIN_FORMAT_H

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

inline std::string vformat(const char *fmt, va_list args) {
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, fmt, again);
  va_end(again);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  std::vsnprintf(text.data(), text.size() + 1, fmt, args);
  return text;
}

inline std::string format(const char *fmt, ...)
    __attribute__((format(printf, 1, 2)));

inline std::string format(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = vformat(fmt, args);
  va_end(args);
  return text;
}

#endif
