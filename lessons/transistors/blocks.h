// The picture blocks of VLABD001, drawn and captured once at start-up and
// put by the topics: the two transistor symbols, the two resistor symbols,
// the four current arrows and the capacitor.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

// Block geometry that the circuit drawings rely on (offsets inside a block).
//  - Transistor symbols, 81 x 73: base lead along the left edge at y 38
//    (NPN) or y 36 (PNP); the upper and lower leads run along x 54 from the
//    top edge to the bottom edge.
//  - HorizontalResistorBlock 29 x 9, leads at y 4; VerticalResistorBlock
//    23 x 29, leads at x 11; both leads reach the block's edges.
//  - Arrows: ArrowRightBlock and ArrowLeftBlock 9 x 17, centred on y 8;
//    ArrowUpBlock and ArrowDownBlock 17 x 9, centred on x 8.
//  - CapacitorBlock 13 x 15, lead along y 7 from edge to edge.
struct TransistorBlocks {
    PixelBlock NpnSymbolBlock;
    PixelBlock PnpSymbolBlock;
    PixelBlock HorizontalResistorBlock;
    PixelBlock VerticalResistorBlock;
    PixelBlock ArrowUpBlock;
    PixelBlock ArrowRightBlock;
    PixelBlock ArrowDownBlock;
    PixelBlock ArrowLeftBlock;
    PixelBlock CapacitorBlock;
};

enum class TransistorKind { Npn, Pnp };

// Draws a transistor symbol with its text anchor at (row, column): labels
// in colour 10, device and leads in 15, the circle in 14.
void draw_transistor_symbol(Screen& s, int row, int column, TransistorKind kind);

// Draws every block in the work area and captures it; the work area is left
// drawn on (start-up clears it next).
TransistorBlocks build_transistor_blocks(Screen& s);

}  // namespace vlab
