#include "blocks.h"

#include <cmath>
#include <iterator>
#include <span>
#include <string_view>

#include "../../common/numtext/numtext.h"
#include "../../common/symbols/arrows.h"
#include "../../common/symbols/capacitor_block.h"
#include "../../common/symbols/resistor.h"

namespace vlab {

namespace {

constexpr Colour LeadColour = White;
constexpr Colour CircleColour = Yellow;
constexpr Colour LabelColour = LightGreen;
constexpr Colour ArrowColour = LightRed;
constexpr Colour ResistorColour = Yellow;

// Text anchors of the two symbols as drawn at start-up.
constexpr int SymbolRow = 6;
constexpr int NpnColumn = 12;
constexpr int PnpColumn = 23;

struct SymbolLabel {
    int row_offset;  // text cells from the anchor
    int column_offset;
    const char* text;
};

// Lead letters and voltage labels; the upper lead is the collector of an
// NPN and the emitter of a PNP.
constexpr SymbolLabel NpnLabels[] = {
    {1, 0, "c"}, {1, 2, "Vc"}, {2, -4, "b"}, {4, -5, "Vb"}, {5, 0, "e"}, {5, 2, "Ve"},
};
constexpr SymbolLabel PnpLabels[] = {
    {1, 0, "e"}, {1, 2, "Ve"}, {2, -4, "b"}, {4, -5, "Vb"}, {5, 0, "c"}, {5, 2, "Vc"},
};

// Filled current arrow drawn from the pen at (x, y) by a turtle outline;
// the seed and the captured corners are given from (x, y).
PixelBlock make_current_arrow(Screen& s, int x, int y, std::string_view outline, int seed_dx, int seed_dy, int x1,
                              int y1, int x2, int y2) {
    return make_filled_arrow(s, {x, y, outline, x + seed_dx, y + seed_dy, x + x1, y + y1, x + x2, y + y2},
                             ArrowColour);
}

void draw_resistor(Screen& s, int x0, int y0, bool vertical, int amplitude) {
    draw_zigzag(s, x0, y0, SmallResistorOutline, vertical ? Orientation::Vertical : Orientation::Horizontal,
                ResistorColour, amplitude);
}

}  // namespace

void draw_transistor_symbol(Screen& s, int row, int column, TransistorKind kind) {
    const int ax = (column - 1) * CellWidth, ay = (row - 1) * CellHeight;
    const bool npn = kind == TransistorKind::Npn;

    // Texts first: a printed cell replaces all its pixels, the line work not.
    for (const SymbolLabel& label : npn ? std::span(NpnLabels) : std::span(PnpLabels))
        print_at(s, row + label.row_offset, column + label.column_offset, label.text, LabelColour);

    const int lead_x = ax + 10, base_y = ay + 50;
    draw_line(s, ax - 44, base_y, ax, base_y, LeadColour);
    fill_box(s, ax, base_y - 9, ax + 1, base_y + 9, LeadColour);
    draw_line(s, ax + 2, base_y - 4, lead_x, base_y - 12, LeadColour);
    draw_line(s, ax + 2, base_y + 4, lead_x, base_y + 12, LeadColour);
    // Both leads run past the capture rectangles of either symbol.
    draw_line(s, lead_x, ay + 12, lead_x, base_y - 12, LeadColour);
    draw_line(s, lead_x, base_y + 12, lead_x, ay + 86, LeadColour);
    draw_circle(s, ax + 5, base_y, 18, CircleColour);

    // Emitter arrow: out along the lower lead (NPN), in along the upper (PNP).
    if (npn)
        fill_arrowhead(s, lead_x - 2, base_y + 10, 1, 1, 4, LeadColour);
    else
        fill_arrowhead(s, ax + 4, base_y - 6, -1, 1, 4, LeadColour);

    // Voltage notations: Vb up to the base lead, the others at their leads.
    draw_open_arrow(s, ax - 22, ay + 68, ax - 22, base_y + 3, LabelColour);
    draw_open_arrow(s, ax + 30, ay + 30, lead_x + 3, ay + 30, LabelColour);
    draw_open_arrow(s, ax + 30, ay + 68, lead_x + 3, ay + 68, LabelColour);
}

TransistorBlocks build_transistor_blocks(Screen& s) {
    TransistorBlocks blocks;
    draw_transistor_symbol(s, SymbolRow, NpnColumn, TransistorKind::Npn);
    draw_transistor_symbol(s, SymbolRow, PnpColumn, TransistorKind::Pnp);
    // Equal rectangles, 88 pixels apart; the PNP one sits 2 pixels lower so
    // that its base lead is at y 36 of the block.
    blocks.NpnSymbolBlock = capture_block(s, 44, 82, 124, 154);
    blocks.PnpSymbolBlock = capture_block(s, 132, 84, 212, 156);

    draw_resistor(s, 300, 104, false, 4);
    blocks.HorizontalResistorBlock = capture_block(s, 300, 100, 328, 108);
    draw_resistor(s, 361, 100, true, 5);
    blocks.VerticalResistorBlock = capture_block(s, 350, 100, 372, 128);

    blocks.ArrowUpBlock = make_current_arrow(s, 420, 200, ArrowUpOutline, 0, 4, -8, 0, 8, 8);
    blocks.ArrowRightBlock = make_current_arrow(s, 450, 200, ArrowRightOutline, 3, 8, 0, 0, 8, 16);
    blocks.ArrowDownBlock = make_current_arrow(s, 490, 220, ArrowDownOutline, 0, -4, -8, -8, 8, 0);
    blocks.ArrowLeftBlock = make_current_arrow(s, 530, 200, ArrowLeftOutline, -3, 8, -8, 0, 0, 16);
    draw_capacitor(s, 400, 127, Orientation::Horizontal, LeadColour);
    blocks.CapacitorBlock = capture_block(s, 400, 120, 400 + CapacitorLength - 1, 120 + CapacitorWidth - 1);
    return blocks;
}

}  // namespace vlab
