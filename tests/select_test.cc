// The selection core (core/select.h) against a deliberately simple model:
// a stable sort of each lane by a comparison written out plainly, cut
// after k.
#include "select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "select_model.h"

namespace {

using pairheap::ComplexBy;
using pairheap::Extreme;
using namespace select_model;

// Checks pairheap::select_lanes on generated data against a plain reference and on a few
// hand-worked lanes. Each typed check passes an alphabet of awkward values, an order object for
// the core and the matching comparison for the model to check_against_model. That function draws
// data for each shape, runs both sides for a range of k, and compares positions first, then the
// bits of the values. The worked cases skip the model and state their positions outright.
struct Shape {
  int64_t inner, n, outer;
};

// Lanes long and short, alone and side by side, with k at the edges: 0, 1,
// n - 1, n, past n, and values around the buffer's slack; lanes alone
// shorter and longer than the span of their first bar, and lanes side by
// side in blocks of a whole number of vectors and not.
const Shape kShapes[] = {{1, 0, 1},    {1, 1, 1},    {1, 2, 3},     {1, 7, 2},
                         {1, 100, 1},  {1, 1000, 2}, {1, 4099, 2},  {3, 50, 2},
                         {300, 20, 1}, {5, 400, 1},  {300, 150, 1}, {2, 0, 3}};

// The list is not freed of repeats: for n = 1 it holds 0, 1 and 2 twice, which only repeats a
// check.
std::vector<int64_t> ks_for(int64_t n) {
  std::vector<int64_t> ks = {0, 1, 2, 5, 63, 64, 65, 200, n - 1, n, n + 1};
  // For n = 0 the entry n - 1 is -1, which is no valid k, so it is dropped here.
  ks.erase(
      std::remove_if(ks.begin(), ks.end(), [](int64_t k) { return k < 0; }),
      ks.end());
  return ks;
}

// How the data lies: random draws from an alphabet with ties, ascending and
// descending (every element beats the bar in one direction).
enum class Layout { random, ascending, descending };

// Draws count elements from the alphabet, which must not be empty, since size() - 1 would wrap
// around. The data sits in a plain array because std::vector<bool> packs its bits and has no bool
// pointer to hand to the core.
template <class T>
Elements<T> make_data(const std::vector<T>& alphabet, size_t count,
                      Layout layout, std::mt19937& rng) {
  Elements<T> x(new T[count]);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  for (size_t i = 0; i < count; ++i) x[i] = alphabet[pick(rng)];
  // std::complex is a class, so this branch is not compiled for it and the layout is ignored.
  if constexpr (!std::is_class<T>::value) {
    if (layout != Layout::random) {
      // Sorted by smallest whichever extreme is under test, so ascending data suits one direction
      // and descending data the other.
      std::sort(x.get(), x.get() + count,
                [](T a, T b) { return value_before(Extreme::smallest, a, b); });
      if (layout == Layout::descending) std::reverse(x.get(), x.get() + count);
    }
  }
  return x;
}

// Runs the core and the model over every shape, k and layout.
template <class T, class Order, class Before>
void check_against_model(const std::string& name,
                         const std::vector<T>& alphabet, const Order& order,
                         Before before, bool sortable = true) {
  // The seed is fixed so that a failure comes back on the next run. The generator is shared by the
  // whole loop, so each shape and layout gets fresh draws.
  std::mt19937 rng(12345);
  for (const Shape& s : kShapes)
    for (Layout layout :
         {Layout::random, Layout::ascending, Layout::descending}) {
      // Without a sort the other two layouts would only be further random draws.
      if (!sortable && layout != Layout::random) continue;
      const auto x = make_data(alphabet, s.inner * s.n * s.outer, layout, rng);
      for (int64_t k : ks_for(s.n)) {
        // A lane gives at most n results: with n = 7 and k = 64, kk is 7. The core is still handed
        // the uncapped k.
        const int64_t kk = std::min(k, s.n);
        const int64_t count = s.inner * kk * s.outer;
        // No position is -1, so a slot the core leaves unwritten shows up as a mismatch.
        std::vector<int64_t> got(count, -1);
        Elements<T> values(new T[count]());
        pairheap::select_lanes(x.get(), s.inner, s.n, s.outer, k, order,
                               got.data(), values.get());
        const std::string where = name + ": inner " + std::to_string(s.inner) +
                                  ", n " + std::to_string(s.n) + ", outer " +
                                  std::to_string(s.outer) + ", k " +
                                  std::to_string(k) + ", layout " +
                                  std::to_string(int(layout));
        // This must come before the loop below, which uses got[r] as an index into x. A failed
        // ASSERT leaves only this function, so the caller's later checks still run.
        ASSERT_EQ(got, model(x, s.inner, s.n, s.outer, k, before)) << where;
        // Each value is the element at its position, bit for bit.
        for (int64_t r = 0; r < count; ++r) {
          // Results lie as inner by kk by outer. With inner 3, n 50 and kk 2, result 7 has a = 1
          // and o = 7 / 6 = 1; if got[7] is 4, its element is x[1 + (50 + 4) * 3] = x[163]. When
          // kk is 0, count is 0 too, so the division is never reached.
          const int64_t a = r % s.inner, o = r / (s.inner * kk);
          const T& want = x[a + (o * s.n + got[r]) * s.inner];
          // Comparing with == would reject a correct NaN and accept -0 in place of +0.
          ASSERT_EQ(std::memcmp(&values[r], &want, sizeof(T)), 0)
              << where << ", result " << r;
        }
      }
    }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

template <class T>
std::vector<T> int_alphabet() {
  using L = std::numeric_limits<T>;
  // The ends of the range matter for magnitudes: in int8, -128 has magnitude 128, which int8
  // cannot hold, while -127 and 127 tie. The casts are needed because arithmetic on narrow types
  // yields int.
  std::vector<T> a = {L::min(), static_cast<T>(L::min() + 1), 0,
                      1,        static_cast<T>(L::max() - 1), L::max()};
  // Asked of the type rather than assumed, since char is signed on some platforms and unsigned on
  // others.
  if (L::is_signed) a.push_back(static_cast<T>(-1));
  for (int i = 0; i < 6; ++i) a.push_back(static_cast<T>(i * 3));
  return a;
}

template <Extreme E>
void check_real_types(const std::string& side) {
  const std::vector<double> d = {kNaN, -kNaN, 0.0,    -0.0,    1.0, -1.0, 2.0,
                                 kInf, -kInf, 5e-324, -5e-324, 3.5, 1.0};
  check_against_model(side + " double", d, pairheap::ValueOrder<double, E>(),
                      [](double a, double b) { return value_before(E, a, b); });
  // Lanes of NaN with a few numbers: groups of NaN only, and lanes with
  // fewer numbers than k.
  std::vector<double> sparse(40, kNaN);
  // Five numbers among 45 entries, so a lane of 20 holds about two and k = 5 usually has to go on
  // into the NaNs.
  sparse.insert(sparse.end(), {-0.0, 0.0, kInf, -kInf, 1.0});
  check_against_model(side + " double, mostly NaN", sparse,
                      pairheap::ValueOrder<double, E>(),
                      [](double a, double b) { return value_before(E, a, b); });
  check_against_model(
      side + " double by magnitude", d, pairheap::MagnitudeOrder<double, E>(),
      [](double a, double b) { return magnitude_before(E, a, b); });
  const std::vector<float> f = {std::nanf(""), 0.0f,      -0.0f,
                                1.0f,          -1.0f,     2.0f,
                                INFINITY,      -INFINITY, 1e-45f};
  check_against_model(side + " single", f, pairheap::ValueOrder<float, E>(),
                      [](float a, float b) { return value_before(E, a, b); });
  check_against_model(
      side + " single by magnitude", f, pairheap::MagnitudeOrder<float, E>(),
      [](float a, float b) { return magnitude_before(E, a, b); });
  // The argument's value is unused; it only carries the type into the generic lambda.
  auto ints = [&](auto zero, const char* type) {
    using T = decltype(zero);
    check_against_model(side + " " + type, int_alphabet<T>(),
                        pairheap::ValueOrder<T, E>(),
                        [](T a, T b) { return value_before(E, a, b); });
    check_against_model(side + " " + type + " by magnitude", int_alphabet<T>(),
                        pairheap::MagnitudeOrder<T, E>(),
                        [](T a, T b) { return magnitude_before(E, a, b); });
  };
  ints(int8_t(), "int8");
  ints(uint8_t(), "uint8");
  ints(int32_t(), "int32");
  ints(int64_t(), "int64");
  ints(uint64_t(), "uint64");
  ints(char(), "char");
  check_against_model(side + " logical", std::vector<bool>{false, true},
                      pairheap::ValueOrder<bool, E>(),
                      [](bool a, bool b) { return value_before(E, a, b); });
}

TEST(Select, RealTypesSmallest) { check_real_types<Extreme::smallest>("mink"); }
TEST(Select, RealTypesLargest) { check_real_types<Extreme::largest>("maxk"); }

template <Extreme E, ComplexBy By>
void check_complex(const std::string& name) {
  using C = std::complex<double>;
  const double m0 = -0.0;
  // Many entries share a key: 3+4i, -4+3i and 5 all have magnitude 5, and several have real part
  // 1. -1+0i and -1-0i compare equal, yet their std::arg is pi and -pi.
  const std::vector<C> z = {
      {1, 1},  {1, -1},   {-1, 0}, {-1, m0}, {1, 0},   {1, m0},   {0, 1},
      {0, -1}, {0, 0},    {m0, 0}, {0, m0},  {m0, m0}, {kNaN, 0}, {kInf, kNaN},
      {2, 0},  {kInf, 0}, {3, 4},  {-4, 3},  {5, 0}};
  check_against_model(
      name, z, pairheap::ComplexOrder<double, E, By>(),
      [](C a, C b) { return complex_before(E, By, a, b); }, false);
  using CF = std::complex<float>;
  // These small integers, signed zeros, infinities and NaNs survive the narrowing, so single
  // precision meets the same ties.
  std::vector<CF> zf;
  for (const C& c : z) zf.emplace_back(float(c.real()), float(c.imag()));
  check_against_model(
      name + " single", zf, pairheap::ComplexOrder<float, E, By>(),
      [](CF a, CF b) { return complex_before(E, By, a, b); }, false);
}

TEST(Select, Complex) {
  check_complex<Extreme::smallest, ComplexBy::magnitude>("mink abs");
  check_complex<Extreme::largest, ComplexBy::magnitude>("maxk abs");
  check_complex<Extreme::smallest, ComplexBy::real_part>("mink real");
  check_complex<Extreme::largest, ComplexBy::real_part>("maxk real");
}

// Worked cases, each with the positions it must give.
TEST(Select, WorkedCases) {
  using V = pairheap::ValueOrder<double, Extreme::smallest>;
  using W = pairheap::ValueOrder<double, Extreme::largest>;
  struct Case {
    const char* name;
    std::vector<double> x;
    int64_t k;
    bool largest;
    std::vector<int64_t> want;
  };
  // In the first NaN case the numbers 1 and 3 come from positions 3 and 1, and the third place
  // falls to the earlier NaN, at 0.
  const Case cases[] = {
      {"ties by position", {2, 1, 1, 1}, 2, false, {1, 2}},
      {"-0 and +0 tie", {0.0, -0.0, 1}, 2, false, {0, 1}},
      {"NaN only when numbers run out",
       {kNaN, 3, kNaN, 1},
       3,
       false,
       {3, 1, 0}},
      {"NaN last in maxk too", {kNaN, 3, kNaN, 1}, 3, true, {1, 3, 0}},
      {"maxk ties by position", {1, 2, 2}, 2, true, {1, 2}},
      {"-Inf first, then nothing beats it",
       {-kInf, -kInf, -kInf},
       2,
       false,
       {0, 1}},
      {"k past the length", {3, 1, 2}, 5, false, {1, 2, 0}},
      {"k = 0", {3, 1}, 0, false, {}},
  };
  for (const Case& c : cases) {
    const int64_t n = static_cast<int64_t>(c.x.size());
    // Sized by the capped count, so k = 5 on three elements expects three positions. The calls
    // below also leave out the array of values.
    std::vector<int64_t> got(std::min(c.k, n));
    if (c.largest)
      pairheap::select_lanes(c.x.data(), 1, n, 1, c.k, W(), got.data());
    else
      pairheap::select_lanes(c.x.data(), 1, n, 1, c.k, V(), got.data());
    EXPECT_EQ(got, c.want) << c.name;
  }
}

}  // namespace
