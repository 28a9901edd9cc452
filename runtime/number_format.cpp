// Filling a format's "#" fields with whole numbers.
#include "runtime/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace runtime {

size_t formatNumberLine(std::string_view format, std::initializer_list<double> values, char* out,
                        size_t capacity) {
  size_t length = 0;
  auto put = [&](char c) {
    if (length < capacity) out[length++] = c;
  };
  const double* value = values.begin();
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '#') {
      put(format[i++]);
      continue;
    }
    size_t width = 0;
    while (i < format.size() && format[i] == '#') ++width, ++i;
    if (value == values.end()) break;  // no value left for this field: the line ends here
    double v = *value++;
    if (!std::isfinite(v)) v = 0.0;
    const double whole = std::round(v);  // halves away from zero
    char digits[400];
    // Whole numbers of a modest size, as every count is, need no floating-point printing:
    // their digits are the same.
    int n = 0;
    if (std::fabs(whole) < 1e15) {
      n = static_cast<int>(
          std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(whole)).ptr - digits);
    } else {
      n = std::snprintf(digits, sizeof digits, "%.0f", whole);
    }
    const size_t count = n > 0 ? std::min(static_cast<size_t>(n), sizeof digits - 1) : 0;
    if (count > width) {
      put('%');
    } else {
      for (size_t pad = count; pad < width; ++pad) put(' ');
    }
    for (size_t d = 0; d < count; ++d) put(digits[d]);
  }
  return length;
}

}  // namespace runtime
