/*
 * Builds, binds and lays out the parts that the EQ panels derived from this class have in common.
 * The constructor stores the layout shares, the two edge filters and the defaults; the derived
 * panel then makes captions and boxes, which register themselves in poweredControls. Binding ties
 * the edge sliders to keys under the unit's head, and a power change walks poweredControls to
 * enable or disable what was registered. Layout works downwards, and whatever height is left goes
 * to layOutControls.
 */
#include "gui/fx/FX_EqPanelBase.h"

#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

#include <cmath>

namespace
{
constexpr float eqEdgeCaptionSize = 0.88f;
constexpr double eqEdgeBoxFontSize = 0.81;
} // namespace

FX_EqPanelBase::FX_EqPanelBase (int id, FxDataHandler& fxDataToUse, Shares sharesToUse, EdgeBox highPass, EdgeBox lowPass,
                                std::vector<FxUnitDefaults::Control> defaultRows)
    : FX_UnitPanelBase (id, fxDataToUse), shares (sharesToUse), edges { highPass, lowPass }, defaults (std::move (defaultRows))
{
    // Added before the derived constructor adds its display and controls, so the box is drawn
    // behind them; it lets clicks through.
    addAndMakeVisible (sectionBg);
    sectionBg.setFill (make.boxColour());
    sectionBg.setInterceptsMouseClicks (false, false);
}

void FX_EqPanelBase::makeEdgeCaptions()
{
    for (size_t k = 0; k < filterLabels.size(); ++k)
    {
        make.label (filterLabels[k], k == 0 ? "HP" : "LP", make.textColour(), eqEdgeCaptionSize);
        filterLabels[k].setJustificationType (juce::Justification::centred);
        poweredControls.push_back (&filterLabels[k]);
    }
}

// The test for offAt is exact, so a value just beside the end already shows a frequency. The
// exponent is linear in v, so equal slider steps multiply the frequency by equal factors.
juce::String FX_EqPanelBase::edgeText (double v, double offAt, double lnLow, double lnSpan)
{
    return v == offAt ? juce::String ("OFF") : FxValueText::edgeHz (std::exp (lnLow + lnSpan * v));
}

void FX_EqPanelBase::makeNumberBox (juce::Slider& box, const juce::String& name, const juce::String& tooltip)
{
    make.slider (box, name, tooltip);
    // The knob sweeps 1.5 pi, or 270 degrees, from lower left over the top to lower right, and
    // stops at its ends.
    box.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
    box.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
    poweredControls.push_back (&box);
}

void FX_EqPanelBase::makeEdgeBoxes()
{
    makeNumberBox (hpSlider, "HP", "Sets the cutoff frequency of the highpass filter");
    makeNumberBox (lpSlider, "LP", "Sets the cutoff frequency of the lowpass filter");
    for (auto* box : { &hpSlider, &lpSlider })
    {
        box->setColour (juce::Slider::backgroundColourId, make.boxColour());
        FxPanelMakers::frameNumberBox (*box, eqEdgeBoxFontSize);
    }
}

void FX_EqPanelBase::bindEdgeBoxes (QoParamAttacher& attacher)
{
    // The order must match edges, which holds the high-pass first. The key is the unit's head, the
    // edge's letter and "0".
    juce::Slider* boxes[] { &hpSlider, &lpSlider };
    for (size_t k = 0; k < 2; ++k)
    {
        const auto& edge = edges[k];
        attacher.attachToSlider (unitTree, head + juce::String::charToString (edge.letter) + "0", (float) edge.defaultValue,
                                 { 0.0, 1.0 }, *boxes[k]);
        boxes[k]->textFromValueFunction = edge.text;
    }
}

void FX_EqPanelBase::finishBinding (QoParamAttacher& attacher)
{
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, defaults);
    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

void FX_EqPanelBase::initialize()
{
    FxUnitDefaults::write (unitTree, head, defaults);
}

// getDisplay is pure virtual, so this may run only once the derived panel is constructed.
void FX_EqPanelBase::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto* control : poweredControls)
        control->setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
    getDisplay().setVisible (on);
}

void FX_EqPanelBase::resized()
{
    resizedGlobalItems();
    // While minimised, the controls keep their last bounds.
    if (! minimizeButton.getToggleState())
        layOutContent (contentBounds);
}

void FX_EqPanelBase::layOutContent (juce::Rectangle<int> content)
{
    const int m = juce::jlimit (1, 12, share (0.03f, content.getHeight()));
    const int w1 = juce::jmax (content.getWidth() - 2 * m, 0), h1 = juce::jmax (content.getHeight() - 2 * m, 0);
    const int x1 = content.getX() + m, y1 = content.getY() + m;

    // The display's box, with a gap below.
    const int t = juce::jmin (h1, share (shares.display, h1));
    // The gap is 1 to 8 pixels but never more than t, so b cannot go negative: t = 110 gives a gap
    // of 4 and b = 106, and t = 0 gives 0.
    const int b = t - juce::jmin (t, juce::jlimit (1, 8, share (0.04f, t)));
    getDisplay().setBounds (x1 + 1, y1 + 1, juce::jmax (w1, 2) - 2, juce::jmax (b, 2) - 2);

    // The strip's box, its height a share of the display's box.
    const int r = h1 - t;
    // Each height is capped by what is left under the display, so r - s - g, the height passed to
    // layOutControls, stays at zero or above.
    const int s = juce::jmin (r, share (shares.strip, b));
    const int ys = y1 + t;
    const int g = juce::jmin (r - s, share (0.25f, s));
    juce::Path boxes;
    boxes.addRoundedRectangle (juce::Rectangle<int> (x1, y1, w1, b).toFloat(), 2.0f);
    boxes.addRoundedRectangle (juce::Rectangle<int> (x1, ys, w1, s).toFloat(), 2.0f);
    sectionBg.setPath (boxes);

    // High-pass from the strip's left, low-pass from its right, each a caption beside its box.
    const int vm = juce::jmax (share (0.2f, s), 1), hm = share (0.025f, w1);
    const int iw = juce::jmax (w1 - 2 * hm, 0), ih = juce::jmax (s - 2 * vm, 0);
    const int top = ys + vm;
    const auto place = [top, ih] (juce::Label& caption, juce::Slider& box, int x, int groupWidth)
    {
        // The caption column takes 0.35 of the group, and a fifth of that column is left blank
        // before the box. A group 110 wide gives c = 38, a caption of 31, a gap of 7 and a box of
        // 72.
        const int c = juce::jmin (groupWidth, share (0.35f, groupWidth));
        caption.setBounds (x, top, c - juce::jmin (c, share (0.2f, c)), ih);
        box.setBounds (x + c, top, groupWidth - c, ih);
    };
    const int lw = juce::jmin (iw, share (shares.hpGroup, iw));
    // The low-pass group is as wide as the high-pass one unless less remains: with iw = 200 and lw
    // = 120 it gets 80, so the groups never overlap.
    const int rw = juce::jmin (iw - lw, lw);
    place (filterLabels[0], hpSlider, x1 + hm, lw);
    place (filterLabels[1], lpSlider, x1 + hm + iw - rw, rw);

    layOutControls ({ x1, ys + s + g, w1, r - s - g });
}
