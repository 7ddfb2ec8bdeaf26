// The picture blocks VLABD001 builds at start-up: the symbols fit their
// rectangles and offer their leads where the circuit drawings join them.
#include <gtest/gtest.h>

#include "common/symbols/capacitor_block.h"
#include "lessons/transistors/blocks.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// Draws the transistor symbols, resistors, arrows and capacitor on a fresh Screen and checks them
// pixel by pixel. The first test searches the whole screen around each symbol; the later ones
// mostly read the captured blocks through block_pixel. That helper takes pixels as stored row by
// row (y * width + x) and has no range check, so the tests assert a block's size before reading
// from it. Block pixels are compared as colour numbers, screen pixels as Colour values. The last
// test lays blocks out on one sheet and compares it with a golden image.
int block_pixel(const PixelBlock& b, int x, int y) {
    return b.pixels[static_cast<std::size_t>(y * b.width + x)];
}

TEST(TransistorBlocks, SymbolsFitTheirRectanglesLeavingOnlyTheirLeadsOutside) {
    struct Case {
        TransistorKind kind;
        int column;
        int x1, y1, x2, y2;  // capture rectangle
    };
    // Both rectangles measure 81 by 73 pixels with their edges counted (124 - 44 + 1, 154 - 82 +
    // 1). The next test expects this same size of the captured blocks, so the two must change
    // together.
    for (const Case& c : {Case{TransistorKind::Npn, 12, 44, 82, 124, 154}, Case{TransistorKind::Pnp, 23, 132, 84, 212, 156}}) {
        Screen s;
        draw_transistor_symbol(s, 6, c.column, c.kind);
        // Column 54 counted from the rectangle's left edge: x 98 for NPN, 186 for PNP. The next
        // test reads the upper and lower leads in the same column of the block.
        const int lead_x = c.x1 + 54;
        int inside = 0;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x) {
                const Colour p = *pixel_at(s, x, y);
                if (p == Black) continue;
                if (x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2) {
                    ++inside;
                    continue;
                }
                // Only the upper and lower leads may run on past the edges.
                EXPECT_TRUE(x == lead_x && p == White) << "pixel " << x << "," << y << " in " << colour_name(p);
            }
        // The loop judges lit pixels only, so without this minimum a symbol that drew nothing
        // would pass.
        EXPECT_GT(inside, 300);
    }
}

TEST(TransistorBlocks, LeadsReachTheEdgesWhereTheCircuitsJoinThem) {
    Screen s;
    const TransistorBlocks blocks = build_transistor_blocks(s);
    struct Case {
        const PixelBlock* block;
        int width, height;
        int base_y;
    };
    for (const Case& c : {Case{&blocks.NpnSymbolBlock, 81, 73, 38}, Case{&blocks.PnpSymbolBlock, 81, 73, 36}}) {
        ASSERT_EQ(c.block->width, c.width);
        ASSERT_EQ(c.block->height, c.height);
        for (int x = 0; x < 30; ++x) EXPECT_EQ(block_pixel(*c.block, x, c.base_y), 15) << "base lead at " << x;
        // The three outermost rows at either end of the 73, where a wire drawn up to the block has
        // to meet the lead.
        for (int y : {0, 1, 2, 70, 71, 72}) EXPECT_EQ(block_pixel(*c.block, 54, y), 15) << "lead at y " << y;
        // The circle, radius 18 in yellow, around the device.
        EXPECT_EQ(block_pixel(*c.block, 49 - 18, c.base_y), 14);
        EXPECT_EQ(block_pixel(*c.block, 49 + 18, c.base_y), 14);
    }
    ASSERT_EQ(blocks.HorizontalResistorBlock.width, 29);
    ASSERT_EQ(blocks.HorizontalResistorBlock.height, 9);
    ASSERT_EQ(blocks.VerticalResistorBlock.width, 23);
    ASSERT_EQ(blocks.VerticalResistorBlock.height, 29);
    // Both resistors are 29 pixels long. Rows 0, 1, 27 and 28 are the two outermost pixels of each
    // end, read along the middle of the block's width: 4 of 0..8 and 11 of 0..22.
    for (int end : {0, 1, 27, 28}) {
        EXPECT_EQ(block_pixel(blocks.HorizontalResistorBlock, end, 4), 14);
        EXPECT_EQ(block_pixel(blocks.VerticalResistorBlock, 11, end), 14);
    }
}

TEST(TransistorBlocks, CurrentArrowsAreFilledRedTrianglesPointingTheirWay) {
    Screen s;
    const TransistorBlocks blocks = build_transistor_blocks(s);
    struct Case {
        const PixelBlock* block;
        int width, height;
        int apex_x, apex_y;
    };
    const Case cases[] = {
        {&blocks.ArrowUpBlock, 17, 9, 8, 0},
        {&blocks.ArrowDownBlock, 17, 9, 8, 8},
        {&blocks.ArrowRightBlock, 9, 17, 8, 8},
        {&blocks.ArrowLeftBlock, 9, 17, 0, 8},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.block->width, c.width);
        ASSERT_EQ(c.block->height, c.height);
        EXPECT_EQ(block_pixel(*c.block, c.apex_x, c.apex_y), 12);
        // A triangle of base 16 and height 8 drawn on the pixel grid covers
        // 9 + 2 x (1 + 2 + ... + 8) = 81 pixels, every one red.
        int red = 0, other = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int p = block_pixel(*c.block, x, y);
                red += p == 12 ? 1 : 0;
                // Black is allowed around the triangle and any third colour counts as a fault. A
                // 17 by 9 block has 153 pixels, so 81 red ones leave 72 black.
                other += p != 12 && p != 0 ? 1 : 0;
            }
        EXPECT_EQ(red, 81);
        EXPECT_EQ(other, 0);
    }
}

TEST(TransistorBlocks, CapacitorBreaksItsLeadBetweenTwoPlates) {
    Screen s;
    // If the call returns a temporary, binding the const reference directly to its member keeps
    // the whole object alive until the test ends.
    const PixelBlock& c = build_transistor_blocks(s).CapacitorBlock;
    ASSERT_EQ(c.width, CapacitorLength);
    ASSERT_EQ(c.height, CapacitorWidth);
    // Leads from both edges along y 7; plates at x 4 and 8 across the whole
    // block; nothing between the plates, so a line under the block is cut.
    for (int x : {0, 1, 2, 3, 9, 10, 11, 12}) EXPECT_EQ(block_pixel(c, x, 7), 15) << "lead at x " << x;
    for (int y = 0; y < CapacitorWidth; ++y) {
        EXPECT_EQ(block_pixel(c, 4, y), 15) << "first plate at y " << y;
        EXPECT_EQ(block_pixel(c, 8, y), 15) << "second plate at y " << y;
        for (int x : {5, 6, 7}) EXPECT_EQ(block_pixel(c, x, y), 0) << x << "," << y;
    }
    // Drawn down a column the same shape stands on end.
    Screen v;
    // The point given is the start of the lead, not a corner: the lead runs down x 100 from y 50
    // to 62, the plates lie at 50 + 4 and 50 + 8, and each reaches 7 pixels to either side, x 93
    // to 107.
    draw_capacitor(v, 100, 50, Orientation::Vertical, LightMagenta);
    for (int y : {50, 53, 59, 62}) EXPECT_EQ(pixel_at(v, 100, y), LightMagenta) << "lead at y " << y;
    for (int x = 93; x <= 107; ++x) {
        EXPECT_EQ(pixel_at(v, x, 54), LightMagenta);
        EXPECT_EQ(pixel_at(v, x, 58), LightMagenta);
        EXPECT_EQ(pixel_at(v, x, 56), Black) << "between the plates at x " << x;
    }
}

TEST(TransistorBlocks, AllBlocksLaidOut) {
    Screen s;
    const TransistorBlocks blocks = build_transistor_blocks(s);
    Screen sheet;
    sheet.background = Blue;
    // Positions are part of the golden image, so moving a block means a new image. The resistors
    // and arrows are all centred on y 64, for example 60 + 4 and 50 + 14.
    put_block(sheet, 40, 40, blocks.NpnSymbolBlock, PutAction::Overwrite);
    put_block(sheet, 160, 40, blocks.PnpSymbolBlock, PutAction::Overwrite);
    put_block(sheet, 280, 60, blocks.HorizontalResistorBlock, PutAction::Overwrite);
    put_block(sheet, 340, 50, blocks.VerticalResistorBlock, PutAction::Overwrite);
    put_block(sheet, 400, 60, blocks.ArrowUpBlock, PutAction::Overwrite);
    put_block(sheet, 440, 56, blocks.ArrowRightBlock, PutAction::Overwrite);
    put_block(sheet, 470, 60, blocks.ArrowDownBlock, PutAction::Overwrite);
    put_block(sheet, 510, 56, blocks.ArrowLeftBlock, PutAction::Overwrite);
    EXPECT_GOLDEN(sheet, "transistors/blocks");
}

}  // namespace
}  // namespace vlab::test
