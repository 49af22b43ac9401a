// Gallery pages of the step-sequence editor window (plain, with merged steps, shapes, a playing
// step and the bipolar flag), its connect row and the multi-slider's playing step; and the FX
// filter response display of the three filter units, idle, hovered and switched off.

#include "GalleryFamilies.h"

#include "gui/base/QoGuiContracts.h"
#include "engine/fx/units/QoBiquadEngine.h"
#include "engine/fx/units/QoFilterDlDisplay.h"
#include "engine/fx/units/QoLadderEngine.h"
#include "gui/widgets/FxFilterDispPanel.h"
#include "gui/widgets/StepSeq_AdvancedPanel.h"

#include <cmath>

namespace
{
// Builds step-sequence and filter widgets off screen, brings each into a chosen state and hands it
// to the sheet. The playing step goes into modData and the filter values and curves into fxData
// before a widget's timer callback is called by hand to pick them up. These objects live as long
// as the program, so widgets the sheet still holds can go on using them. Since the cells share
// them, a change made for one cell is still there for the next.
juce::UndoManager undo;
QoParamAttacher attacher (64, &undo);
ModDataHandler modData;
FxDataHandler fxData;

std::unique_ptr<StepSeq_AdvancedPanel> stepWindow (bool edited)
{
    // A ValueTree is a counted handle, so when the vector grows the handles move but their data
    // stays. The reference in tree holds only until the next emplace_back, so each call takes it
    // anew.
    static std::vector<juce::ValueTree> trees;
    trees.emplace_back ("unit");
    auto& tree = trees.back();
    const juce::String head = "M_E0_";
    // The values swing between 0.15 and 0.95: step 0 gets 0.15 and step 3 gets 0.15 + 0.8 * sin
    // (1.35), about 0.93.
    for (int k = 0; k < Mslider::numSteps; ++k)
        tree.setProperty (Mslider::stepPropertyName (head, k), 0.15 + 0.8 * std::abs (std::sin (0.45 * k)), nullptr);
    if (edited)
    {
        // These match the caption of the edited cell: q3 and q4 join steps 3 to 5, r0 joins 10 and
        // 11, f0 is the gate, and d0 and e0 are the ends of the range.
        tree.setProperty (head + "q3", 1, nullptr);
        tree.setProperty (head + "q4", 1, nullptr);
        tree.setProperty (head + "r0", 1, nullptr);
        tree.setProperty (head + "s6", 2.0, nullptr);
        tree.setProperty (head + "s8", 5.0, nullptr);
        tree.setProperty (head + "t3", 3.0, nullptr);
        tree.setProperty (head + "c0", 1, nullptr);
        tree.setProperty (head + "f0", 0.6, nullptr);
        tree.setProperty (head + "d0", 2.0, nullptr);
        tree.setProperty (head + "e0", 12.0, nullptr);
    }

    auto window = std::make_unique<StepSeq_AdvancedPanel> (24, modData);
    window->setSize (1000, 600);
    window->prepareParams (tree, attacher);
    return window;
}
} // namespace

void fillStepSeqWindow (GallerySheet& sheet)
{
    sheet.addScaled ("StepSeq_AdvancedPanel", stepWindow (false));

    modData.stepSeq[0].dispStep = 9;
    auto edited = stepWindow (true);
    // Must follow the write to dispStep, as this callback is what brings step 9 into the slider.
    edited->getMultiSlider().timerCallback (Mslider::pollTimer);
    sheet.addScaled ("merged 3-5 and 10-11, shapes, bipolar, gate 0.6, range 2-12, playing 9", std::move (edited));

    auto row = std::make_unique<StepConnectButtonPanel>();
    row->setSize (500, 40);
    for (int j : { 2, 3, 9 })
        row->getButton (j).setToggleState (true, juce::dontSendNotification);
    sheet.addScaled ("StepConnectButtonPanel, 2, 3 and 9 on", onDarkPanel (std::move (row), 500, 40));

    auto steps = std::make_unique<Mslider> (modData, 0);
    steps->setSize (162, 70);
    // A slider clamps its value to its range, which in JUCE starts as 0 to 10, so the range is set
    // before the values, which lie between 0.3 and 0.9.
    for (int k = 0; k < Mslider::numSteps; ++k)
        steps->getStep (k).setRange (0.0, 1.0);
    for (int k = 0; k < Mslider::numSteps; ++k)
        steps->getStep (k).setValue (0.3 + 0.6 * std::abs (std::cos (0.3 * k)), juce::dontSendNotification);
    modData.stepSeq[0].dispStep = 6;
    steps->timerCallback (Mslider::pollTimer);
    sheet.addScaled ("Mslider, step 6 playing", onDarkPanel (std::move (steps), 324, 140));
}

namespace
{
/** A unit panel with knobs in a row from the cutoff knob, switched on or off. */
struct DisplayHost : juce::Component, QoFilterDispContext
{
    // Offsets 0 to 2 give a knob, others null. The check guards the cast, which would turn -1 into
    // a huge index.
    juce::Slider* getKnobAfterCutoff (int offset) override { return offset >= 0 && offset < 3 ? &knobs[(size_t) offset] : nullptr; }
    int getFilterModeIndex() const override { return 0; }
    std::array<juce::Slider, 3> knobs;
    std::unique_ptr<FxFilterDispPanel> display;
};

std::unique_ptr<juce::Component> filterDisplay (int unitType, bool enabled, bool hovered)
{
    auto host = std::make_unique<DisplayHost>();
    host->setSize (200, 100);
    host->display = std::make_unique<FxFilterDispPanel> (unitType, fxData);
    host->addAndMakeVisible (*host->display);
    host->display->setBounds (host->getLocalBounds());
    // Disabling the host is enough, since a JUCE component counts as disabled when its parent is.
    host->setEnabled (enabled);
    // Copy comes before draw, so that the drawing pass works on the current fxData.
    host->display->timerCallback (FxFilterDispPanel::copyTimer);
    host->display->timerCallback (FxFilterDispPanel::drawTimer);
    if (hovered)
    {
        const auto centre = host->display->getHandleRect().getCentre();
        const auto now = juce::Time::getCurrentTime();
        host->display->mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre, {}, 1.0f, 0.0f,
                                                    0.0f, 0.0f, 0.0f, host->display.get(), host->display.get(), now, centre, now, 0, false));
    }
    return host;
}
} // namespace

void fillFilterDisplays (GallerySheet& sheet)
{
    // Each curve is the unit's own display design for the control values the handle shows.
    fxData.biquad.filterType = 5;
    fxData.biquad.cutoff.value = 0.52f;
    fxData.biquad.q.value = 0.4f;
    fxData.biquad.gain.value = 0.75f;
    QoBiquadDisplay biquad;
    biquad.post ({ fxData.biquad.cutoff.value, fxData.biquad.q.value, QoBiquadEngine::gainFactor (fxData.biquad.gain.value), 5 });
    biquad.handOver (fxData.biquad);

    fxData.ladder.cutoff.value = 0.45f;
    fxData.ladder.resonance.value = 0.6f;
    QoLadderDisplay ladder;
    ladder.post ({ fxData.ladder.cutoff.value, fxData.ladder.resonance.value, 0.0f, 0 });
    ladder.handOver (fxData.ladder);

    fxData.filterDl.filterCenter.value = 0.5f;
    fxData.filterDl.filterWidth.value = 0.4f;
    QoFilterDlDisplay filterDelay;
    filterDelay.post ({ fxData.filterDl.filterCenter.value, fxData.filterDl.filterWidth.value });
    filterDelay.handOver (fxData.filterDl);

    const char* names[] = { "biquad BELL", "ladder", "filter delay" };
    for (int type = 0; type < 3; ++type)
    {
        sheet.addScaled (names[type], filterDisplay (type, true, false));
        sheet.addScaled (juce::String (names[type]) + ", handle hovered", filterDisplay (type, true, true));
        sheet.addScaled (juce::String (names[type]) + ", unit off", filterDisplay (type, false, false));
    }
    // Done last, because it overwrites the coefficients that the filter delay cells above need for
    // their curve.
    fxData.filterDl.dispCoefs = { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    sheet.addScaled ("filter delay, a0 = 0: no curve", filterDisplay (2, true, false));
}
