// Current and electron flow round the circuit loop of the Ohm's-law screen
// (wires at x 243 and 387, y 56 and 154). Every step puts its block with
// Toggle twice, so the screen is left exactly as it was.
#include "../../common/screen/screen.h"
#include "../../common/symbols/arrows.h"
#include "ohms_lesson.h"

namespace vlab {

namespace {

constexpr int MessageRow = 3;
constexpr int MessageColumn = 28;
constexpr Colour MessageColour = Yellow;
constexpr float StepPause = 0.01f;  // in practice one tick of the clock

// The arrow heads, drawn where the loop's wires will be, then captured.
constexpr FilledArrow UpArrow{243, 65, ArrowUpOutline, 244, 70, 235, 65, 251, 74};
constexpr FilledArrow RightArrow{311, 48, ArrowRightOutline, 312, 50, 310, 48, 319, 64};
constexpr FilledArrow DownArrow{387, 76, ArrowDownOutline, 388, 74, 379, 67, 395, 75};
constexpr FilledArrow LeftArrow{319, 146, ArrowLeftOutline, 316, 156, 312, 146, 320, 162};

PixelBlock make_arrow_block(Screen& s, const FilledArrow& arrow) { return make_filled_arrow(s, arrow, Yellow); }

// A position of an animation and the run of steps that moves it.
struct FlowPosition {
    int x = 0;
    int y = 0;
};

void flow_steps(Screen& s, FlowPosition& at, const PixelBlock& block, int count, int dx, int dy) {
    for (int step = 0; step < count; ++step) {
        put_block(s, at.x, at.y, block, PutAction::Toggle);
        pause_seconds(s, StepPause);
        put_block(s, at.x, at.y, block, PutAction::Toggle);
        at.x += dx;
        at.y += dy;
    }
}

void show_flow_message(Screen& s, const char* text) {
    print_at(s, MessageRow, MessageColumn, text, MessageColour);
    set_colour(s, White);
}

}  // namespace

FlowBlocks make_flow_blocks(Screen& s) {
    FlowBlocks blocks;
    blocks.UpArrowBlock = make_arrow_block(s, UpArrow);
    blocks.RightArrowBlock = make_arrow_block(s, RightArrow);
    blocks.DownArrowBlock = make_arrow_block(s, DownArrow);
    blocks.LeftArrowBlock = make_arrow_block(s, LeftArrow);
    draw_circle(s, 277, 127, 5, LightRed);
    flood_fill(s, 277, 127, LightRed, LightRed);
    blocks.ElectronBlock = capture_block(s, 272, 122, 283, 133);
    put_block(s, 272, 122, blocks.ElectronBlock, PutAction::Toggle);
    return blocks;
}

void run_current_flow(Screen& s, const OhmsTables& tables) {
    const FlowBlocks& b = tables.blocks;
    show_flow_message(s, "CURRENT FLOWS FROM +VE TO -VE");
    FlowPosition at{235, 76};
    flow_steps(s, at, b.UpArrowBlock, 10, 0, -2);  // up from the + plate
    at.x += 8, at.y -= 8;
    flow_steps(s, at, b.RightArrowBlock, 68, 2, 0);  // along the top wire
    at.y += 8;
    flow_steps(s, at, b.DownArrowBlock, 46, 0, 2);  // down through the resistor
    at.y -= 2;
    flow_steps(s, at, b.LeftArrowBlock, 68, -2, 0);  // back along the bottom wire
    at.x -= 8;
    flow_steps(s, at, b.UpArrowBlock, 15, 0, -2);  // up to the - plate
    print_at(s, MessageRow, MessageColumn, tables.blanks.substr(0, 29));
}

void run_electron_flow(Screen& s, const OhmsTables& tables) {
    const PixelBlock& dot = tables.blocks.ElectronBlock;
    show_flow_message(s, "ELECTRONS FLOW FROM -VE TO +VE");
    // The dot's centre lies 5 pixels right and down from its position, so
    // it starts on the battery's negative plate.
    FlowPosition at{238, 121};
    flow_steps(s, at, dot, 14, 0, 2);
    flow_steps(s, at, dot, 72, 2, 0);
    flow_steps(s, at, dot, 49, 0, -2);
    flow_steps(s, at, dot, 72, -2, 0);
    flow_steps(s, at, dot, 16, 0, 2);
    print_at(s, MessageRow, MessageColumn, tables.blanks.substr(0, 30));
}

}  // namespace vlab
