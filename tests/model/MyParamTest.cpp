/*
 * Feeds IDs and numbers to a modulatable parameter and listens to a value tree through the base
 * data model. In the first two tests one object lives through the whole test, so each expectation
 * also rests on what earlier calls left behind. The last test binds a small subclass to a tree and
 * records what it hears.
 */
#include "model/MyParam.h"
#include "model/QoDataModelBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (MyParam, SlotDigitSelectsTheField)
{
    MyParam<float> p;
    p.handleParamVals ("A1_a0", 0.25f);
    p.handleParamVals ("A1_a1", 2.9f);
    p.handleParamVals ("A1_a2", -0.5f);
    p.handleParamVals ("A1_a3", 7.0f);
    p.handleParamVals ("A1_a4", 0.75f);
    EXPECT_FLOAT_EQ (p.value, 0.25f);
    EXPECT_EQ (p.modSrcA, 2) << "sources truncate toward zero";
    EXPECT_FLOAT_EQ (p.modDepthA, -0.5f);
    EXPECT_EQ (p.modSrcB, 7);
    EXPECT_FLOAT_EQ (p.modDepthB, 0.75f);

    p.handleParamVals ("A1_a7", 99.0f);
    p.handleParamVals ("A1_a9", 99.0f);
    EXPECT_FLOAT_EQ (p.value, 0.25f) << "digits above 4 change nothing";
    EXPECT_EQ (p.modSrcA, 2);

    p.handleParamVals ("A1_ax", 0.5f);
    EXPECT_FLOAT_EQ (p.value, 0.5f) << "a letter names the value";
    // An empty ID has no last character to read, and is expected to act like a letter and set the
    // value.
    p.handleParamVals ("", 0.125f);
    EXPECT_FLOAT_EQ (p.value, 0.125f);
}

TEST (MyParam, IsModulatedNeedsASourceAndADepth)
{
    MyParam<float> p;
    p.handleParamVals ("x1", 3.0f);
    EXPECT_FALSE (p.isModulated);
    p.handleParamVals ("x2", 0.5f);
    EXPECT_TRUE (p.isModulated);
    p.handleParamVals ("x0", 0.9f);
    EXPECT_TRUE (p.isModulated) << "the value never touches the flag";
    p.handleParamVals ("x1", 0.0f);
    EXPECT_FALSE (p.isModulated);
    // Source A is 0 by now, so the flag hangs on slot B alone: source -4 with depth 1 leaves it
    // false, and source 1 with the same depth raises it.
    p.handleParamVals ("x3", -4.0f);
    p.handleParamVals ("x4", 1.0f);
    EXPECT_FALSE (p.isModulated) << "a negative source counts as none";
    EXPECT_EQ (p.modSrcB, -4);
    p.handleParamVals ("x3", 1.0f);
    EXPECT_TRUE (p.isModulated);

    // Damaged files: huge sources saturate, NaN counts as none.
    p.handleParamVals ("x1", 1.0e30f);
    EXPECT_EQ (p.modSrcA, std::numeric_limits<int>::max());
    p.handleParamVals ("x1", std::nanf (""));
    EXPECT_EQ (p.modSrcA, 0);
}

TEST (QoDataModelBase, HearsTheTreeItIsBoundTo)
{
    struct Model : QoDataModelBase
    {
        void valueTreePropertyChanged (juce::ValueTree& t, const juce::Identifier& id) override
        {
            last = id.toString() + "=" + t[id].toString();
        }
        juce::String last;
    };

    juce::ValueTree tree ("filtermain"), child ("sub");
    tree.appendChild (child, nullptr);
    Model model;
    tree.setProperty ("A0_a0", 1.0, nullptr);
    // The change above came before bindToTree(), so the model must not have heard it.
    EXPECT_TRUE (model.last.isEmpty());

    model.bindToTree (tree);
    // A value tree reports a property only when its value changes, so this must differ from the
    // 1.0 already stored.
    tree.setProperty ("A0_a0", 2, nullptr);
    EXPECT_EQ (model.last, "A0_a0=2");
    // Listeners of a tree also hear changes in its children, so binding to the root is enough.
    child.setProperty ("F_C0_a0", 3, nullptr);
    EXPECT_EQ (model.last, "F_C0_a0=3");
    EXPECT_FALSE (model.paramChanged.load());
}
