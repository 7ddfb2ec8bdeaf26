/*
 * Holds the one glyph table; the extern in font.h gives this const external linkage.
 */
#include "font.h"

namespace vlab {

const std::uint8_t Font8x14[256][14] = {
#include "font_cp437.inc"
};

}  // namespace vlab
