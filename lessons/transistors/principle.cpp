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
    int colour;
    const char* text;
};

constexpr TextPiece PrincipleTexts[] = {
    {2, 26, 11, "TRANSISTORS - BASIC PRINCIPLES"},
    {2, 70, 11, "MENU "},
    {Inline, 0, 14, "<M>"},
    {24, 4, 10, "CONTROLS:  "},
    {Inline, 0, 11, "BASE CURRENT:"},
    {Inline, 0, 14, " * / + -   "},
    {Inline, 0, 11, " hfe: "},
    {Inline, 0, 14, "up/dn arrows   "},
    {Inline, 0, 11, " hfe SET FOR "},
    {Inline, 0, 14, "100"},
    {3, 4, 10, "A transistor's gain factor"},
    {Inline, 0, 14, " (hfe) "},
    {Inline, 0, 10, "is the ratio of the current flowing into"},
    {4, 4, 14, "(NPN type)"},
    {Inline, 0, 10, " or out of "},
    {Inline, 0, 14, "(PNP type)"},
    {Inline, 0, 10, " its base "},
    {Inline, 0, 14, "(b)"},
    {Inline, 0, 10, " and that flowing between its"},
    {5, 4, 10, "collector "},
    {Inline, 0, 14, "(c)"},
    {Inline, 0, 10, " and emitter "},
    {Inline, 0, 14, "(e)"},
    {Inline, 0, 10, ", e.g.: an hfe of 100 means that a base"},
    {6, 4, 10, "current of 1mA will cause a collector-emitter current of 100mA. Transistor"},
    {7, 4, 10, "gain and power handling are fixed during manufacture and vary between"},
    {8, 4, 10, "types. Note the different current flow directions for NPN and PNP."},
    {9, 4, 10, "Arrows "},
    {Inline, 0, 14, "Vc, Vb, Ve"},
    {Inline, 0, 10, " are voltage notations. Red arrows are current direction."},
    {19, 4, 10, "For transistors manufactured from"},
    {Inline, 0, 14, " silicon:"},
    {20, 4, 10, "Collector-emitter current will only flow if the voltage on the base is"},
    {21, 4, 14, "(NPN type):"},
    {Inline, 0, 10, " about 0.6V"},
    {Inline, 0, 14, " above"},
    {Inline, 0, 10, " the emitter voltage"},
    {22, 4, 14, "(PNP type):"},
    {Inline, 0, 10, " about 0.6V"},
    {Inline, 0, 14, " below"},
    {Inline, 0, 10, " the emitter voltage"},
    // NPN panel: current through c to e, through b to e, total ce + be.
    {10, 30, 14, "NPN TYPE"},
    {11, 5, 11, "Current through   to  "},
    {14, 5, 11, "Current through   to  "},
    {17, 5, 11, "Total current     +  "},
    {12, 5, 14, "(Ic)"},
    {15, 5, 14, "(Ib)"},
    {18, 5, 14, "(Ie)"},
    {12, 25, 11, "mA"},
    {15, 25, 11, "mA"},
    {18, 25, 11, "mA"},
    {11, 21, 14, "c"},
    {11, 26, 14, "e"},
    {14, 21, 14, "b"},
    {14, 26, 14, "e"},
    {17, 20, 14, "ce"},
    {17, 25, 14, "be"},
    // PNP panel: total ec + eb, current through e to b, through e to c.
    {10, 68, 14, "PNP TYPE"},
    {11, 43, 11, "Total current     +  "},
    {14, 43, 11, "Current through   to  "},
    {17, 43, 11, "Current through   to  "},
    {12, 43, 14, "(Ie)"},
    {15, 43, 14, "(Ib)"},
    {18, 43, 14, "(Ic)"},
    {12, 63, 11, "mA"},
    {15, 63, 11, "mA"},
    {18, 63, 11, "mA"},
    {11, 58, 14, "ec"},
    {11, 63, 14, "eb"},
    {14, 59, 14, "e"},
    {14, 64, 14, "b"},
    {17, 59, 14, "e"},
    {17, 64, 14, "c"},
};

struct Segment {
    int x1, y1, x2, y2;
};

constexpr int FrameColour = 15;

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

constexpr int ReadoutColour = 14;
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
