/*
 * Builds, binds and lays out the controls of a triggered envelope unit and keeps its drawn curve
 * in step with them. The constructor makes the widgets and listens to four sliders; prepareParams
 * ties the controls to the unit tree, which has to be adopted first. Binding, initialize and
 * slider changes all start the same timer, and its callback copies the slider values into the
 * display and rebuilds the path. The display's visibility follows both the power and the enabled
 * state.
 */
#include "gui/fx/FX_TrigEnvPnl.h"

#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

#include <cmath>

namespace
{
/** Defaults in the order initialize writes them; k0 belongs to no control. */
const std::vector<FxUnitDefaults::Control>& trigEnvDefaultRows()
{
    // Each control's value repeats the default it is bound with, in knobRows or in prepareParams,
    // so a default has to be changed in both places.
    static const std::vector<FxUnitDefaults::Control> rows { { 'k', 0.0, false }, { 'g', 0.0, true }, { 'c', 0.0, true },
                                                             { 'd', 0.25, true }, { 'e', 0.5, true }, { 'f', 1.0, true },
                                                             { 'h', 0.5, true },  { 'i', 0.5, true } };
    return rows;
}

// Floors instead of rounding and adds no unit: 0.999 gives 99.
juce::String floorPercent (double v) { return FxValueText::number (std::floor (100.0 * v)); }
juce::String mixText (double v) { return floorPercent (v) + "%"; }

/** The time texts depend on the track: ctrlSqTargetIsChanged installs them. */
const FX_TimeFxPanelBase::KnobRows knobRows { { { "Attack", "Sets the attack time", 'c', 0.0f, 0.7 },
                                               { "Hold", "Sets the hold time", 'd', 0.25f, 0.65 },
                                               { "Decay", "Sets the decay time", 'e', 0.5f, 0.68 },
                                               { "Mix", "Adjusts the mix balance", 'f', 1.0f, 0.7, mixText } } };

/** (offset, scale) of the Attack, Hold and Decay times in ms. */
constexpr std::array<std::pair<double, double>, 3> timeCurves { { { 0.03, 300.47 }, { 0.0, 1001.5 }, { 0.05, 1001.45 } } };

const juce::NormalisableRange<double> unitRange { 0.0, 1.0 };
} // namespace

FX_TrigEnvPnl::FX_TrigEnvPnl (int id, FxDataHandler& fxDataToUse)
    : FX_TimeFxPanelBase (id, fxDataToUse, ".fxenvt", "ENVTRIG", 0.85f, 1.25f, trigEnvDefaultRows())
{
    make.sliderFontSize = 0.57;

    for (auto* pair : { &trigModKnobs, &shapeModKnobs, &gainModKnobs })
        make.modPair (*pair);
    shapeModKnobs.sideBySide = true;
    gainModKnobs.sideBySide = true;

    addAndMakeVisible (envDisplay);

    makeCaptions (knobLabels, knobRows);

    make.label (shapeLabel, "Shape", make.textColour(), 0.58f);
    make.label (gainLabel, "Gain", make.textColour(), 0.62f);
    shapeLabel.setJustificationType (juce::Justification::centred);
    gainLabel.setJustificationType (juce::Justification::centred);

    makeKnobs (knobs, knobRows);

    make.triggerButton (trigButton, "Trig", "trig", "Trigs the envelope");
    trigButton.momentary = true;

    make.slider (shapeSlider, "Shape", {});
    make.slider (gainSlider, "Lev", {});
    for (auto* box : { &shapeSlider, &gainSlider })
        FxPanelMakers::frameNumberBox (*box, 0.7);
    shapeSlider.setTooltip ("Coontrols the envelope shape");
    gainSlider.setTooltip ("Controls the output gain level");

    for (auto* slider : displayedSliders())
        slider->getValueObject().addListener (&displayValueListener);

    setTriggerControl (trigButton, trigModKnobs);
    // envDisplay is left out of this list because updateDisplayVisibility shows and hides it.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &shapeLabel, &shapeSlider, &shapeModKnobs, &gainLabel,
                                                                        &gainSlider, &gainModKnobs, &trigButton, &trigModKnobs })
        poweredControls.push_back (c);
}

FX_TrigEnvPnl::~FX_TrigEnvPnl()
{
    // Members are destroyed before the MultiTimer base, so the timer stops here, while all that
    // its callback reads still exists. displayValueListener is declared after the sliders and dies
    // before them; detaching it keeps their Values from pointing at a dead listener.
    stopTimer (displayTimer);
    for (auto* slider : displayedSliders())
        slider->getValueObject().removeListener (&displayValueListener);
}

// Gives the constructor's registration and the destructor's removal the same list. A further value
// read by timerCallback belongs here too, or its changes would not redraw the curve.
std::array<juce::Slider*, 4> FX_TrigEnvPnl::displayedSliders() noexcept
{
    return { &knobs[0].valueSlider, &knobs[1].valueSlider, &knobs[2].valueSlider, &shapeSlider };
}

double FX_TrigEnvPnl::timeMs (int knobIndex, double v)
{
    // The clamp keeps a stray index inside the table: 5 would read the Decay pair (0.05, 1001.45).
    const auto [offset, scale] = timeCurves[(size_t) juce::jlimit (0, 2, knobIndex)];
    return offset + scale * FxValueText::expCurve20 (v);
}

juce::String FX_TrigEnvPnl::timeText (int knobIndex, double v, bool gated)
{
    // With a track the text is a bare number: 0.5 gives 50, with no unit.
    if (gated)
        return floorPercent (v);
    return FxValueText::floorBands (timeMs (knobIndex, v)) + " ms";
}

juce::String FX_TrigEnvPnl::gainText (double v)
{
    // 0.75 gives 24 * 0.75 - 12 = 6, shown with a plus. The centre 0.5 gets no sign, and below it
    // the minus comes from the number itself.
    return juce::String (v > 0.5 ? "+" : "") + FxValueText::fixed (24.0 * v - 12.0, 1) + "dB";
}

void FX_TrigEnvPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // This may replace unitTree with the rack's existing child, so it comes before every
    // attachment; controls bound earlier would stay on the discarded tree.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (size_t k = 0; k < knobs.size(); ++k)
        bindKnob (knobs[k], knobRows[k], attacher);

    attacher.attachToButton (unitTree, head + "g0", false, trigButton, true);
    trigModKnobs.prepareParams (unitTree, attacher, head + "g");

    attacher.attachToSlider (unitTree, head + "h0", 0.5f, unitRange, shapeSlider);
    shapeSlider.textFromValueFunction = floorPercent;
    shapeModKnobs.prepareParams (unitTree, attacher, head + "h");

    attacher.attachToSlider (unitTree, head + "i0", 0.5f, unitRange, gainSlider);
    gainSlider.getProperties().set (QoLafProps::biflag, 1);
    gainSlider.textFromValueFunction = gainText;
    gainModKnobs.prepareParams (unitTree, attacher, head + "i");

    finishBinding (attacher);
    // Draws the curve even when binding changes no slider value and the listener stays silent. A
    // change in the meantime restarts this same timer with its shorter delay.
    startTimer (displayTimer, bindRefreshMs);
}

void FX_TrigEnvPnl::initialize()
{
    FX_TimeFxPanelBase::initialize();
    // Needed when the values already were at their defaults, since no change is then reported.
    startTimer (displayTimer, initRefreshMs);
}

void FX_TrigEnvPnl::ctrlSqTargetIsChanged()
{
    FX_TimeFxPanelBase::ctrlSqTargetIsChanged();

    const bool gated = getTrack() >= 1;
    // Only the three time knobs switch; Mix keeps its percent text. The lambdas hold copies of k
    // and gated, so the text form stays fixed until the next call.
    for (int k = 0; k < 3; ++k)
        knobs[(size_t) k].valueSlider.textFromValueFunction = [k, gated] (double v) { return timeText (k, v, gated); };

    // Assigning a text function does not redraw a slider by itself.
    for (auto& knob : knobs)
        knob.valueSlider.repaint();
}

void FX_TrigEnvPnl::onoffButtonStateChange()
{
    FX_TimeFxPanelBase::onoffButtonStateChange();
    updateDisplayVisibility();
}

void FX_TrigEnvPnl::enablementChanged()
{
    FX_TimeFxPanelBase::enablementChanged();
    updateDisplayVisibility();
}

// Depends on two states that change separately, so both onoffButtonStateChange and
// enablementChanged call it after their base versions have run.
void FX_TrigEnvPnl::updateDisplayVisibility()
{
    envDisplay.setVisible (isEnabled() && isOn());
}

void FX_TrigEnvPnl::timerCallback (int timerId)
{
    if (timerId != displayTimer)
        return;

    // A MultiTimer repeats until stopped; stopping it first makes each start a single refresh.
    stopTimer (displayTimer);
    envDisplay.attack = (float) knobs[0].valueSlider.getValue();
    envDisplay.hold = (float) knobs[1].valueSlider.getValue();
    envDisplay.decay = (float) knobs[2].valueSlider.getValue();
    envDisplay.shape = (float) shapeSlider.getValue();
    envDisplay.createPath();
}

void FX_TrigEnvPnl::layOut (juce::Rectangle<int> R)
{
    const int right = R.getRight();

    // Row 1: the display on the left; the trigger and its pair on the right.
    const int T = share (0.41f, R.getHeight());
    // The gap is taken out of the row's own share and never exceeds it, so h1 cannot go negative.
    // At height 210, T is 86, g is 6 and h1 is 80.
    const int g = juce::jmin (T, juce::jlimit (1, 8, share (0.07f, T)));
    const int h1 = T - g;
    const int dw = share (0.49f, R.getWidth());
    const juce::Rectangle<int> display (R.getX(), R.getY(), dw, h1);
    envDisplay.setBounds (display.reduced (1, 1));

    const int pw = share (0.25f, dw), tw = dw - pw;
    const juce::Rectangle<int> B (right - dw, R.getY(), tw, h1);
    trigButton.setBounds (B.reduced (share (0.1f, tw), share (0.15f, h1)));
    // Leaves one pixel between the trigger's box and its pair's box, or none when the pair has no
    // width.
    const int cut = juce::jmin (pw, 1);
    const juce::Rectangle<int> Q (right - pw + cut, R.getY(), pw - cut, h1);
    trigModKnobs.setBounds (Q.reduced (juce::jmax (1, share (0.1f, Q.getWidth())), juce::jmax (1, share (0.08f, h1))));

    // Row 2: Shape on the left, Gain on the right.
    const int h2 = juce::jmin (R.getHeight() - T, share (0.43f, h1));
    const juce::Rectangle<int> L2 (R.getX(), R.getY() + T, dw, h2), R2 (right - dw, R.getY() + T, dw, h2);

    auto boxes = triggerBoxes (B, Q);
    boxes.addRoundedRectangle (display.toFloat(), 2.0f);
    boxes.addRoundedRectangle (L2.toFloat(), 2.0f);
    boxes.addRoundedRectangle (R2.toFloat(), 2.0f);
    setBoxes (boxes, B, 0.19f * (float) h1);

    const int hm = share (0.03f, dw), vm = share (0.22f, h2);
    const int iw = juce::jmax (dw - 2 * hm, 0), ch = juce::jmax (h2 - 2 * vm, 0), y2 = R.getY() + T + vm;
    // Caption, box and pair split the inner width in turn, each share taken from what the last one
    // left: 160 gives a caption column of 43, a box of 63, and 54 for the gap and the pair.
    const int lc = share (0.27f, iw), r = iw - lc, sw = share (0.54f, r), r2 = r - sw, gap = share (0.11f, r2);
    const auto placeRow = [&] (int x, juce::Label& caption, juce::Slider& box, PairOfModKnobs& pair)
    {
        caption.setBounds (x + hm, y2, lc - share (0.1f, lc), ch);
        box.setBounds (x + hm + lc, y2, sw, ch);
        pair.setBounds (x + hm + lc + sw + gap, y2, r2 - gap, ch);
    };
    placeRow (R.getX(), shapeLabel, shapeSlider, shapeModKnobs);
    placeRow (right - dw, gainLabel, gainSlider, gainModKnobs);

    // Row 3: the four knobs under their captions.
    const int gap3 = juce::jmin (R.getHeight() - T - h2, share (0.25f, h2));
    layOutKnobRow (knobLabels, knobs, R, R.getY() + T + h2 + gap3, R.getHeight() - T - h2 - gap3);
}
