#pragma once
// Shared by the table files only.

#include <cstddef>

namespace tables_detail {

// Index i brought into lo..hi: below (or NaN) gives lo, above gives hi, a fraction is cut.
size_t nearest(double i, size_t lo, size_t hi);

}  // namespace tables_detail
