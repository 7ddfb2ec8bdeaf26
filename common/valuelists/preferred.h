// The preferred-value series, in tenths of their first decade: the one
// source of the value-list generator and of the lessons' own tables.
#pragma once

namespace vlab {

// E24: 1.0, 1.1, 1.2, ... 9.1, 24 values a decade (resistors).
inline constexpr int E24Tenths[24] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                      33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
// E6: 1.0, 1.5, 2.2, 3.3, 4.7, 6.8, 6 values a decade (capacitors).
inline constexpr int E6Tenths[6] = {10, 15, 22, 33, 47, 68};

}  // namespace vlab
