// The numbers of a formatted line: each run of "#" is a field as wide as the run, filled
// with the next value rounded to a whole number (halves away from zero) and right-aligned,
// or "%" and all the digits when they do not fit; a value that is not finite shows as 0.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace runtime {

// Writes the line into out (at most `capacity` bytes, the rest dropped) and returns its
// length. The line ends at a field with no value left; it never allocates.
size_t formatNumberLine(std::string_view format, std::initializer_list<double> values, char* out,
                        size_t capacity);

}  // namespace runtime
