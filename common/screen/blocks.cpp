// Pixel blocks: capture, put back with a put action, the inverse highlight.
#include <algorithm>

#include "screen.h"

namespace vlab {

namespace {
using Wide = long long;
}  // namespace

// The corners may come in either order and both are included. Pixels of the block that lie off the
// screen stay 0.
PixelBlock capture_block(const Screen& s, int x1, int y1, int x2, int y2) {
    // Keep at most one screen beyond each edge: anything further out was
    // never on the screen. A corner further out is remembered as an offset.
    auto span = [](int a, int b, int size, int& first, int& last, int& offset) {
        const int low = std::min(a, b), high = std::max(a, b);
        first = std::max(low, -size);
        // The outer max keeps the span at least one pixel long when it lies wholly outside the
        // kept range: from -size - 5 to -size - 3, first and last both become -size and offset is
        // 5.
        last = std::max(first, std::min(high, 2 * size - 1));
        offset = static_cast<int>(static_cast<Wide>(first) - low);
    };
    PixelBlock block;
    int left, right, top, bottom;
    span(x1, x2, ScreenWidth, left, right, block.offset_x);
    span(y1, y2, ScreenHeight, top, bottom, block.offset_y);
    block.width = right - left + 1;
    block.height = bottom - top + 1;
    block.pixels.assign(static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height), 0);
    const int x_from = std::max(left, 0), x_to = std::min(right, ScreenWidth - 1);
    // A block wholly left or right of the screen must stop here, as the copy below would get a
    // reversed range; one wholly above or below simply runs no rows.
    if (x_from > x_to) return block;
    for (int y = std::max(top, 0); y <= std::min(bottom, ScreenHeight - 1); ++y)
        std::copy(s.pixels.begin() + y * ScreenWidth + x_from, s.pixels.begin() + y * ScreenWidth + x_to + 1,
                  block.pixels.begin() + (y - top) * block.width + (x_from - left));
    return block;
}

void put_block(Screen& s, int x, int y, const PixelBlock& block, PutAction action) {
    if (block.width <= 0 || block.height <= 0) return;
    const Wide width = block.width;
    // Only full rows present in pixels count, so a block with too few pixels is never read past
    // its end.
    const Wide height = std::min<Wide>(block.height, static_cast<Wide>(block.pixels.size()) / width);
    // Adding the offset back makes (x, y) stand for the corner asked for at capture, even if that
    // part was trimmed.
    const Wide left = static_cast<Wide>(x) + block.offset_x, top = static_cast<Wide>(y) + block.offset_y;
    // The part of the block that lands on the screen, in block coordinates.
    const Wide bx0 = std::max<Wide>(0, -left), bx1 = std::min<Wide>(width, ScreenWidth - left);
    const Wide by0 = std::max<Wide>(0, -top), by1 = std::min<Wide>(height, ScreenHeight - top);
    for (Wide by = by0; by < by1; ++by) {
        const std::uint8_t* in = block.pixels.data() + by * width;
        std::uint8_t* out = s.pixels.data() + (top + by) * ScreenWidth;
        for (Wide bx = bx0; bx < bx1; ++bx) {
            // The mask keeps b in 0..15, so 15 - b cannot go negative.
            const std::uint8_t b = in[bx] & 15;
            std::uint8_t& p = out[left + bx];
            switch (action) {
            case PutAction::Overwrite: p = b; break;
            case PutAction::Merge: p = static_cast<std::uint8_t>(p | b); break;
            case PutAction::Inverse: p = static_cast<std::uint8_t>(15 - b); break;
            // Putting the same block twice in the same place restores the screen.
            case PutAction::Toggle: p = static_cast<std::uint8_t>(p ^ b); break;
            }
        }
    }
}

void invert_rectangle(Screen& s, int x1, int y1, int x2, int y2) {
    // The block is anchored at its top left, hence the smaller coordinates. It is a copy, so
    // writing the screen cannot disturb what is still to be read.
    put_block(s, std::min(x1, x2), std::min(y1, y2), capture_block(s, x1, y1, x2, y2), PutAction::Inverse);
}

}  // namespace vlab
