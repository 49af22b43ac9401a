/*
 * Checks the resonance page of the filter section, from its texts to the bands it draws. The plain
 * TEST cases call static text functions, and the fixture cases drive controls on a live section
 * and then read parameters, the filtermain tree or the engine data. Changes travel through
 * notifications, messages and timers, so most cases deliver messages or run timers before they
 * check.
 */
#include "FilterSectionFixture.h"

#include "gui/filter/FilterValueTexts.h"

using namespace qoguitest;

namespace
{
struct ResoPanelTest : FilterSectionFixture
{
    Filter_ResoPanel& reso() { return section->getResoPanel(); }
};
} // namespace

// Digits are dropped, not rounded, so 999.99 stays "999.9Hz" and does not turn into 1000. Two
// decimals show below 100 Hz, one up to 1 kHz and two again in kHz, with trailing zeros left off.
TEST (ResoFrequencyText, CutsRatherThanRounds)
{
    for (auto [hz, text] : { std::pair { 56.789, "56.78Hz" }, std::pair { 99.999, "99.99Hz" }, std::pair { 100.0, "100Hz" },
                             std::pair { 123.456, "123.4Hz" }, std::pair { 999.99, "999.9Hz" }, std::pair { 1000.0, "1kHz" },
                             std::pair { 1234.0, "1.23kHz" }, std::pair { 20000.0, "20kHz" } })
        EXPECT_EQ (Filter_ResoPanel::getFreqStr (hz), text) << hz;
}

TEST (ResoValueTexts, SignedAndWholeForms)
{
    using namespace FilterValueTexts;
    // The text is v * 48 - 24 taken down to a tenth: 0.7604 gives 12.4992 and shows +12.4, while
    // 0.499 gives -0.048 and shows -0.1. Just above the middle the plus sign stays although the
    // digits read 0.
    for (auto [v, text] : { std::pair { 0.0, "-24 dB" }, std::pair { 0.499, "-0.1 dB" }, std::pair { 0.5, "0 dB" },
                            std::pair { 0.5001, "+0 dB" }, std::pair { 0.7604, "+12.4 dB" }, std::pair { 1.0, "+24 dB" } })
        EXPECT_EQ (signedDecibels (v), text) << v;
    for (auto [v, text] : { std::pair { 0.0, "-100%" }, std::pair { 0.5, "0%" }, std::pair { 0.5001, "+0%" },
                            std::pair { 0.75, "+50%" }, std::pair { 1.0, "+100%" } })
        EXPECT_EQ (signedPercent (v), text) << v;
    EXPECT_EQ (wholePercent (0.3, true), "30%");
    EXPECT_EQ (wholePercent (0.5, false), "50");
}

TEST_F (ResoPanelTest, TheRangeReadsAsItsEndFrequencies)
{
    auto& slider = reso().getFreqRangeSlider();
    // Positions map logarithmically, as 50 Hz * 400^p. For 0.116784 that is about 100.66 Hz, cut
    // to 100.6, and 0.5 gives 50 * 20 = 1000 Hz.
    for (auto [low, high, lowText, highText] : { std::tuple { 0.116784, 0.8824, "100.6Hz", "9.88kHz" },
                                                 std::tuple { 0.0, 1.0, "50Hz", "20kHz" } })
    {
        slider.setMinValue (low, juce::sendNotificationSync);
        slider.setMaxValue (high, juce::sendNotificationSync);
        runTimersDueWithin (60);
        EXPECT_EQ (Filter_ResoPanel::getFreqStr (reso().getFreqRange().getStart()), lowText);
        EXPECT_EQ (Filter_ResoPanel::getFreqStr (reso().getFreqRange().getEnd()), highText);
    }
    EXPECT_EQ (reso().getBpSlider (1).getTextFromValue (0.5), "1kHz") << "the middle of 50 Hz .. 20 kHz";
    EXPECT_FALSE (reso().getFreqRangeReadout().getPath().isEmpty());
}

TEST_F (ResoPanelTest, SmoothAndSpreadReadAsWholePercents)
{
    EXPECT_EQ (reso().getSmoothKnob().valueSlider.getTextFromValue (0.3), "30%");
    EXPECT_EQ (reso().getSpreadKnob().valueSlider.getTextFromValue (0.5), "50");
}

TEST_F (ResoPanelTest, TheReadoutDimsWithTheSection)
{
    setParam ("A0_a0", 0.0f);
    EXPECT_EQ (reso().getFreqRangeReadout().getFill().colour, juce::Colour (0xff808080));
    setParam ("A0_a0", 1.0f);
    EXPECT_EQ (reso().getFreqRangeReadout().getFill().colour, juce::Colour (0xffcccccc));
}

TEST_F (ResoPanelTest, EditsReachTheLiveFilterTree)
{
    auto& envelope = reso().getEnvPanel();
    auto& inGain = envelope.knobs[Filter_ResoEnvCtrlPanel::inGain].valueSlider;
    EXPECT_EQ (inGain.getTextFromValue (0.7604), "+12.4 dB");

    // The synchronous notification runs the slider's listeners before setValue returns; what they
    // post is delivered below, ahead of the tree and engine checks.
    inGain.setValue (0.8, juce::sendNotificationSync);
    reso().getLfoPanel().depthKnob.valueSlider.setValue (0.9, juce::sendNotificationSync);
    deliverPendingMessages();
    EXPECT_NEAR ((double) processor().filtermain["A2_u0"], 0.8, 1e-9);
    EXPECT_NEAR (processor().filterEngineData.resoEnvInGain.value, 0.8f, 1e-6f);
    EXPECT_NEAR (processor().filterEngineData.resoLfoAmount.value, 0.9f, 1e-6f);
}

TEST_F (ResoPanelTest, RecalledRoutingIsClampedAndTheRangeLandsExactly)
{
    auto& tree = processor().filtermain;
    // The old range 0.1 .. 0.3 lies wholly below the stored 0.6 .. 0.9. A slider holds its minimum
    // to its current maximum, so setting the minimum just once would leave it at 0.3.
    tree.setProperty ("A2_w0", 0.1, nullptr);
    tree.setProperty ("A2_x0", 0.3, nullptr);
    tree.setProperty ("A2_b1", 4, nullptr);
    tree.setProperty ("A2_p1", 2, nullptr);
    deliverPendingMessages();

    juce::ValueTree child ("bp3");
    // Mode 5 is past the last button and comes back as 2. The text "0.75" must be read as a
    // number, and the properties left out here must fall back to their defaults or to no source.
    child.setProperty ("A2_a0", 5, nullptr);
    child.setProperty ("A2_w0", 0.6, nullptr);
    child.setProperty ("A2_x0", 0.9, nullptr);
    child.setProperty ("A2_u0", "0.75", nullptr);
    child.setProperty ("A2_n0", 1, nullptr);
    reso().loadStateFromVt (child);
    runTimersDueWithin (150);

    EXPECT_TRUE (reso().getModeButton().getButton (2).getToggleState());
    EXPECT_FLOAT_EQ (param ("A2_a0"), 2.0f);
    EXPECT_NEAR ((double) tree["A2_w0"], 0.6, 1e-6);
    EXPECT_NEAR ((double) tree["A2_x0"], 0.9, 1e-6);
    EXPECT_NEAR ((double) tree["A2_u0"], 0.75, 1e-6);
    EXPECT_EQ ((int) tree["A2_b1"], 0);
    EXPECT_EQ (reso().getBpModPanel().slots[0].getSource(), 0);
    EXPECT_EQ ((int) tree["A2_p1"], 0);
    EXPECT_TRUE (reso().getDrivePosButton().getToggleState());
    EXPECT_FLOAT_EQ (param ("A2_n0"), 1.0f);
    EXPECT_NEAR (param ("A2_b0"), 0.33f, 1e-6f);
    EXPECT_NEAR (param ("A2_m0"), 0.3f, 1e-6f);
}

TEST_F (ResoPanelTest, TheDisplayDrawsTheBandsWhereTheEngineHasThem)
{
    ResoDisplaySnapshot snapshot;
    snapshot.positions = { 0.0f, 0.5f, 1.0f };
    snapshot.resonance = 0.5f;
    snapshot.lowHz = 50.0f;
    snapshot.highHz = 20001.0f;
    auto& display = reso().getDisplay();
    ASSERT_TRUE (display.show (snapshot));
    EXPECT_FALSE (display.show (snapshot)) << "unchanged values ask for no redraw";
    display.updatePath();

    const auto bands = display.getBands().getPath().getBounds();
    const auto plotWidth = display.getPlotArea().getWidth();
    // A band reaches 0.75 of the inner height to either side of its centre, so a display 102 high
    // gives 75 pixels. The outer bands therefore run past the plot by that much.
    const auto halfBand = 0.75f * (float) (display.getHeight() - 2);
    EXPECT_NEAR (bands.getX(), -halfBand, 2.0f) << "band 1 is centred on the left edge";
    EXPECT_NEAR (bands.getRight(), plotWidth + halfBand, 2.0f) << "band 3 is centred at the plot's right end";
}
