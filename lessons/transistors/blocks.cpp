#include "blocks.h"

#include <cmath>
#include <iterator>
#include <span>

#include "../../common/numtext/numtext.h"

namespace vlab {

namespace {

constexpr int LeadColour = 15;
constexpr int CircleColour = 14;
constexpr int LabelColour = 10;
constexpr int ArrowColour = 12;
constexpr int ResistorColour = 14;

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

// A solid arrowhead on a diagonal lead: the tip at (x, y) points towards
// (x + dx, y + dy) (dx, dy each +1 or -1); its two barbs run back along the
// rows and columns, 45 degrees either side of the lead.
void fill_arrowhead(Screen& s, int x, int y, int dx, int dy, int size, int colour) {
    for (int i = 0; i <= size; ++i) draw_line(s, x - dx * i, y, x, y - dy * i, colour);
}

// A voltage-notation arrow: a shaft from `tail` to `head` with an open head.
void draw_voltage_arrow(Screen& s, int tail_x, int tail_y, int head_x, int head_y) {
    draw_line(s, tail_x, tail_y, head_x, head_y, LabelColour);
    if (tail_y == head_y) {
        const int back = head_x < tail_x ? head_x + 3 : head_x - 3;
        draw_line(s, head_x, head_y, back, head_y - 3, LabelColour);
        draw_line(s, head_x, head_y, back, head_y + 3, LabelColour);
    } else {
        const int back = head_y < tail_y ? head_y + 3 : head_y - 3;
        draw_line(s, head_x, head_y, head_x - 3, back, LabelColour);
        draw_line(s, head_x, head_y, head_x + 3, back, LabelColour);
    }
}

// Filled current arrow drawn from the pen at (x, y) by a turtle outline.
PixelBlock make_current_arrow(Screen& s, int x, int y, const char* outline, int seed_dx, int seed_dy, int x1,
                              int y1, int x2, int y2) {
    set_pixel(s, x, y, ArrowColour);
    turtle_draw(s, outline);
    flood_fill(s, x + seed_dx, y + seed_dy, ArrowColour, ArrowColour);
    return capture_block(s, x + x1, y + y1, x + x2, y + y2);
}

struct ZigzagPoint {
    int along;  // pixels along the resistor
    int across; // pixels across it
};

// Leads to both edges and six zigzag strokes between them.
constexpr ZigzagPoint ResistorOutline[] = {
    {0, 0}, {4, 0}, {6, 1}, {10, -1}, {14, 1}, {18, -1}, {22, 1}, {24, 0}, {28, 0},
};

void draw_resistor(Screen& s, int x0, int y0, bool vertical, int amplitude) {
    for (std::size_t i = 1; i < std::size(ResistorOutline); ++i) {
        const ZigzagPoint a = ResistorOutline[i - 1], b = ResistorOutline[i];
        if (vertical)
            draw_line(s, x0 + a.across * amplitude, y0 + a.along, x0 + b.across * amplitude, y0 + b.along,
                      ResistorColour);
        else
            draw_line(s, x0 + a.along, y0 + a.across * amplitude, x0 + b.along, y0 + b.across * amplitude,
                      ResistorColour);
    }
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
    draw_voltage_arrow(s, ax - 22, ay + 68, ax - 22, base_y + 3);
    draw_voltage_arrow(s, ax + 30, ay + 30, lead_x + 3, ay + 30);
    draw_voltage_arrow(s, ax + 30, ay + 68, lead_x + 3, ay + 68);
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

    blocks.ArrowUpBlock = make_current_arrow(s, 420, 200, "f8 l16 e8", 0, 4, -8, 0, 8, 8);
    blocks.ArrowRightBlock = make_current_arrow(s, 450, 200, "f8 g8 u16", 3, 8, 0, 0, 8, 16);
    blocks.ArrowDownBlock = make_current_arrow(s, 490, 220, "e8 l16 f8", 0, -4, -8, -8, 8, 0);
    blocks.ArrowLeftBlock = make_current_arrow(s, 530, 200, "g8 f8 u16", -3, 8, -8, 0, 0, 16);
    return blocks;
}

}  // namespace vlab
