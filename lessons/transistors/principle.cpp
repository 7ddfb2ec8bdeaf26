#include "principle.h"

#include <string>

#include "../../common/frame/frame.h"
#include "../../common/numtext/numtext.h"

namespace vlab {

namespace {

// Base current in mA, gain, and the base-current change of the next pass.
struct PrincipleState {
    float ib = 1;
    float hfe = 100;
    float step = 0;
};

struct PrincipleCurrents {
    float ib;
    float ic;
    float ie;
};

constexpr int Inline = 0;  // row of a piece that follows the previous one

struct TextPiece {
    int row;
    int column;
    Colour colour;
    const char* text;
};

constexpr TextPiece PrincipleTexts[] = {
    {2, 26, LightCyan, "TRANSISTORS - BASIC PRINCIPLES"},
    {2, 70, LightCyan, "MENU "},
    {Inline, 0, Yellow, "<M>"},
    {24, 4, LightGreen, "CONTROLS:  "},
    {Inline, 0, LightCyan, "BASE CURRENT:"},
    {Inline, 0, Yellow, " * / + -   "},
    {Inline, 0, LightCyan, " hfe: "},
    {Inline, 0, Yellow, "up/dn arrows   "},
    {Inline, 0, LightCyan, " hfe SET FOR "},
    {Inline, 0, Yellow, "100"},
    {3, 4, LightGreen, "A transistor's gain factor"},
    {Inline, 0, Yellow, " (hfe) "},
    {Inline, 0, LightGreen, "is the ratio of the current flowing into"},
    {4, 4, Yellow, "(NPN type)"},
    {Inline, 0, LightGreen, " or out of "},
    {Inline, 0, Yellow, "(PNP type)"},
    {Inline, 0, LightGreen, " its base "},
    {Inline, 0, Yellow, "(b)"},
    {Inline, 0, LightGreen, " and that flowing between its"},
    {5, 4, LightGreen, "collector "},
    {Inline, 0, Yellow, "(c)"},
    {Inline, 0, LightGreen, " and emitter "},
    {Inline, 0, Yellow, "(e)"},
    {Inline, 0, LightGreen, ", e.g.: an hfe of 100 means that a base"},
    {6, 4, LightGreen, "current of 1mA will cause a collector-emitter current of 100mA. Transistor"},
    {7, 4, LightGreen, "gain and power handling are fixed during manufacture and vary between"},
    {8, 4, LightGreen, "types. Note the different current flow directions for NPN and PNP."},
    {9, 4, LightGreen, "Arrows "},
    {Inline, 0, Yellow, "Vc, Vb, Ve"},
    {Inline, 0, LightGreen, " are voltage notations. Red arrows are current direction."},
    {19, 4, LightGreen, "For transistors manufactured from"},
    {Inline, 0, Yellow, " silicon:"},
    {20, 4, LightGreen, "Collector-emitter current will only flow if the voltage on the base is"},
    {21, 4, Yellow, "(NPN type):"},
    {Inline, 0, LightGreen, " about 0.6V"},
    {Inline, 0, Yellow, " above"},
    {Inline, 0, LightGreen, " the emitter voltage"},
    {22, 4, Yellow, "(PNP type):"},
    {Inline, 0, LightGreen, " about 0.6V"},
    {Inline, 0, Yellow, " below"},
    {Inline, 0, LightGreen, " the emitter voltage"},
    // NPN panel: current through c to e, through b to e, total ce + be.
    {10, 30, Yellow, "NPN TYPE"},
    {11, 5, LightCyan, "Current through   to  "},
    {14, 5, LightCyan, "Current through   to  "},
    {17, 5, LightCyan, "Total current     +  "},
    {12, 5, Yellow, "(Ic)"},
    {15, 5, Yellow, "(Ib)"},
    {18, 5, Yellow, "(Ie)"},
    {12, 25, LightCyan, "mA"},
    {15, 25, LightCyan, "mA"},
    {18, 25, LightCyan, "mA"},
    {11, 21, Yellow, "c"},
    {11, 26, Yellow, "e"},
    {14, 21, Yellow, "b"},
    {14, 26, Yellow, "e"},
    {17, 20, Yellow, "ce"},
    {17, 25, Yellow, "be"},
    // PNP panel: total ec + eb, current through e to b, through e to c.
    {10, 68, Yellow, "PNP TYPE"},
    {11, 43, LightCyan, "Total current     +  "},
    {14, 43, LightCyan, "Current through   to  "},
    {17, 43, LightCyan, "Current through   to  "},
    {12, 43, Yellow, "(Ie)"},
    {15, 43, Yellow, "(Ib)"},
    {18, 43, Yellow, "(Ic)"},
    {12, 63, LightCyan, "mA"},
    {15, 63, LightCyan, "mA"},
    {18, 63, LightCyan, "mA"},
    {11, 58, Yellow, "ec"},
    {11, 63, Yellow, "eb"},
    {14, 59, Yellow, "e"},
    {14, 64, Yellow, "b"},
    {17, 59, Yellow, "e"},
    {17, 64, Yellow, "c"},
};

struct Segment {
    int x1, y1, x2, y2;
};

constexpr Colour FrameColour = White;

// Read-out boxes of both panels and the wires from them to the symbols.
constexpr Segment PanelBoxes[] = {
    {24, 140, 216, 168}, {24, 182, 216, 210}, {24, 224, 216, 252},
    {328, 140, 520, 168}, {328, 182, 520, 210}, {328, 224, 520, 252},
};
constexpr Segment PanelWires[] = {
    {216, 154, 292, 154}, {292, 154, 292, 168}, {216, 196, 237, 196},
    {216, 238, 292, 238}, {292, 238, 292, 224},
    // The PNP emitter wire turns down into the emitter lead, as the NPN
    // collector wire does.
    {520, 154, 596, 154}, {596, 154, 596, 168}, {520, 196, 541, 196},
    {520, 238, 596, 238}, {596, 238, 596, 224},
};

constexpr Colour ReadoutColour = Yellow;
constexpr int ReadoutWidth = 8;
constexpr int NpnReadoutColumn = 16;
constexpr int PnpReadoutColumn = 54;
constexpr float LowestHfe = 10;
constexpr float HighestHfe = 1000;

void print_text_pieces(Screen& s) {
    for (const TextPiece& piece : PrincipleTexts) {
        if (piece.row == Inline) {
            set_colour(s, piece.colour);
            print_inline(s, piece.text);
        } else {
            print_at(s, piece.row, piece.column, piece.text, piece.colour);
        }
    }
}

void draw_panels(Screen& s, const TransistorBlocks& blocks) {
    put_block(s, 238, 158, blocks.NpnSymbolBlock, PutAction::Overwrite);
    put_block(s, 542, 160, blocks.PnpSymbolBlock, PutAction::Overwrite);
    for (const Segment& box : PanelBoxes) draw_box(s, box.x1, box.y1, box.x2, box.y2, FrameColour);
    for (const Segment& wire : PanelWires) draw_line(s, wire.x1, wire.y1, wire.x2, wire.y2, FrameColour);
    // Conventional current: into the NPN's collector and base, out of its
    // emitter; into the PNP's emitter, out of its base and collector.
    put_block(s, 229, 146, blocks.ArrowRightBlock, PutAction::Overwrite);
    put_block(s, 229, 188, blocks.ArrowRightBlock, PutAction::Overwrite);
    put_block(s, 229, 230, blocks.ArrowLeftBlock, PutAction::Overwrite);
    put_block(s, 533, 146, blocks.ArrowRightBlock, PutAction::Overwrite);
    put_block(s, 533, 188, blocks.ArrowLeftBlock, PutAction::Overwrite);
    put_block(s, 533, 230, blocks.ArrowLeftBlock, PutAction::Overwrite);
}

void print_readout(Screen& s, int row, int column, float value) {
    print_at(s, row, column, fit_right(number_text_within(value, ReadoutWidth), ReadoutWidth), ReadoutColour);
}

void print_currents(Screen& s, const PrincipleCurrents& c) {
    print_readout(s, 12, NpnReadoutColumn, c.ic);
    print_readout(s, 15, NpnReadoutColumn, c.ib);
    print_readout(s, 18, NpnReadoutColumn, c.ie);
    print_readout(s, 12, PnpReadoutColumn, c.ie);
    print_readout(s, 15, PnpReadoutColumn, c.ib);
    print_readout(s, 18, PnpReadoutColumn, c.ic);
}

// Over the "100" of the controls line.
void print_hfe_setting(Screen& s, float hfe) { print_at(s, 24, 72, number_text(hfe) + " " + "  ", ReadoutColour); }

float clamp_hfe(float hfe) { return hfe < LowestHfe ? LowestHfe : hfe > HighestHfe ? HighestHfe : hfe; }

// One pass: the pending step is added to ib (held at 0 or above) and used
// up, so every value key changes ib exactly once; then Ic = ib x hfe and
// Ie = ib + Ic.
PrincipleCurrents apply_principle_pass(PrincipleState& state) {
    state.ib += state.step;
    state.step = 0;
    if (state.ib < 0) state.ib = 0;
    const float ic = state.ib * state.hfe;
    return {state.ib, ic, state.ib + ic};
}

}  // namespace

void run_transistor_principle(Screen& s, const TransistorBlocks& blocks) {
    clear_work_area(s);
    print_text_pieces(s);
    draw_panels(s, blocks);

    PrincipleState state;
    for (;;) {
        print_currents(s, apply_principle_pass(state));
        for (;;) {
            const KeyPress key = poll_key(s);
            if (key.upper() == 'M') return;
            if (key.character() == '+') state.step = 1;
            else if (key.character() == '-') state.step = -1;
            else if (key.character() == '*') state.step = 10;
            else if (key.character() == '/') state.step = -10;
            else if (key == KeyUp || key == KeyDown) {
                state.hfe = clamp_hfe(state.hfe + (key == KeyUp ? 10.0f : -10.0f));
                print_hfe_setting(s, state.hfe);
            } else {
                continue;  // no key, or one this screen does not use
            }
            break;  // a new pass
        }
    }
}

}  // namespace vlab
