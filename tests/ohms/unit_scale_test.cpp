// The unit scale of the Ohm's-law read-outs: its texts and factors.
#include <gtest/gtest.h>

#include <string>

#include "common/numtext/numtext.h"
#include "common/screen/cp437.h"
#include "lessons/ohms/unit_scale.h"

namespace vlab {
namespace {

TEST(Units, TextsAndFactorsOfTheThreeScales) {
    const std::string micro(1, cp437::MicroSign);
    const struct {
        Quantity q;
        std::string texts[3];
    } cases[] = {
        {Quantity::Voltage, {"V", "mV", micro + "V"}},
        {Quantity::Current, {"A ", "mA", micro + "A"}},
        {Quantity::Power, {"W ", "mW", micro + "W"}},
        {Quantity::Resistance, {"R ", "kR", "MR"}},
    };
    for (const auto& c : cases)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(unit_text(c.q, k), c.texts[k]) << "k " << k;
    EXPECT_EQ(unit_text(Quantity::Resistance, 1, static_cast<char>(cp437::Omega)), "k" + std::string(1, cp437::Omega));
    EXPECT_EQ(scale_factor(0), 1.0f);
    EXPECT_EQ(scale_factor(1), 1000.0f);
    EXPECT_EQ(scale_factor(2), 1000000.0f);
    // A read-out: number text then the unit at once.
    EXPECT_EQ(number_text(10) + unit_text(Quantity::Voltage, 0), " 10V");
}

}  // namespace
}  // namespace vlab
