// The four NPN amplifier circuits that run on the simulator: their
// starting values, models, drawings and read-outs.
#pragma once

#include "amplifier.h"

namespace vlab {

extern const AmplifierCircuit DcVoltageAmplifier;
extern const AmplifierCircuit AcVoltageAmplifier;
extern const AmplifierCircuit DcCurrentAmplifier;
extern const AmplifierCircuit PhaseSplitAmplifier;

// The models on their own (Vin in mV), for the circuits and their tests.
ModelResult dc_voltage_model(const SimulatorState& state, float vin);
ModelResult ac_voltage_model(const SimulatorState& state, float vin);
ModelResult dc_current_model(const SimulatorState& state, float vin);
ModelResult phase_split_model(const SimulatorState& state, float vin);

}  // namespace vlab
