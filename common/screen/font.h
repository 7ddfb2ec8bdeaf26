// The 8 x 14 code page 437 font: 14 row bytes per character, bit 7 leftmost.
#pragma once

#include <cstdint>

namespace vlab {

extern const std::uint8_t Font8x14[256][14];

}  // namespace vlab
