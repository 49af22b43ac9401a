/*
 * Tests the filter section around its pages: layout, power switch, page selection and the recall
 * of a stored preset. FilterMainPanelTest uses the section's own page factory, while
 * FilterMainPanelWithFakes passes in one whose pages record what they are asked. A recall enters
 * as a juce::ValueTree through loadMainFilterStateFromVt(), which spreads it over the type
 * parameter and the child tree of each page. Its results are read after the pending messages have
 * been delivered.
 */
#include "FilterSectionFixture.h"

#include <vector>

using namespace qoguitest;

namespace
{
using FilterMainPanelTest = FilterSectionFixture;

/** A page that records what the section asks of it. */
struct FakePage : Filter_TypePage
{
    void pageShown() override { ++shown; }
    void loadStateFromVt (juce::ValueTree child) override { recalled.push_back (child); }

    int shown = 0;
    std::vector<juce::ValueTree> recalled;
};

// Keeps a raw pointer to each page its factory builds, by type. The pages belong to whoever
// receives them, so a pointer is good only as long as that owner lives, and the next page of the
// same type replaces it. A type the factory was not asked for stays null.
struct FakePages
{
    std::array<FakePage*, Filter_MainPanel::numTypes> made {};

    Filter_MainPanel::PageFactory factory()
    {
        // The lambda holds this object's address, so the object must outlive each copy of the
        // factory.
        return [this] (int type, juce::AudioProcessorValueTreeState&, juce::ValueTree, QoParamAttacher&, FilterEngineData&) {
            auto page = std::make_unique<FakePage>();
            // Taken before the move below, which leaves page empty.
            made[(size_t) type] = page.get();
            return std::unique_ptr<Filter_TypePage> (std::move (page));
        };
    }
};

struct FilterMainPanelWithFakes : FilterSectionFixture
{
    FilterMainPanelWithFakes() : FilterSectionFixture (fakes.factory()) {}
    // Static because the base class constructor already calls the factory, and an ordinary member
    // would not be constructed yet at that point. The object is therefore shared by all tests of
    // this fixture.
    static inline FakePages fakes;
};
} // namespace

TEST_F (FilterMainPanelTest, HeaderPagesAndColumnStandWhereTheEditorWantsThem)
{
    EXPECT_EQ (section->getPowerButton().getBounds(), juce::Rectangle<int> (16, 11, 28, 26));
    EXPECT_EQ (section->getTypeButton().getBounds(), juce::Rectangle<int> (57, 11, 386, 26));
    EXPECT_EQ (section->getTabs().getBounds(), juce::Rectangle<int> (7, 49, 745, 262));
    EXPECT_EQ (section->getPanLevPanel().getBounds(), juce::Rectangle<int> (758, 49, 81, 262));
    // A depth of 0 leaves no tab bar to click, so pages are chosen with the type button.
    EXPECT_EQ (section->getTabs().getTabBarDepth(), 0);
}

TEST_F (FilterMainPanelTest, MixReadsAsAWholePercent)
{
    auto& mix = section->getMixKnob().valueSlider;
    // The percentage is rounded, not cut: 56.7 reads as 57.
    for (auto [value, text] : { std::pair { 0.567, "57 %" }, std::pair { 1.0, "100 %" }, std::pair { 0.0, "0 %" } })
        EXPECT_EQ (mix.getTextFromValue (value), text);
}

TEST_F (FilterMainPanelTest, PowerOffDisablesEverythingButThePowerButton)
{
    setParam ("A0_a0", 0.0f);
    EXPECT_FALSE (section->getPowerButton().getToggleState());
    for (int type = 0; type < Filter_MainPanel::numTypes; ++type)
        EXPECT_FALSE (section->getPage (type).isEnabled()) << type;
    EXPECT_FALSE (section->getTypeButton().isEnabled());
    EXPECT_FALSE (section->getMixKnob().isEnabled());
    EXPECT_FALSE (section->getMixLabel().isEnabled());
    EXPECT_FALSE (section->getPanLevPanel().isEnabled());
    // A disabled power button would leave no way to switch the section on again from here.
    EXPECT_TRUE (section->getPowerButton().isEnabled());

    setParam ("A0_a0", 1.0f);
    EXPECT_TRUE (section->getPage (2).isEnabled());
    EXPECT_TRUE (section->getTypeButton().isEnabled());
}

TEST_F (FilterMainPanelTest, ATypeChangeShowsItsPage)
{
    setParam ("A0_e0", 2.0f);
    deliverPendingMessages();
    runTimersDueWithin (150);
    EXPECT_EQ (section->getTabs().getCurrentTabIndex(), 2);
    // The index alone would not show that the tab really holds the page made for that type.
    EXPECT_EQ (section->getTabs().getCurrentContentComponent(), &section->getPage (2));
}

TEST_F (FilterMainPanelTest, RecalledTypesAreClampedAndTruncated)
{
    // The types end at 5, so 7 is held there and -1 at 0, while 2.9 loses its fraction and does
    // not round up to 3.
    for (auto [stored, type] : { std::pair { 7.0, 5 }, std::pair { -1.0, 0 }, std::pair { 2.9, 2 } })
    {
        juce::ValueTree state ("Preset");
        state.setProperty ("A0_e0", stored, nullptr);
        section->loadMainFilterStateFromVt (state);
        deliverPendingMessages();
        EXPECT_EQ (section->getTypeButton().currentIndex, type) << stored;
        EXPECT_FLOAT_EQ (param ("A0_e0"), (float) type) << stored;
        EXPECT_EQ (section->getTabs().getCurrentTabIndex(), type) << stored;
    }
}

TEST_F (FilterMainPanelTest, AnInvalidTreeChangesNothing)
{
    setParam ("A0_e0", 3.0f);
    // A default ValueTree is invalid. Were it read as a preset without values, the type would fall
    // back from the 3 set above.
    section->loadMainFilterStateFromVt ({});
    EXPECT_FLOAT_EQ (param ("A0_e0"), 3.0f);
}

TEST_F (FilterMainPanelTest, SvfDrivePositionIsOnOnlyAboveHalf)
{
    // The values are stored as text. The limit itself, 0.5, still counts as off, and text that is
    // no number converts to 0 and is off too.
    for (auto [stored, on] : { std::pair { "0.5", false }, std::pair { "0.51", true }, std::pair { "abc", false } })
    {
        juce::ValueTree state ("Preset"), svf ("svf");
        svf.setProperty ("A1_g0", stored, nullptr);
        state.appendChild (svf, nullptr);
        section->loadMainFilterStateFromVt (state);
        deliverPendingMessages();
        EXPECT_EQ (section->getSvfPanel().getCtrlPanel().drivePosButton.getToggleState(), on) << stored;
        EXPECT_FLOAT_EQ (param ("A1_g0"), on ? 1.0f : 0.0f) << stored;
    }
}

TEST_F (FilterMainPanelTest, WhatThePresetWriterStoresReadsBackWithTheAssignmentsCleared)
{
    // A state away from the defaults, with assignments on the knobs that are recalled.
    setParam ("A1_a0", 0.3f);
    setParam ("A1_h0", 2.0f);
    setParam ("A2_e0", 0.7f);
    setParam ("A3_d0", 0.2f);
    setParam ("A3_i0", 1.0f);
    auto& tree = processor().filtermain;
    tree.setProperty ("A2_p0", 0.8, nullptr);
    tree.setProperty ("A2_w0", 0.2, nullptr);
    tree.setProperty ("A2_x0", 0.6, nullptr);
    // Slots of several pages are filled, so a recall that clears only some pages is noticed.
    for (auto* slot : { "A1_a1", "A2_e1", "A3_d3", "A2_p1", "A2_b1" })
        tree.setProperty (slot, 3, nullptr);
    deliverPendingMessages();

    juce::ValueTree stored ("Preset");
    // The snapshot is taken here, so what is set further down is not part of it.
    processor().getMainFilterStatesForSavingPreset (stored);

    // Everything moved back to defaults, pan, level and mix set apart, then the recall.
    for (auto* id : { "A1_a0", "A1_h0", "A2_e0", "A3_d0", "A3_i0" })
        processor().apvts.getParameter (id)->setValueNotifyingHost (processor().apvts.getParameter (id)->getDefaultValue());
    // These differ from the stored 0.8, 0.2 and 0.6, so only a working recall can bring those
    // back.
    tree.setProperty ("A2_p0", 0.5, nullptr);
    tree.setProperty ("A2_w0", 0.1, nullptr);
    tree.setProperty ("A2_x0", 0.9, nullptr);
    setParam ("A0_c0", 0.25f);
    setParam ("A0_d0", 0.4f);
    setParam ("A0_f0", 0.6f);
    deliverPendingMessages();

    section->loadMainFilterStateFromVt (stored);
    deliverPendingMessages();

    EXPECT_NEAR (param ("A1_a0"), 0.3f, 1e-6f);
    EXPECT_FLOAT_EQ (param ("A1_h0"), 2.0f);
    EXPECT_NEAR (param ("A2_e0"), 0.7f, 1e-6f);
    EXPECT_NEAR (param ("A3_d0"), 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ (param ("A3_i0"), 1.0f);
    // Compared with a tolerance, since a value that passes through a float does not come back as
    // exactly the same double.
    EXPECT_NEAR ((double) tree["A2_p0"], 0.8, 1e-6);
    EXPECT_NEAR ((double) tree["A2_w0"], 0.2, 1e-6);
    EXPECT_NEAR ((double) tree["A2_x0"], 0.6, 1e-6);
    // The test itself never resets these slots, so the zeros have to come from the recall.
    for (auto* slot : { "A1_a1", "A2_e1", "A3_d3", "A2_p1", "A2_b1" })
        EXPECT_EQ ((int) tree[slot], 0) << slot;
    // Pan, level and mix were set after the snapshot and must keep those values: this recall
    // leaves them alone.
    EXPECT_FLOAT_EQ (param ("A0_c0"), 0.25f);
    EXPECT_FLOAT_EQ (param ("A0_d0"), 0.4f);
    EXPECT_FLOAT_EQ (param ("A0_f0"), 0.6f);
}

TEST_F (FilterMainPanelWithFakes, PagesBuiltElsewhereHearWhenShownAndGetOnlyTheirOwnChild)
{
    // Checked with ASSERT because the pointers are dereferenced below.
    for (int type : { 3, 4, 5 })
        ASSERT_NE (fakes.made[(size_t) type], nullptr) << type;
    EXPECT_EQ (fakes.made[0], nullptr) << "the section builds the SVF, 3BP and dual pages itself";

    showType (4);
    EXPECT_EQ (fakes.made[4]->shown, 1);
    // Button 4 is already lit, so setting it again sends no notification. The count rises from 1
    // to 2 only through the direct call that follows.
    showType (4);
    section->filterModeChanged();
    EXPECT_EQ (fakes.made[4]->shown, 2) << "showing the shown type again still refreshes it";

    // The preset has children for types 3 and 5 and none for type 4.
    juce::ValueTree state ("Preset"), xover ("xover"), reso ("reso");
    xover.setProperty ("A4_a0", 0.4, nullptr);
    state.appendChild (xover, nullptr);
    state.appendChild (reso, nullptr);
    section->loadMainFilterStateFromVt (state);
    ASSERT_EQ (fakes.made[3]->recalled.size(), 1u);
    // ValueTrees are equal only when they refer to the same node, so this proves that the page got
    // the child itself and not a copy.
    EXPECT_EQ (fakes.made[3]->recalled[0], xover);
    EXPECT_TRUE (fakes.made[4]->recalled.empty()) << "a missing child leaves its page alone";
    // The reso child has no properties but is still passed on: being present is what counts.
    EXPECT_EQ (fakes.made[5]->recalled.size(), 1u);
}
