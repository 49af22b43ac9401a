/*
 * Sets up the frequency shifter on the shared shifter panel: four knobs from a table, plus a
 * sideband slider with its own modulation pair in the top box. The base makes, binds and places
 * the knobs, while this class does the same for the sideband parts. The static text functions turn
 * normalised values into signed readings, with 0.5 as the point of no shift.
 */
#include "gui/fx/FX_FreqShifterPnl.h"

#include "gui/fx/FxValueText.h"

#include <cmath>

namespace
{
const FX_ShifterPanelBase::Style freqShifterStyle { ".fxfshifter", "FREQ SHIFTER", 0.7f, 0.8f, 0.26f, 0.05f, 0.48f, 0.05f };

const FX_ShifterPanelBase::KnobRows& freqShifterRows()
{
    using P = FX_FreqShifterPnl;
    // Built on the first call and shared by every panel of this kind.
    static const FX_ShifterPanelBase::KnobRows rows { {
        { 'c', "Freq", "Sets the frequency shift in Hz", 0.9f, { 0.0, 1.0 }, 0.5f, true, P::freqText },
        { 'd', "Fine", "Sets the frequency shift in Hz", 0.9f, { 0.0, 1.0 }, 0.5f, true, P::fineText },
        { 'e', "LR Offst", "Sets the frequency offset between left and right", 0.75f, { 0.0, 1.0 }, 0.5f, true, P::offsetText },
        { 'f', "Mix", "Adjusts the mix balance", 0.9f, { 0.0, 1.0 }, 1.0f, false, [] (double v) { return FxValueText::percentHalfEven (v); } },
    } };
    return rows;
}

// Used both for the written default and for the slider's binding, so the two cannot drift apart.
constexpr float sidebandDefault = 1.0f;

// The centre would get a minus too, so callers return their zero text before asking for a sign.
juce::String freqShiftSign (double v) { return v > 0.5 ? "+" : "-"; }
} // namespace

FX_FreqShifterPnl::FX_FreqShifterPnl (int id, FxDataHandler& fxDataToUse)
    // initialize writes the sideband's value before the knobs, and leaves its assignments.
    : FX_ShifterPanelBase (id, fxDataToUse, freqShifterStyle, freqShifterRows(), { { 'g', (double) sidebandDefault, false } })
{
    make.boxedModPair (sidebandModKnobs);
    poweredControls.push_back (&sidebandModKnobs);

    caption (sidebandLabel, "Sideband", make.boxColour(), 0.74f);
    sidebandLabel.setJustificationType (juce::Justification::centred);
    for (size_t k = 0; k < sidebandIcons.size(); ++k)
    {
        caption (sidebandIcons[k], k == 0 ? "Down" : "Up", make.boxColour(), 0.99f);
        sidebandIcons[k].setLookAndFeel (&svgLabelLook.get());
    }

    addAndMakeVisible (sidebandSlider);
    sidebandSlider.setLookAndFeel (&horiSliderLook.get());
    sidebandSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    sidebandSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    sidebandSlider.setColour (juce::Slider::backgroundColourId, make.boxColour());
    sidebandSlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff686868));
    sidebandSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffcccccc));
    make.setVelocityDrag (sidebandSlider);
    sidebandSlider.setTooltip ("Controls the mix balance between the lower sideband and the higer sideband");
    poweredControls.push_back (&sidebandSlider);
}

FX_FreqShifterPnl::~FX_FreqShifterPnl()
{
    // The looks are declared after the icons and the slider and are therefore released first.
    // Without this reset, the components could still point at a look that is already gone.
    for (auto& icon : sidebandIcons)
        icon.setLookAndFeel (nullptr);
    sidebandSlider.setLookAndFeel (nullptr);
}

juce::String FX_FreqShifterPnl::freqText (double v)
{
    // Needs its own exact test, because the curve starts at 1 Hz and would show that at the
    // centre.
    if (v == 0.5)
        return "0 Hz";

    // At v = 0.75 the distance from the centre is 0.5 and the curve gives about 183.76 Hz, which
    // takes the middle range with its step of 0.1 Hz. The ends reach 1001.1 Hz, so kHz appears
    // only very close to them.
    const auto hz = 1.0 + 1000.1 * FxValueText::expCurve20 (std::abs (2.0 * v - 1.0));
    if (hz < 100.0)
        return freqShiftSign (v) + FxValueText::number (FxValueText::floorStep (hz, 100.0, 0.01)) + "Hz";
    if (hz < 1000.0)
        return freqShiftSign (v) + FxValueText::number (FxValueText::floorStep (hz, 10.0, 0.1)) + "Hz";
    return freqShiftSign (v) + FxValueText::number (FxValueText::floorStep (hz, 0.1, 0.01)) + "kHz";
}

juce::String FX_FreqShifterPnl::fineText (double v)
{
    if (v == 0.5)
        return "0 Hz";
    // The factor lies slightly above 50 so that the floor still gives 50 at both ends; 0.75 gives
    // 25. Very near the centre, such as at 0.505, the floor gives zero but the sign remains.
    return freqShiftSign (v) + FxValueText::number (std::floor (50.15 * std::abs (2.0 * v - 1.0))) + " Hz";
}

juce::String FX_FreqShifterPnl::offsetText (double v)
{
    // The range runs from -30 to +30 in tenths: 0.75 gives +15 and 0.25 gives -15. The floor moves
    // values below the centre away from zero.
    if (v == 0.5)
        return "0 %";
    // Below the centre the number carries its own minus.
    return juce::String (v > 0.5 ? "+" : "") + FxValueText::number (std::floor (600.0 * v - 300.0) * 0.1) + " %";
}

void FX_FreqShifterPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // Comes first because it receives the rack tree; the lines below use unitTree and head.
    bindKnobs (rackTree, attacher);
    attacher.attachToSlider (unitTree, head + "g0", sidebandDefault, { 0.0, 1.0 }, sidebandSlider);
    sidebandModKnobs.prepareParams (unitTree, attacher, head + "g");
    finishBinding (attacher, "g");
}

void FX_FreqShifterPnl::layOutTop (juce::Rectangle<int> box)
{
    const int hb = box.getHeight();
    // Both insets are shares of the height, the vertical one twice the horizontal.
    const int a = share (0.1f, hb), b = share (0.05f, hb);
    const int Ix = box.getX() + b, Iy = box.getY() + a, Iw = juce::jmax (box.getWidth() - 2 * b, 0), Ih = juce::jmax (hb - 2 * a, 0);

    const int pw = juce::jmin (Iw, share (0.15f, Iw));
    sidebandModKnobs.setBounds (Ix + Iw - pw, Iy, pw, Ih);
    const int gap = juce::jmin (Iw - pw, share (0.1f, pw));
    const int sw = Iw - pw - gap, lh = juce::jmin (Ih, share (0.48f, Ih));

    // "Down" at the left end, "Up" at the right, the caption between them.
    const int dw = juce::jmin (sw, lh), uw = juce::jmin (sw - dw, lh);
    sidebandIcons[0].setBounds (Ix, Iy, dw, lh);
    sidebandIcons[1].setBounds (Ix + sw - uw, Iy, uw, lh);
    const int mid = sw - dw - uw, e = share (0.05f, mid);
    sidebandLabel.setBounds (Ix + dw + e, Iy, juce::jmax (mid - 2 * e, 0), lh);

    const int k = juce::jmin (Ih - lh, share (0.12f, lh));
    sidebandSlider.setBounds (Ix, Iy + lh + k, sw, Ih - lh - k);
}
