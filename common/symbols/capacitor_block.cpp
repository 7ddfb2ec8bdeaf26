#include "capacitor_block.h"

namespace vlab {

namespace {
constexpr int LeadLength = 4;
constexpr int PlateGap = 4;  // from one plate to the other
constexpr int HalfPlate = CapacitorWidth / 2;
}  // namespace

void draw_capacitor(Screen& s, int x, int y, Orientation orientation, Colour colour) {
    const int first_plate = LeadLength, second_plate = LeadLength + PlateGap, end = CapacitorLength - 1;
    // Points along and across the lead turned into screen points.
    const auto line = [&](int along1, int across1, int along2, int across2) {
        if (orientation == Orientation::Horizontal)
            draw_line(s, x + along1, y + across1, x + along2, y + across2, colour);
        else
            draw_line(s, x + across1, y + along1, x + across2, y + along2, colour);
    };
    line(0, 0, first_plate, 0);
    line(first_plate, -HalfPlate, first_plate, HalfPlate);
    line(second_plate, -HalfPlate, second_plate, HalfPlate);
    line(second_plate, 0, end, 0);
}

}  // namespace vlab
