#include "BoundModModel.h"

#include <gtest/gtest.h>

TEST (ModStateReplay, DecodesEveryStoredPropertyAtAnyDepthEvenWhenUnchanged)
{
    // The loaded tree as the processor finds it: rack properties on the root, one child per
    // unit, and the shaper's editor tree one level further down.
    juce::ValueTree loaded ("modmain");
    loaded.setProperty ("M_Z0_a0", 1.0, nullptr);
    loaded.setProperty ("M_Z0_b0", "MOD:251 11 291", nullptr);
    juce::ValueTree stepUnit ("M_E1_"), macroUnit ("M_H0_"), shaperUnit ("M_F2_"), shape ("editorvt");
    stepUnit.setProperty ("M_E1_l5", 0.7, nullptr);
    stepUnit.setProperty ("M_E1_c0", 1.0, nullptr);
    macroUnit.setProperty ("M_H1_e0", 0.6, nullptr);
    macroUnit.setProperty ("M_H0_y0", 4, nullptr);
    shaperUnit.setProperty ("M_F2_j0", 3.0, nullptr);
    shape.setProperty ("M_F2_s_x1", 0.0, nullptr);
    loaded.appendChild (stepUnit, nullptr);
    loaded.appendChild (macroUnit, nullptr);
    loaded.appendChild (shaperUnit, nullptr);
    shaperUnit.appendChild (shape, nullptr);

    // The processor copies the loaded tree into the live one first; the listener hears those
    // copies, and the replay must decode everything again, changed or not.
    qotest::BoundModModel bound;
    bound.root.copyPropertiesAndChildrenFrom (loaded, nullptr);
    bound.model = std::make_unique<ModDataHandler>();
    bound.model->bindToTree (bound.root);

    bound.model->loadStatesFromVt (loaded);

    const auto& m = *bound.model;
    EXPECT_TRUE (m.paramChanged.load());
    EXPECT_TRUE (m.rackPower);
    EXPECT_EQ (m.getRackOrder(), (std::vector<int> { 24, 0, 28 }));
    EXPECT_FLOAT_EQ (m.stepSeq[1].stepValue[5], 0.7f);
    EXPECT_TRUE (m.stepSeq[1].bipolar);
    EXPECT_FLOAT_EQ (m.macros[1].knob.value, 0.6f);
    EXPECT_EQ (m.macros[0].shownCount, 4);
    EXPECT_FLOAT_EQ (m.shapers[2].syncRate.value, 3.0f);
    EXPECT_TRUE (m.rackChanged.load());
    EXPECT_TRUE (m.rackChangedForGui.load());
}
