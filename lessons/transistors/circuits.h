// The four NPN amplifier circuits that run on the simulator: their
// starting values, models, drawings and read-outs.
#pragma once

#include "amplifier.h"

namespace vlab {

extern const AmplifierCircuit DcVoltageAmplifier;
extern const AmplifierCircuit AcVoltageAmplifier;
extern const AmplifierCircuit DcCurrentAmplifier;
extern const AmplifierCircuit PhaseSplitAmplifier;

}  // namespace vlab
