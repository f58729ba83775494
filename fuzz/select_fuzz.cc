// libFuzzer target for the selection of mink and maxk (core/select.h):
// lanes of every layout (one, side by side, in several blocks), k from 0
// past the length, elements spelled out one by one or drawn from a seed
// (random, ascending, descending), for each order and both ends, against
// the model of tests/support/select_model.h.  The positions must be the
// model's exactly; ASan reports any access outside the arrays.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz_reader.h"
#include "select.h"
#include "select_model.h"

namespace {

using namespace select_model;

struct Shape {
  int64_t inner, n, outer, k;
  int layout;  // 0 random, 1 ascending, 2 descending
};

// The elements: spelled out from the input while it lasts, else drawn
// from the seed; then arranged by the layout (for types that sort).
template <class T, class Make>
Elements<T> elements(Reader& in, const Shape& s, Make make) {
  const size_t count = static_cast<size_t>(s.inner * s.n * s.outer);
  Elements<T> x(new T[count]);
  uint64_t seed = in.u64();
  for (size_t i = 0; i < count; ++i)
    x[i] = make(in.done() ? splitmix(seed) : in.byte());
  if constexpr (!std::is_class<T>::value) {
    if (s.layout != 0) {
      std::sort(x.get(), x.get() + count,
                [](T a, T b) { return value_before(Extreme::smallest, a, b); });
      if (s.layout == 2) std::reverse(x.get(), x.get() + count);
    }
  }
  return x;
}

template <class T, class Order, class Before, class Make>
void check(Reader& in, const Shape& s, const Order& order, Before before,
           Make make) {
  const Elements<T> x = elements<T>(in, s, make);
  const int64_t kk = std::min(s.k, s.n);
  std::vector<int64_t> got(static_cast<size_t>(s.inner * kk * s.outer), -1);
  pairheap::select_lanes(x.get(), s.inner, s.n, s.outer, s.k, order,
                         got.data());
  if (got != model(x, s.inner, s.n, s.outer, s.k, before)) {
    std::fprintf(stderr,
                 "select: inner %lld, n %lld, outer %lld, k %lld, layout %d: "
                 "positions differ from the model's\n",
                 (long long)s.inner, (long long)s.n, (long long)s.outer,
                 (long long)s.k, s.layout);
    std::abort();
  }
}

double a_double(uint64_t v) { return kDoubles[v % kDoubleCount]; }
int64_t an_int(uint64_t v) {
  const int64_t ends[] = {INT64_MIN, INT64_MIN + 1, -2,       -1, 0, 1, 2,
                          3,         INT64_MAX - 1, INT64_MAX};
  return ends[v % 10];
}

template <Extreme E>
void check_orders(Reader& in, const Shape& s, int which) {
  switch (which) {
    case 0:
      return check<double>(
          in, s, pairheap::ValueOrder<double, E>(),
          [](double a, double b) { return value_before(E, a, b); }, a_double);
    case 1:
      return check<double>(
          in, s, pairheap::MagnitudeOrder<double, E>(),
          [](double a, double b) { return magnitude_before(E, a, b); },
          a_double);
    case 2:
      return check<float>(
          in, s, pairheap::ValueOrder<float, E>(),
          [](float a, float b) { return value_before(E, a, b); },
          [](uint64_t v) { return float(a_double(v)); });
    case 3:
      return check<int32_t>(
          in, s, pairheap::ValueOrder<int32_t, E>(),
          [](int32_t a, int32_t b) { return value_before(E, a, b); },
          [](uint64_t v) { return int32_t(an_int(v) % 5); });
    case 4:
      return check<int64_t>(
          in, s, pairheap::MagnitudeOrder<int64_t, E>(),
          [](int64_t a, int64_t b) { return magnitude_before(E, a, b); },
          an_int);
    case 5:
      return check<uint64_t>(
          in, s, pairheap::ValueOrder<uint64_t, E>(),
          [](uint64_t a, uint64_t b) { return value_before(E, a, b); },
          [](uint64_t v) { return uint64_t(an_int(v)); });
    case 6:
      return check<std::complex<double>>(
          in, s, pairheap::ComplexOrder<double, E, ComplexBy::magnitude>(),
          [](std::complex<double> a, std::complex<double> b) {
            return complex_before(E, ComplexBy::magnitude, a, b);
          },
          [](uint64_t v) {
            return std::complex<double>(a_double(v), a_double(v >> 8));
          });
    default:
      return check<std::complex<double>>(
          in, s, pairheap::ComplexOrder<double, E, ComplexBy::real_part>(),
          [](std::complex<double> a, std::complex<double> b) {
            return complex_before(E, ComplexBy::real_part, a, b);
          },
          [](uint64_t v) {
            return std::complex<double>(a_double(v), a_double(v >> 8));
          });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  const int which = in.byte() % 8;
  const bool largest = in.byte() & 1;
  Shape s;
  // Several lanes side by side, up to more than one block of them.
  const uint8_t lanes = in.byte();
  s.inner = lanes < 200 ? 1 + lanes % 5 : 1 + (lanes - 200) * 10;
  s.n = (in.byte() | (in.byte() << 8)) % 1200;
  s.outer = 1 + in.byte() % 3;
  if (s.inner * s.n * s.outer > 50000) s.n = 50000 / (s.inner * s.outer);
  const uint8_t kb = in.byte();
  s.k = kb < 200 ? kb : s.n - 2 + (kb - 200) % 5;  // around n, and past it
  if (s.k < 0) s.k = 0;
  s.layout = in.byte() % 3;
  if (largest)
    check_orders<Extreme::largest>(in, s, which);
  else
    check_orders<Extreme::smallest>(in, s, which);
  return 0;
}
