/*
 * Builds, binds and lays out the panel shared by the two record and playback units, taking titles,
 * texts and icon from an Identity. Recording time has two knobs, one free and one synced, which
 * occupy the same place and share their modulation assignments. The constructor makes the controls
 * and registers them with the time panel base, prepareParams connects them to the unit tree, and
 * layOut cuts the area into three rows from the top down.
 */
#include "gui/fx/FX_PlaybackPanelBase.h"

#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

#include <cmath>

namespace
{
/** Single-precision 0.4, as the knob's default stores it. */
constexpr float durationDefault = 0.4f;

/** Defaults in the order initialize writes them; d1 .. d4 are written though the synced knob
    takes its assignments from c1 .. c4. */
const std::vector<FxUnitDefaults::Control>& playbackDefaultRows()
{
    // The values repeat the defaults used in knobRows and prepareParams and have to agree with
    // them. Duration's constant is widened from float, giving about 0.400000006, so the number
    // written here equals the knob's own default where a double 0.4 would not.
    static const std::vector<FxUnitDefaults::Control> rows {
        { 'e', 0.0, true }, { 'f', 0.0, false }, { 'g', 0.0, false }, { 'k', 1.0, false }, { 'l', 0.0, false },
        { 'c', (double) durationDefault, true }, { 'd', 2.0, true }, { 'h', 0.5, true }, { 'i', 0.5, true },
        { 'j', 1.0, true }, { 'm', 0.5, true }
    };
    return rows;
}

// Indexed in step with knobs and knobLabels. Duration must stay first, because time sync, binding
// and layout all refer to it as knobs[0].
const FX_TimeFxPanelBase::KnobRows knobRows { {
    { "Duration", "Sets the recording time", 'c', durationDefault, 0.7, FX_PlaybackPanelBase::durationText },
    { "Play Spd", "Sets the playback speed", 'h', 0.5f, 0.65, FX_PlaybackPanelBase::speedText },
    { "Volume", "Controls the output volume", 'i', 0.5f, 0.68, FX_PlaybackPanelBase::volumeText },
    { "Mix", "Adjusts the mix balance", 'j', 1.0f, 0.7, FX_PlaybackPanelBase::mixText },
} };

const juce::NormalisableRange<double> unitRange { 0.0, 1.0 };

} // namespace

const juce::StringArray& FX_PlaybackPanelBase::rateNames()
{
    // Each division is twice as long as the one before. The header's numRates states the same
    // count, so keep the two equal.
    static const juce::StringArray names { "1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1", "2/1", "4/1" };
    return names;
}

juce::String FX_PlaybackPanelBase::durationText (double v)
{
    // Floors after scaling: a curve result of 0.5 gives 503.25 and reads "503 ms".
    return FxValueText::number (std::floor (5.0 + 996.5 * FxValueText::expCurve20 (v))) + " ms";
}

juce::String FX_PlaybackPanelBase::speedText (double v)
{
    // The centre gets a fixed text with its decimal; the two halves on either side have different
    // slopes.
    if (v == 0.5)
        return "x1.0";
    // The upper half covers 1 to 4 times: 0.75 gives 250 hundredths, a speed of 2.5.
    if (v > 0.5)
        return "x" + FxValueText::number (std::floor (600.0 * (v - 0.5) + 100.0) * 0.01);
    // The lower half covers 0.25 to 1 times: 0.25 gives 62.5, floored to 62 hundredths, a speed of
    // 0.62.
    return "x" + FxValueText::number (std::floor (150.0 * v + 25.0) * 0.01);
}

juce::String FX_PlaybackPanelBase::volumeText (double v)
{
    // A plain number from 0 to 200, with 100 at the centre; 0.333 gives 66.6 and reads "66".
    return FxValueText::number (std::floor (200.0 * v));
}

juce::String FX_PlaybackPanelBase::mixText (double v)
{
    return FxValueText::percentHalfEven (v);
}

juce::String FX_PlaybackPanelBase::lowPassText (double v)
{
    // The constants are ln 50.05 and ln (20001 / 50.05), so the cutoff rises evenly in pitch from
    // 50.05 to 20001 Hz and passes about 1000.5 Hz at 0.5.
    return FxValueText::cutHz (std::exp (3.9130225057612296 + 5.9905150455249405 * v));
}

juce::String FX_PlaybackPanelBase::highPassText (double v)
{
    // The constants are ln 20.05 and ln (5001 / 20.05), a sweep from 20.05 to 5001 Hz with about
    // 316.6 Hz at 0.5.
    return FxValueText::cutHz (std::exp (2.998229153752578 + 5.519164017666326 * v));
}

FX_PlaybackPanelBase::FX_PlaybackPanelBase (int id, FxDataHandler& fxDataToUse, const Identity& identity)
    : FX_TimeFxPanelBase (id, fxDataToUse, identity.presetExtension, identity.title, 0.85f, 1.25f, playbackDefaultRows())
{
    make.sliderFontSize = 0.6;

    addAndMakeVisible (clockTypeButton);
    make.modPair (activateModKnobs);

    makeCaptions (knobLabels, knobRows);
    for (auto* caption : { &lpLabel, &hpLabel })
    {
        make.label (*caption, caption == &lpLabel ? "LP" : "HP", make.textColour(), 0.75f);
        caption->setJustificationType (juce::Justification::centred);
    }

    makeKnobs (knobs, knobRows);
    make.knob (syncTimeKnob, "Time");
    syncTimeKnob.valueSlider.setTooltip ("Sets the recording time");

    make.button (syncButton, "sync", {});
    syncButton.setTooltip ("BPM sync");
    // Passes both time knobs to the base together with the button and clock type that go with
    // them.
    setTimeSync (syncButton, knobs[0], syncTimeKnob, clockTypeButton, rateNames());

    make.triggerButton (activateButton, identity.activateText, identity.activateIcon, identity.activateTooltip);

    make.slider (lpSlider, "LP", {});
    make.slider (hpSlider, "HP", {});
    for (auto* box : { &lpSlider, &hpSlider })
        FxPanelMakers::frameNumberBox (*box, 0.7);
    lpSlider.setTooltip ("Sets the cutoff frequency of the lowpass filter");
    hpSlider.setTooltip ("Sets the cutoff frequency of the highpass filter");

    makePanKnob();

    setTriggerControl (activateButton, activateModKnobs);
    // These are the controls that do not come from knobRows. The explicit list type is needed
    // because the pointers have different classes.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &syncTimeKnob, &clockTypeButton, &syncButton,
                                                                        &activateButton, &activateModKnobs, &lpLabel,
                                                                        &lpSlider, &hpLabel, &hpSlider, &panKnob })
        poweredControls.push_back (c);
}

void FX_PlaybackPanelBase::makePanKnob()
{
    // A flat rotary knob, not a number box: the centre marker and "L" / "R" come with the name.
    const auto& c = make.colours().colour;
    addAndMakeVisible (panKnob);
    auto& value = panKnob.valueSlider;
    value.setName ("Pan");
    panKnob.setBgColor (c[QoVorbel4_ColorTheme::knobBg]);
    value.setColour (juce::Slider::textBoxTextColourId, c[QoVorbel4_ColorTheme::filterKnobText].brighter (0.3f));
    value.setColour (juce::Slider::thumbColourId, juce::Colours::white);

    const auto outline = c[QoVorbel4_ColorTheme::filterKnobOutline].darker (0.05f);
    for (auto& slot : { &panKnob.slots[0], &panKnob.slots[1] })
    {
        slot->thumbColour = outline;
        slot->depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, outline);
    }
    panKnob.slotSizeFactor = 0.3f;
    // slotSizeFactor is a plain field, so the knob is laid out again by hand after it changes.
    panKnob.resized();

    // The slider keeps only a pointer to this look, so the look has to outlive the knob. The make
    // helper is inherited, and base members are destroyed after this class's own.
    value.setLookAndFeel (&make.flatKnobLook.get());
    value.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffbbbbbb));
    value.getProperties().set (QoLafProps::fontface, "Medium");
    value.getProperties().set (QoLafProps::fontsize, 1.5);
    make.setVelocityDrag (value);
    panKnob.setCenter (0.0, 0.01);
}

void FX_PlaybackPanelBase::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);
    const auto id = [this] (const char* suffix) { return head + suffix; };

    bindKnob (knobs[0], knobRows[0], attacher);

    // The synced value has its own key letter, "d", in whole steps from 0 to 7. The last argument
    // is Duration's prefix, so modulation assigned to either time knob applies to both.
    syncTimeKnob.prepareParams (unitTree, attacher, id ("d"), 2.0f, { 0.0, 7.0, 1.0 }, id ("c"));

    // The button and its modulation pair share the letter "e": the button takes "e0" and the pair
    // gets the bare prefix.
    attacher.attachToButton (unitTree, id ("e0"), false, activateButton, true);
    activateModKnobs.prepareParams (unitTree, attacher, id ("e"));
    attacher.attachToButton (unitTree, id ("f0"), false, syncButton, true);
    clockTypeButton.prepareParams (unitTree, attacher, id ("g0"), 0);

    // Starts at 1 because Duration is already bound above.
    for (size_t k = 1; k < knobs.size(); ++k)
        bindKnob (knobs[k], knobRows[k], attacher);
    // Play Spd has its neutral value, x1.0, in the middle of its travel.
    knobs[1].valueSlider.getProperties().set (QoLafProps::biflag, 1.0);

    // The lowpass starts at the top of its range and the highpass at the bottom, so by default
    // both cut as little as they can.
    attacher.attachToSlider (unitTree, id ("k0"), 1.0f, unitRange, lpSlider);
    lpSlider.textFromValueFunction = lowPassText;
    attacher.attachToSlider (unitTree, id ("l0"), 0.0f, unitRange, hpSlider);
    hpSlider.textFromValueFunction = highPassText;
    panKnob.prepareParams (unitTree, attacher, id ("m"), 0.5f, unitRange, {});

    finishBinding (attacher);
}

void FX_PlaybackPanelBase::layOut (juce::Rectangle<int> R)
{
    const auto full = R;

    // Row 1, right to left: the pan knob, a gap, the activate pair, the activate button.
    const int t = share (0.41f, full.getHeight());
    // Each removeFrom call shrinks the rectangle it is called on and returns the piece, so the
    // order of the cuts decides the layout and later fractions apply to what is left.
    auto row1 = R.removeFromTop (t);
    const int g = juce::jlimit (1, 8, share (0.07f, t));
    row1.removeFromBottom (g);
    const int h1 = row1.getHeight();

    auto P = row1.removeFromRight (share (0.33f, full.getWidth()));
    const int p = P.getWidth();
    P.removeFromRight (share (0.05f, p));
    panKnob.setBounds (P);
    row1.removeFromRight (share (0.09f, p));

    // The pair's box starts a pixel right of the button's: a 1-pixel line parts the two boxes.
    auto Q = row1.removeFromRight (share (0.22f, row1.getWidth()));
    const auto B = row1;
    activateButton.setBounds (B.reduced (share (0.1f, B.getWidth()), share (0.15f, h1)));
    // Trimmed before triggerBoxes receives Q, so that the drawn box shows the parting line too.
    Q.removeFromLeft (1);
    activateModKnobs.setBounds (Q.reduced (juce::jmax (1, share (0.1f, Q.getWidth())), juce::jmax (1, share (0.08f, h1))));

    // Row 2: sync and clock type on the left, the cutoffs on the right.
    const int h2 = juce::jmin (R.getHeight(), share (0.43f, h1));
    auto row2 = R.removeFromTop (h2);
    const int q = share (0.65f, full.getWidth());
    auto RB = row2.removeFromRight (q);
    RB.removeFromLeft (share (0.05f, q));
    const auto LB = row2;

    auto boxes = triggerBoxes (B, Q);
    boxes.addRoundedRectangle (LB.toFloat(), 2.0f);
    boxes.addRoundedRectangle (RB.toFloat(), 2.0f);
    setBoxes (boxes, B, 0.225f * (float) h1);

    // The gap is limited to the height left, and the knobs take the rest: of 200 pixels, about 82
    // go to row 1, 33 to row 2, 8 to the gap and 77 to the knobs.
    R.removeFromTop (juce::jmin (R.getHeight(), share (0.25f, h2)));
    const auto row3 = R;

    auto S = LB.reduced (share (0.05f, LB.getWidth()), juce::jmax (1, share (0.18f, h2)));
    syncButton.setBounds (S.removeFromLeft (share (0.3f, S.getWidth())));
    // The 88 percent is of the width left after the sync button, and the other 12 percent becomes
    // the gap between the two.
    clockTypeButton.setBounds (S.removeFromRight (share (0.88f, S.getWidth())));

    auto U = RB.reduced (share (0.035f, RB.getWidth()), juce::jmax (1, share (0.08f, h2)));
    const int v = share (0.18f, U.getHeight());
    // Measured once before either cut, so both pieces are equally wide, with about 6 percent
    // between them.
    const int pieceWidth = share (0.47f, U.getWidth());
    auto hpPiece = U.removeFromLeft (pieceWidth).reduced (0, v);
    auto lpPiece = U.removeFromRight (pieceWidth).reduced (0, v);
    // The piece is passed by value, so cutting it up here leaves the caller's rectangle alone.
    const auto placeCutoff = [&] (juce::Rectangle<int> piece, juce::Label& caption, juce::Slider& box)
    {
        const int captionWidth = share (0.3f, piece.getWidth());
        caption.setBounds (piece.removeFromLeft (captionWidth));
        piece.removeFromLeft (juce::jmax (1, (int) (0.15 * (double) captionWidth)));
        box.setBounds (piece);
    };
    placeCutoff (hpPiece, hpLabel, hpSlider);
    placeCutoff (lpPiece, lpLabel, lpSlider);

    // Row 3: the four knobs under their captions; the synced time shares Duration's place.
    layOutKnobRow (knobLabels, knobs, full, row3.getY(), row3.getHeight());
    // Must follow layOutKnobRow, which gives knobs[0] the bounds copied here.
    syncTimeKnob.setBounds (knobs[0].getBounds());
}
