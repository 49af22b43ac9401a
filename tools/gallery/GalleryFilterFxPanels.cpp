// Gallery page of the biquad, ladder, vibrato, dual comb, three-band EQ and tilt EQ panels: each unit on,
// off and minimised, the biquad in a mode with a gain, modulated knobs, the EQ displays before and after
// a response is published, bound to one rack tree as in the editor.

#include "GalleryFamilies.h"
#include "GalleryFxUnitPage.h"
#include "GalleryVowelTrePanPanels.h"

#include "gui/fx/FX_3BandEqPnl.h"
#include "gui/fx/FX_BiquadPnl.h"
#include "gui/fx/FX_DualCombPnl.h"
#include "gui/fx/FX_LadderPnl.h"
#include "gui/fx/FX_TiltEqPnl.h"
#include "gui/fx/FX_VibratoPnl.h"

using namespace GalleryFxUnits;

namespace
{
using GalleryEqCoefs = juce::dsp::IIR::Coefficients<double>;

/** Publishes the product of the stages' magnitudes at the EQ engines' 80 frequencies, 20 · 1050^(i / 80) Hz,
    as an engine would. */
void publishGalleryResponse (FxResponseCurve& curve, std::initializer_list<GalleryEqCoefs::Ptr> stages)
{
    // Stages passed in must be designed for this same rate, or their corner frequencies would
    // appear shifted in the curve.
    constexpr double rate = 44100.0;
    // Starting at 1.0 keeps the product neutral, so an empty stage list publishes a flat response.
    std::vector<double> magnitudes (80, 1.0);
    // The points are evenly spaced on a logarithmic scale: i = 0 gives 20 Hz, i = 40 about 648 Hz
    // and i = 79 about 19.25 kHz. The 21 kHz end of the formula is not reached. Magnitudes are
    // linear factors, not decibels.
    for (size_t i = 0; i < magnitudes.size(); ++i)
        for (const auto& stage : stages)
            magnitudes[i] *= stage->getMagnitudeForFrequency (20.0 * std::pow (1050.0, (double) i / 80.0), rate);
    curve.publishCurve (magnitudes.data(), (int) magnitudes.size());
}
} // namespace

void fillFilterFxPanels (GallerySheet& sheet)
{
    Page page { sheet };
    page.host.setSize (1160, 760);

    // The panels are used again in the closing loop, so the settings made on them here also show
    // in their minimised pictures.
    auto& biquad = page.add<FX_BiquadPnl> (15);
    page.showStates ("BIQUAD (LP: no gain)", biquad);
    // triggerClick posts the click instead of performing it, so the mode changes when the message
    // loop next runs, not on this line.
    biquad.modeButton->getButton (5).triggerClick();
    biquad.knobs[2].valueSlider.setValue (0.8);
    page.show ("BIQUAD BELL, gain +7.2 dB", biquad);
    biquad.powerButton.setToggleState (false, juce::sendNotification);
    page.show ("BIQUAD BELL off: the gain stays usable", biquad);
    // Switched on again before the next picture, which would otherwise show the modulation on a
    // disabled unit.
    biquad.powerButton.setToggleState (true, juce::sendNotification);
    // Modulation is entered through the unit's tree, under the panel's own id prefix. The null
    // undo manager keeps these changes out of any undo history.
    biquad.unitTree.setProperty (biquad.head + "c1", 2.0, nullptr);
    biquad.unitTree.setProperty (biquad.head + "c2", -0.5, nullptr);
    page.show ("BIQUAD cutoff modulated", biquad);

    auto& ladder = page.add<FX_LadderPnl> (16);
    page.showStates ("LADDER", ladder);
    ladder.modeButton->getButton (1).triggerClick();
    ladder.knobs[0].valueSlider.setValue (0.6);
    ladder.knobs[1].valueSlider.setValue (0.7);
    ladder.smoothSlider.setValue (0.8);
    ladder.unitTree.setProperty (ladder.head + "d1", 1.0, nullptr);
    ladder.unitTree.setProperty (ladder.head + "d2", 0.6, nullptr);
    page.show ("LADDER BP, reso 70 modulated, smooth 80%", ladder);

    auto& vibrato = page.add<FX_VibratoPnl> (9);
    page.showStates ("VIBRATO", vibrato);
    vibrato.hpBox.setValue (0.5);
    vibrato.lpBox.setValue (0.75);
    vibrato.knobs[3].valueSlider.setValue (0.25);
    vibrato.unitTree.setProperty (vibrato.head + "c1", 3.0, nullptr);
    vibrato.unitTree.setProperty (vibrato.head + "c2", 0.7, nullptr);
    page.show ("VIBRATO filtered, gain -6 dB, rate modulated", vibrato);

    auto& comb = page.add<FX_DualCombPnl> (13);
    page.showStates ("DUAL COMB", comb);
    comb.switches[0].setToggleState (true, juce::sendNotification);
    comb.switches[2].setToggleState (true, juce::sendNotification);
    comb.knobs[3].valueSlider.setValue (0.8);
    comb.unitTree.setProperty (comb.head + "d1", 2.0, nullptr);
    comb.unitTree.setProperty (comb.head + "d2", 0.5, nullptr);
    page.show ("DUAL COMB long first comb, XFB, tone +60, Delay2 modulated", comb);

    auto& eq = page.add<FX_3BandEqPnl> (17);
    // Has to come before the first publish below, since it shows the display without any curve.
    page.show ("3BAND EQ on, nothing published yet: no curve", eq, 350);
    publishGalleryResponse (page.fxData.threeBandEq, {});
    // Runs the display's timer handler by hand, so the picture does not depend on when a timer
    // next fires.
    eq.getDisplay().timerCallback (FxEqCurveDisplay::refreshTimer);
    page.showStates ("3BAND EQ flat", eq);
    // The caption below pairs 0.8 with +6 dB, 0.3 with -4 dB and 1.0 with +10 dB, which fits a 20
    // dB range centred on 0.5.
    eq.bandSliders[3].setValue (0.8);
    eq.bandSliders[4].setValue (0.3);
    eq.bandSliders[5].setValue (1.0);
    eq.hpSlider.setValue (0.5);
    eq.lpSlider.setValue (0.75);
    eq.unitTree.setProperty (eq.head + "d1", 2.0, nullptr);
    eq.unitTree.setProperty (eq.head + "d2", 0.6, nullptr);
    // Has to equal the rate in publishGalleryResponse, which evaluates the stages designed here.
    constexpr double rate = 44100.0;
    // The sliders do not produce this curve; it is computed from the stages listed here, so
    // changing a slider above means changing its stage too. Shelf gains are linear factors: 2.0 is
    // about +6 dB and 3.16 about +10 dB.
    publishGalleryResponse (page.fxData.threeBandEq,
                            { GalleryEqCoefs::makeFirstOrderHighPass (rate, 83.6), GalleryEqCoefs::makeLowShelf (rate, 111.9, 0.7, 2.0),
                              GalleryEqCoefs::makePeakFilter (rate, 1100.0, 0.7, 0.5), GalleryEqCoefs::makeHighShelf (rate, 4890.0, 0.7, 3.16),
                              GalleryEqCoefs::makeFirstOrderLowPass (rate, 11666.0) });
    eq.getDisplay().timerCallback (FxEqCurveDisplay::refreshTimer);
    page.show ("3BAND EQ +6, -4, +10 dB, HP 83.6 Hz, LP 11.7 kHz, Mid Freq modulated", eq);

    auto& tiltEq = page.add<FX_TiltEqPnl> (19);
    page.show ("TILT EQ on, nothing published yet: marker only", tiltEq, 350);
    publishGalleryResponse (page.fxData.tiltEq, {});
    tiltEq.getDisplay().timerCallback (FxEqCurveDisplay::refreshTimer);
    page.showStates ("TILT EQ flat", tiltEq);
    // These two values are repeated in center.value and tilt.value below and have to stay equal to
    // them, or the marker would disagree with the knobs.
    tiltEq.knobs[0].valueSlider.setValue (0.3);
    tiltEq.knobs[1].valueSlider.setValue (0.8);
    tiltEq.hpSlider.setValue (0.3);
    tiltEq.unitTree.setProperty (tiltEq.head + "e1", 4.0, nullptr);
    tiltEq.unitTree.setProperty (tiltEq.head + "e2", -0.4, nullptr);
    // The page's data model does not follow its tree: the marker's values are set as the model would.
    page.fxData.tiltEq.center.value = 0.3f;
    page.fxData.tiltEq.tilt.value = 0.8f;
    // The two shelves share one corner and have nearly reciprocal gains: 0.66 is about -3.6 dB and
    // 1.51 about +3.6 dB, together the 7.2 dB tilt of the caption.
    publishGalleryResponse (page.fxData.tiltEq, { GalleryEqCoefs::makeFirstOrderHighPass (rate, 64.6),
                                                  GalleryEqCoefs::makeLowShelf (rate, 181.2, 0.64, 0.66),
                                                  GalleryEqCoefs::makeHighShelf (rate, 181.2, 0.64, 1.51) });
    tiltEq.getDisplay().timerCallback (FxEqCurveDisplay::refreshTimer);
    page.show ("TILT EQ center 181.2 Hz, tilt 7.2 dB, HP 64.6 Hz, Q modulated", tiltEq);

    showVowelAndTrePanPanels (page);

    // Comes last because the panels are left minimised and resized.
    for (auto* panel : std::initializer_list<FX_UnitPanelBase*> { &biquad, &ladder, &vibrato, &comb, &eq, &tiltEq })
    {
        panel->minimizeButton.setToggleState (true, juce::sendNotification);
        // Set after the toggle, so this is the size the picture gets. The cast drops the fraction:
        // a rackHeight of 178 would give 23.496 and so a width of 23.
        panel->setBounds (0, 0, (int) (0.132f * (float) rackHeight), unitHeight);
        page.show (panel->titleLabel.getText() + " minimised", *panel);
    }
}
