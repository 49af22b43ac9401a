/*
 * Builds, binds, resets and lays out the controls that the reverb panels have in common. One table
 * of six rows supplies the knobs' captions, tooltips, letters, defaults and value texts, so
 * construction, binding and reset agree by index. The constructor joins the section's default rows
 * with the panel's own; initialize writes both lists and finishBinding uses the modulated one. A
 * derived panel calls bindSection, makes its own bindings, then calls finishBinding. It also
 * supplies layOut, which resized skips while the unit is minimised, and can build it from the
 * layout helpers here.
 */
#include "gui/fx/FX_ReverbPanelBase.h"

#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

#include <cmath>

namespace
{
using ReverbTheme = QoVorbel4_ColorTheme;

// The index into this table is also the index into knobs and knobLabels, and layOutKnobRows puts 0
// to 2 in the upper row and 3 to 5 in the lower. Reordering the rows therefore moves knobs on
// screen, while changing a letter changes the parameter a knob is bound to. The table is built
// once, on the first call.
const std::array<FxKnobRow, FX_ReverbPanelBase::numKnobs>& reverbKnobRows()
{
    using P = FX_ReverbPanelBase;
    static const std::array<FxKnobRow, P::numKnobs> rows { {
        { "PreDelay", "Sets the pre-delay time", 'c', 0.0f, false, P::preDelayText },
        { "HiDamp", "Sets the hi damp factor, reduces the high-frequency in the reverb", 'd', 0.5f, false, P::hiDampText },
        { "Gain", "Sets the output gain", 'e', 0.5f, true, P::gainText },
        { "HP", "Sets the cutoff frequency of the highpass filter", 'f', 0.0f, false, P::highPassText },
        { "LP", "Sets the cutoff frequency of the lowpass filter", 'g', 1.0f, false, P::lowPassText },
        { "Mix", "Adjusts the mix balance", 'h', 0.3f, false, P::percentText },
    } };
    return rows;
}

// These two serve both the rows that initialize writes and the bindings in bindSection, so a reset
// lands on the same default the sliders were bound with.
constexpr float reverbDecayDefault = 0.35f;
constexpr float reverbReleaseDefault = 0.5f;

/** The section's rows as initialize writes them: the duck boxes, then the modulated rows. */
std::vector<FxUnitDefaults::Control> sectionPlainRows() { return { { 'k', 0.0, false }, { 'l', reverbReleaseDefault, false } }; }

// The defaults are widened from float, so Mix is written as about 0.30000001 rather than 0.3, the
// same value its binding gets from the table.
std::vector<FxUnitDefaults::Control> sectionModulatedRows()
{
    std::vector<FxUnitDefaults::Control> rows;
    for (const auto& row : reverbKnobRows())
        rows.push_back ({ row.letter, (double) row.defaultValue, true });
    rows.push_back ({ 'i', (double) reverbDecayDefault, true });
    return rows;
}

// The first list is taken by value and extended, so initialize can pass its const member again and
// again without changing it.
std::vector<FxUnitDefaults::Control> reverbRowsJoined (std::vector<FxUnitDefaults::Control> first, const std::vector<FxUnitDefaults::Control>& second)
{
    first.insert (first.end(), second.begin(), second.end());
    return first;
}

juce::String reverbHexColour (juce::Colour c) { return juce::String::toHexString ((int) c.getARGB()); }
} // namespace

// Both default lists are completed before the body runs and stay constant afterwards. A row the
// panel passes in is thereby reset by initialize with no further code, but the panel must still
// bind its control itself.
FX_ReverbPanelBase::FX_ReverbPanelBase (int id, FxDataHandler& fxDataToUse, const juce::String& extension, const juce::String& title,
                                        float titleSize, float width, std::vector<FxUnitDefaults::Control> ownPlainRows,
                                        std::vector<FxUnitDefaults::Control> ownModulatedRows)
    : FX_UnitPanelBase (id, fxDataToUse),
      plainDefaults (reverbRowsJoined (sectionPlainRows(), ownPlainRows)),
      modulatedDefaults (reverbRowsJoined (sectionModulatedRows(), ownModulatedRows))
{
    const auto& c = make.colours().colour;
    presetExtension = extension;
    // The id must be a valid index into fxPrmHeads. The head found there prefixes the section's
    // parameter names, as in head + "i0" for Decay, so it has to be set before the tree is named
    // after it.
    head = paramHeads->fxPrmHeads[(size_t) id];
    unitTree = juce::ValueTree (head);
    initLabel (titleLabel, title, sideWidgetBgColor, c[ReverbTheme::unitTitleText], titleSize);
    widthFactor = width;
    updateSideWidgetBgColor();

    // Children added later are drawn in front, so the boxes must go in before the controls that
    // sit on them.
    addAndMakeVisible (backgroundShape);
    backgroundShape.setFill (make.boxColour());
    backgroundShape.setInterceptsMouseClicks (false, false);
    make.boxedModPair (decayModKnobs);

    for (size_t k = 0; k < knobLabels.size(); ++k)
        caption (knobLabels[k], reverbKnobRows()[k].caption, c[ReverbTheme::knobBg], 0.9f);
    caption (decayLabel, "Decay", make.boxColour(), 0.79f);
    decayLabel.setJustificationType (juce::Justification::centred);
    caption (duckLabels[0], "Sens", make.boxColour(), 0.99f);
    caption (duckLabels[1], "Rel", make.boxColour(), 0.99f);
    caption (duckLabel, "Duck", make.boxColour(), 1.1f);
    duckLabel.setLookAndFeel (&svgLabelLook.get());

    for (size_t k = 0; k < knobs.size(); ++k)
        valueKnob (knobs[k], reverbKnobRows()[k].caption, reverbKnobRows()[k].tooltip);

    addAndMakeVisible (decaySlider);
    decaySlider.setLookAndFeel (&make.horiSliderLook.get());
    decaySlider.setSliderStyle (juce::Slider::LinearHorizontal);
    decaySlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    decaySlider.setRotaryParameters (juce::MathConstants<float>::pi * 1.05f, juce::MathConstants<float>::pi * 2.95f, true);
    decaySlider.setColour (juce::Slider::backgroundColourId, make.boxColour());
    decaySlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff686868));
    decaySlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    make.setVelocityDrag (decaySlider);
    decaySlider.setTooltip ("Sets the decay time");

    makeBox (sensBox, "The higher this value, the ducking will occur at a lower threshold level");
    makeBox (releaseBox, "Sets the time it takes the ducking signal to return to initial value");

    // Unlike caption and valueKnob, makeBox and the Decay set-up do not register their controls
    // for power switching, so it is done here.
    for (juce::Component* control : std::initializer_list<juce::Component*> { &sensBox, &releaseBox, &decayModKnobs, &decaySlider })
        poweredControls.push_back (control);
}

FX_ReverbPanelBase::~FX_ReverbPanelBase()
{
    duckLabel.setLookAndFeel (nullptr);
}

void FX_ReverbPanelBase::caption (juce::Label& label, const juce::String& text, juce::Colour background, float fontSize)
{
    make.label (label, text, make.textColour(), fontSize);
    label.setColour (juce::Label::backgroundColourId, background);
    // The background is kept twice, as the label's colour and as hexadecimal text in a property.
    // Code that recolours a caption has to change both, or the two will disagree.
    label.getProperties().set (QoLafProps::bgcolor, reverbHexColour (background));
    poweredControls.push_back (&label);
}

// Registers the knob for power switching but binds nothing; bindValueKnob does that later, once
// the unit tree is known.
void FX_ReverbPanelBase::valueKnob (QoModulatableKnob& knob, const juce::String& name, const juce::String& tooltip)
{
    make.knob (knob, name);
    knob.valueSlider.getProperties().set (QoLafProps::fontsize, 0.65);
    knob.valueSlider.setTooltip (tooltip);
    poweredControls.push_back (&knob);
}

void FX_ReverbPanelBase::makeBox (juce::Slider& box, const juce::String& tooltip)
{
    const auto& c = make.colours().colour;
    addAndMakeVisible (box);
    box.setName ("box");
    box.setTooltip (tooltip);
    box.setLookAndFeel (&make.sliderLook.get());
    box.getProperties().set (QoLafProps::outline, 1);
    box.getProperties().set (QoLafProps::fontsize, 0.7);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    box.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    box.setColour (juce::Slider::backgroundColourId, make.boxColour());
    box.setColour (juce::Slider::rotarySliderOutlineColourId, c[ReverbTheme::accent].darker (0.3f));
    box.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff686868));
    box.setColour (juce::Slider::thumbColourId, c[35].brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
    box.setColour (juce::Slider::textBoxTextColourId, juce::Colour (FxPanelMakers::sliderTextColour));
}

// Called by the derived panel before it binds its own controls, since the tree adopted here is the
// one that bindValueKnob attaches to.
void FX_ReverbPanelBase::bindSection (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const auto& row = reverbKnobRows()[k];
        bindValueKnob (knobs[k], row.letter, row.defaultValue, row.text, attacher);
        // Gain is the only bipolar row of the table: its default 0.5 stands for 0 dB, with cut
        // below and boost above.
        if (row.bipolar)
            knobs[k].valueSlider.getProperties().set (QoLafProps::biflag, 1.0);
    }

    // The slider takes the parameter itself, "i0", while the modulation pair gets the bare "i" and
    // works from that prefix.
    attacher.attachToSlider (unitTree, head + "i0", reverbDecayDefault, { 0.0, 1.0 }, decaySlider);
    decayModKnobs.prepareParams (unitTree, attacher, head + "i");

    attacher.attachToSlider (unitTree, head + "k0", 0.0f, { 0.0, 1.0 }, sensBox);
    sensBox.textFromValueFunction = [] (double v) { return FxValueText::percentHalfEven (v, {}); };
    attacher.attachToSlider (unitTree, head + "l0", reverbReleaseDefault, { 0.0, 1.0 }, releaseBox);
    releaseBox.textFromValueFunction = releaseText;
}

void FX_ReverbPanelBase::bindValueKnob (QoModulatableKnob& knob, char letter, float defaultValue, juce::String (*text) (double),
                                        QoParamAttacher& attacher, juce::NormalisableRange<double> range, const juce::String& alternativeHead)
{
    knob.prepareParams (unitTree, attacher, head + juce::String::charToString (letter), defaultValue, range, alternativeHead);
    // A null text keeps whatever formatting the slider already has.
    if (text != nullptr)
        knob.valueSlider.textFromValueFunction = text;
    // The knob was attached before its text function was installed, so the text is rebuilt here;
    // otherwise it could stay in the old format until the next change of value.
    knob.valueSlider.updateText();
}

// The exclusions are taken from modulatedDefaults, which holds the section's rows and the panel's
// own, so a modulatable control left out of the constructor's list would not have its slots
// excluded here.
void FX_ReverbPanelBase::finishBinding (QoParamAttacher& attacher)
{
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, modulatedDefaults);
    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

void FX_ReverbPanelBase::initialize()
{
    if (unitTree.isValid())
        FxUnitDefaults::write (unitTree, head, reverbRowsJoined (plainDefaults, modulatedDefaults));
}

void FX_ReverbPanelBase::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    // The list is filled by caption, valueKnob and the constructor. A derived panel has to add any
    // other control of its own, or that control stays enabled while the unit is off.
    for (auto* control : poweredControls)
        control->setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
}

//==============================================================================
juce::String FX_ReverbPanelBase::preDelayText (double v)
{
    // The curve gives seconds. Scaling by 100000 and stepping by 0.01 turns them into milliseconds
    // cut to two decimals: 0.123456 s becomes 12345 steps, or 123.45 ms.
    const auto seconds = 0.50053 * FxValueText::expCurve20 (v);
    return FxValueText::number (FxValueText::floorStep (seconds, 100000.0, 0.01)) + " ms";
}

juce::String FX_ReverbPanelBase::hiDampText (double v)
{
    return FxValueText::number (std::floor (100.0 * v));
}

juce::String FX_ReverbPanelBase::gainText (double v)
{
    // Runs linearly from -12 dB at 0 through 0 dB at 0.5 to +12 dB at 1. The floor works on
    // hundredths of a decibel, so a value just below the centre already reads -0.01 dB.
    return FxValueText::number (std::floor (2400.0 * v - 1200.0) * 0.01) + " dB";
}

juce::String FX_ReverbPanelBase::highPassText (double v)
{
    // Exponential from 20.01 Hz at 0 to 1300 Hz at 1, so equal knob travel multiplies the
    // frequency by an equal factor.
    return cutoffText (std::exp (2.996232148595642 + 4.1738873948539865 * v));
}

juce::String FX_ReverbPanelBase::lowPassText (double v)
{
    // The same kind of curve, from 300.01 Hz at 0 to just over 20 kHz at 1.
    return cutoffText (std::exp (5.703815807433991 + 4.199676745089637 * v));
}

// The limits are tested on the uncut frequency, so 999.96 Hz still takes the middle branch and
// reads 999.9 Hz. For kilohertz the value is counted in tens of hertz: 1234.5 Hz gives 123 steps
// of 0.01, or 1.23 kHz.
juce::String FX_ReverbPanelBase::cutoffText (double hz)
{
    if (hz < 100.0)
        return FxValueText::number (FxValueText::floorStep (hz, 100.0, 0.01)) + " Hz";
    if (hz < 1000.0)
        return FxValueText::number (FxValueText::floorStep (hz, 10.0, 0.1)) + " Hz";
    return FxValueText::number (FxValueText::floorStep (hz, 0.1, 0.01)) + " kHz";
}

juce::String FX_ReverbPanelBase::releaseText (double v)
{
    // The engine's release time, 0.0201 s to 1.5 s, in single precision.
    const auto seconds = (float) (1.4799 * (std::exp (4.820281565605037 * v) - 1.0) / 123.0 + 0.0201);
    // The default v of 0.5 gives about 0.14205 s, which is cut to 1420 tenths of a millisecond and
    // shown as 142 ms. From one second up the text changes to seconds, cut to hundredths.
    if (seconds < 1.0f)
        return FxValueText::number (FxValueText::floorStep (seconds, 10000.0, 0.1)) + "ms";
    return FxValueText::number ((double) (std::floor (seconds * 100.0f) * 0.01f)) + "s";
}

juce::String FX_ReverbPanelBase::percentText (double v)
{
    return FxValueText::percentHalfEven (v);
}

juce::String FX_ReverbPanelBase::rateText (double hundredths)
{
    return FxValueText::number (hundredths * 0.01).paddedRight (' ', 5) + "Hz";
}

//==============================================================================
void FX_ReverbPanelBase::resized()
{
    resizedGlobalItems();
    if (minimizeButton.getToggleState())
        return;

    layOut (contentBounds.reduced (juce::jlimit (1, 12, share (0.03f, contentBounds.getHeight()))));
}

// The pair is placed first, and the caption and slider share what is left. With an inner area of
// 110 by 42 and a pairShare of 0.24, the pair takes 26 pixels at the right after a gap of 1; the
// caption and slider are 83 wide and 20 high, with 2 pixels between them.
void FX_ReverbPanelBase::layOutDecay (juce::Rectangle<int> inner, float pairShare)
{
    const int DX = inner.getX(), DY = inner.getY(), DW = inner.getWidth(), DH = inner.getHeight();
    const int P = juce::jmin (DW, share (pairShare, DW));
    decayModKnobs.setBounds (DX + DW - P, DY, P, DH);
    const int C = (DW - P) - juce::jmin (DW - P, share (0.05f, P));
    const int L = juce::jmin (DH, share (0.48f, DH)), t1 = share (0.01f, C);
    decayLabel.setBounds (DX + t1, DY, juce::jmax (C - 2 * t1, 0), L);
    const int g3 = juce::jmin (DH - L, share (0.12f, L));
    decaySlider.setBounds (DX, DY + L + g3, C, DH - L - g3);
}

// The icon's width comes from the height, the two columns from the remaining width. For 200 by 42
// with iconShare 0.62 and no inset, the icon is 26 wide and the gap 4. Sens then covers 30 to 109
// and Rel 121 to 200, because Rel is placed from the right edge and the spare 12 pixels fall
// between them.
void FX_ReverbPanelBase::layOutDuck (juce::Rectangle<int> inner, float iconShare, bool insetIcon)
{
    const int KX = inner.getX(), KY = inner.getY(), KW = inner.getWidth(), KH = inner.getHeight();
    const int U = juce::jmin (KW, share (iconShare, KH)), t2 = insetIcon ? share (0.01f, U) : 0;
    duckLabel.setBounds (KX + t2, KY + t2, juce::jmax (U - 2 * t2, 0), juce::jmax (KH - 2 * t2, 0));
    const int g4 = juce::jmin (KW - U, share (0.11f, KH));
    const int A = KW - U - g4;
    const int S = juce::jmin (A, share (0.47f, A)), E = juce::jmin (A - S, S);
    const int Q = juce::jmin (KH, share (0.4f, KH)), g5 = share (0.1f, KH - Q);
    const int boxHeight = juce::jmax (KH - Q - g5, 0);
    duckLabels[0].setBounds (KX + U + g4, KY, S, Q);
    sensBox.setBounds (KX + U + g4, KY + Q + g5, S, boxHeight);
    duckLabels[1].setBounds (KX + KW - E, KY, E, Q);
    releaseBox.setBounds (KX + KW - E, KY + Q + g5, E, boxHeight);
}

void FX_ReverbPanelBase::layOutKnobRows (int x0, int kw, int kg, int top, int r1, int bottom, int r2)
{
    // A row 90 high has 25 pixels for the caption and 65 for the knob; in row 1 the caption loses
    // 2 more as a gap. Limiting e1 to l1 keeps that height from going negative when the row
    // collapses.
    const int l1 = juce::jmin (r1, share (0.28f, r1)), e1 = juce::jmin (l1, juce::jlimit (1, 8, share (0.1f, l1)));
    const int l2 = juce::jmin (r2, share (0.28f, r2)), y2 = bottom - r2;
    for (size_t k = 0; k < 3; ++k)
    {
        const int x = x0 + (int) k * (kw + kg);
        knobLabels[k].setBounds (x, top, kw, l1 - e1);
        knobs[k].setBounds (x, top + l1, kw, r1 - l1);
        knobLabels[k + 3].setBounds (x, y2, kw, l2);
        knobs[k + 3].setBounds (x, y2 + l2, kw, r2 - l2);
    }
}

void FX_ReverbPanelBase::addSeparator()
{
    addAndMakeVisible (separatorLine);
    separatorLine.setFill (juce::Colour (0xff080808));
    separatorLine.setInterceptsMouseClicks (false, false);
}

FX_ReverbPanelBase::RightColumn FX_ReverbPanelBase::layOutTwoColumns (juce::Rectangle<int> A)
{
    // The reverb section at the left, a separator strip, the panel's own column at the right.
    const int lw = juce::jmin (A.getWidth(), share (1.09524f, A.getHeight()));
    // The left column's width follows the height, and the right column gets the remainder. An area
    // of 600 by 310 gives 339 pixels to the reverb section, 35 to the separator strip and 226 to
    // the right column, which starts at 374.
    const int rest = A.getWidth() - lw;
    const int gw = juce::jmin (rest, share (0.135f, rest));
    const juce::Rectangle<int> L (A.getX(), A.getY(), lw, A.getHeight());
    const int rx = A.getX() + lw + gw, rw = rest - gw;
    juce::Path line;
    line.addRectangle ((float) (A.getX() + lw) + (float) gw * 0.5f - 0.25f, (float) A.getY(), 0.5f, (float) A.getHeight());
    separatorLine.setPath (line);

    // The band: Decay, Duck and the right column's boxes.
    const int tb = juce::jmin (L.getHeight(), share (0.26f, L.getHeight()));
    // Continuing with 310 pixels of height, the band takes 80, of which 4 are a gap below the
    // boxes, so hb is 76. Decay is then 153 wide and Duck 182, with 4 between them.
    const int hb = tb - juce::jmin (tb, juce::jlimit (1, 8, share (0.05f, tb)));
    const int p = juce::jmin (L.getWidth(), share (0.55f, L.getWidth()));
    const int sg = juce::jmin (p, juce::jlimit (1, 12, share (0.055f, hb)));
    const juce::Rectangle<int> decayBox (L.getX(), L.getY(), L.getWidth() - p, hb);
    const juce::Rectangle<int> duckBox (L.getRight() - p + sg, L.getY(), p - sg, hb);
    const juce::Rectangle<int> rightBox (rx, A.getY(), rw, hb);
    juce::Path boxes;
    for (auto box : { decayBox, duckBox, rightBox })
        boxes.addRoundedRectangle (box.toFloat(), 2.0f);
    backgroundShape.setPath (boxes);

    layOutDecay (decayBox.reduced (share (0.03f, hb), share (0.09f, hb)), 0.24f);
    layOutDuck (duckBox.reduced (share (0.09f, hb), share (0.13f, hb)), 0.62f, false);

    // The knob grid under the band.
    const int g3 = juce::jmin (L.getHeight() - tb, juce::jlimit (1, 12, share (0.08f, hb)));
    const int y0 = L.getY() + tb + g3, H = L.getHeight() - tb - g3;
    // Below the band, 224 pixels remain in the same example. Each row gets 110, and the 4 left
    // over separate them, since the second row is placed from the bottom.
    const int r1 = juce::jmin (H, share (0.492f, H)), r2 = juce::jmin (H - r1, r1);
    const int kw = share (0.3f, L.getWidth()), ks = share (0.04f, L.getWidth());
    const int x0 = L.getX() + (int) ((double) (L.getWidth() - 2 * ks - 3 * kw) * 0.5);
    layOutKnobRows (x0, kw, ks, y0, r1, y0 + H, r2);

    // The two 0.28 caption shares repeat those in layOutKnobRows and must change together with
    // them, or the right column's captions will no longer line up with the reverb knobs. Here l1
    // is the height before the caption is trimmed.
    return { rightBox, rx, rw, y0, y0 + H - r2, r1, r2, juce::jmin (r1, share (0.28f, r1)), juce::jmin (r2, share (0.28f, r2)), kw };
}
