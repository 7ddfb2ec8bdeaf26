#include "principle.h"

#include <string>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/symbols/wires.h"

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

// The explanation above the panels, the silicon notes below them and the
// controls line, each row in its runs of colour.
void print_explanation(Screen& s) {
    print_at(s, 2, 26, "TRANSISTORS - BASIC PRINCIPLES", LightCyan);
    print_runs(s, 2, 70, {{"MENU ", LightCyan}, {"<M>", Yellow}});
    print_runs(s, 24, 4,
               {{"CONTROLS:  ", LightGreen}, {"BASE CURRENT:", LightCyan}, {" * / + -   ", Yellow},
                {" hfe: ", LightCyan}, {"up/dn arrows   ", Yellow}, {" hfe SET FOR ", LightCyan}, {"100", Yellow}});
    print_runs(s, 3, 4,
               {{"A transistor's gain factor", LightGreen}, {" (hfe) ", Yellow},
                {"is the ratio of the current flowing into", LightGreen}});
    print_runs(s, 4, 4,
               {{"(NPN type)", Yellow}, {" or out of ", LightGreen}, {"(PNP type)", Yellow}, {" its base ", LightGreen},
                {"(b)", Yellow}, {" and that flowing between its", LightGreen}});
    print_runs(s, 5, 4,
               {{"collector ", LightGreen}, {"(c)", Yellow}, {" and emitter ", LightGreen}, {"(e)", Yellow},
                {", e.g.: an hfe of 100 means that a base", LightGreen}});
    print_at(s, 6, 4, "current of 1mA will cause a collector-emitter current of 100mA. Transistor", LightGreen);
    print_at(s, 7, 4, "gain and power handling are fixed during manufacture and vary between");
    print_at(s, 8, 4, "types. Note the different current flow directions for NPN and PNP.");
    print_runs(s, 9, 4,
               {{"Arrows ", LightGreen}, {"Vc, Vb, Ve", Yellow},
                {" are voltage notations. Red arrows are current direction.", LightGreen}});
    print_runs(s, 19, 4, {{"For transistors manufactured from", LightGreen}, {" silicon:", Yellow}});
    print_at(s, 20, 4, "Collector-emitter current will only flow if the voltage on the base is", LightGreen);
    print_runs(s, 21, 4,
               {{"(NPN type):", Yellow}, {" about 0.6V", LightGreen}, {" above", Yellow},
                {" the emitter voltage", LightGreen}});
    print_runs(s, 22, 4,
               {{"(PNP type):", Yellow}, {" about 0.6V", LightGreen}, {" below", Yellow},
                {" the emitter voltage", LightGreen}});
}

constexpr FixedText PanelTexts[] = {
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

constexpr Colour FrameColour = White;

// The read-out boxes: three a panel, 42 pixels apart; corners 192 pixels
// apart across and 28 down.
constexpr int PanelLeft[] = {24, 328};
constexpr int BoxTop[] = {140, 182, 224};
constexpr int BoxWidth = 192;
constexpr int BoxHeight = 28;

// The wires from the read-out boxes to the symbols.
constexpr Wire PanelWires[] = {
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

void draw_panels(Screen& s, const TransistorBlocks& blocks) {
    put_block(s, 238, 158, blocks.NpnSymbolBlock, PutAction::Overwrite);
    put_block(s, 542, 160, blocks.PnpSymbolBlock, PutAction::Overwrite);
    for (int left : PanelLeft)
        for (int top : BoxTop) draw_box(s, left, top, left + BoxWidth, top + BoxHeight, FrameColour);
    draw_wires(s, PanelWires, FrameColour);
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
    print_explanation(s);
    print_fixed_texts(s, PanelTexts);
    draw_panels(s, blocks);

    PrincipleState state;
    for (;;) {
        print_currents(s, apply_principle_pass(state));
        for (;;) {
            const KeyPress key = wait_key(s);
            if (key.upper() == 'M') return;
            if (key.character() == '+') state.step = 1;
            else if (key.character() == '-') state.step = -1;
            else if (key.character() == '*') state.step = 10;
            else if (key.character() == '/') state.step = -10;
            else if (key == KeyUp || key == KeyDown) {
                state.hfe = clamp_hfe(state.hfe + (key == KeyUp ? 10.0f : -10.0f));
                print_hfe_setting(s, state.hfe);
            } else {
                continue;  // a key this screen does not use
            }
            break;  // a new pass
        }
    }
}

}  // namespace vlab
