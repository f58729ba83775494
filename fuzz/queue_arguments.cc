// The arguments of the queue fuzzers (queue_arguments.h).

#include "queue_arguments.h"

#include <cstdint>
#include <string>
#include <vector>

#include "array.h"
#include "fuzz_reader.h"

using standin::Class;

// Builds an array and, beside it, the class name, flags and doubles that the model expects of it.
// One byte picks the class and one the shape, and some classes reuse the shape byte to pick a
// variant. Each branch must keep the array and the model's fields in step, since the judges read
// mostly the latter; refused kinds leave doubles empty. count must be positive, as the draws are
// taken modulo it.
Argument make_argument(Reader &in, uint64_t &seed, const double *values,
                       int count) {
  const uint8_t kind = in.byte();
  const uint8_t shape = in.byte();
  // Shape 14 gives 14 % 4 = 2 rows and 14 / 4 % 4 = 3 columns; a zero in either makes an empty
  // array.
  int32_t rows = shape % 4, cols = shape / 4 % 4;
  if ((kind & 0x40) != 0) {  // the common shapes: a scalar, a column
    rows = (shape & 1) != 0 ? 1 : 1 + shape % 6;
    cols = 1;
  }
  const int32_t n = rows * cols;
  Argument a;
  a.numel = n;
  std::vector<double> v(n);
  for (double &d : v) d = values[splitmix(seed) % count];
  switch (kind % 12) {
    default:  // 0-3: double
      a.array = standin::matrix(rows, cols, v);
      a.doubles = v;
      return a;
    case 4: {
      const Class ints[] = {Class::kInt8,   Class::kUint8, Class::kInt16,
                            Class::kUint16, Class::kInt32, Class::kUint32,
                            Class::kInt64,  Class::kUint64};
      const Class c = ints[shape % 8];
      // Replaces the earlier draws with values that fit even int8 and uint8.
      for (double &d : v) d = static_cast<double>(splitmix(seed) % 9);
      a.array = standin::numeric(c, rows, cols, v);
      a.class_name = standin::class_name(c);
      a.doubles = v;
      return a;
    }
    case 5:
      a.array = standin::numeric(Class::kSingle, rows, cols, v);
      a.class_name = "single";
      for (double &d : v) d = static_cast<double>(static_cast<float>(d));
      a.doubles = v;
      return a;
    case 6:
      a.array = standin::numeric(Class::kLogical, rows, cols, v);
      a.kind = Argument::kLogical;
      a.class_name = "logical";
      // NaN compares unequal to 0, so it would count as 1.
      for (double &d : v) d = d != 0 ? 1 : 0;
      a.doubles = v;
      return a;
    case 7:
      a.array = standin::sparse_matrix(rows, cols, v);
      for (double &d : v)
        if (d == 0) d = 0.0;
      // The loop above cleared the sign of -0, which compares equal to 0.
      a.doubles = v;
      return a;
    case 8:
      a.array = standin::complex_matrix(rows, cols, v, v);
      // kind stays kNumeric, so the refusal rests on this flag alone.
      a.complex = true;
      return a;
    case 9:
      a.array = standin::char_matrix(rows, cols, std::u16string(n, u'k'));
      a.kind = Argument::kOther;
      a.class_name = "char";
      return a;
    case 10: {
      const Class opaque[] = {Class::kCell, Class::kStruct,
                              Class::kFunctionHandle};
      const Class c = opaque[shape % 3];
      a.array = standin::opaque(c, rows, cols);
      a.kind = Argument::kOther;
      a.class_name = standin::class_name(c);
      return a;
    }
    case 11: {
      // More pairs than any queue may hold, reported without data: the
      // backend must refuse before it asks for any.
      const int32_t big = static_cast<int32_t>(kLimit + 1 + (shape % 8));
      // Shape 9 gives 2^30 + 2 rows; the largest, 2^30 + 8, still fits int32_t.
      a.array = standin::size_only(big, 1);
      a.numel = big;
      return a;
    }
  }
}
