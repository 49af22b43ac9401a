/*
 * Builds a filter unit from its knob rows, mode button and defaults, all handed to the filter base
 * class, and adds one control of its own, the Smooth box. prepareParams binds the base's parts and
 * this box to the same unit tree, and layOutMiddleRow shares one row between the mode selector and
 * the box.
 */
#include "gui/fx/FX_LadderPnl.h"

#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

namespace
{
/** Stored as the single-precision 0.3 widened, as the engine's record holds it. */
constexpr float ladderSmoothDefault = 0.3f;

const FX_FilterUnitPanelBase::KnobRows& ladderKnobRows()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid however long it is held.
    static const FX_FilterUnitPanelBase::KnobRows rows { {
        { "Cutoff", "Sets the cutoff frequency", 'c', 1.0f, false, FX_FilterUnitPanelBase::cutoffText },
        { "Reso", "Sets the q factor", 'd', 0.0f, false, FX_LadderPnl::percentText },
        { "Drive", "Sets the drive amount", 'e', 0.0f, false, FX_LadderPnl::percentText },
    } };
    return rows;
}

/** Defaults in the order initialize writes them. */
std::vector<FxUnitDefaults::Control> ladderDefaults()
{
    // The widened float is about 0.300000012, not the double 0.3. prepareParams passes the same
    // constant, so a reset and a fresh binding agree on the value.
    return { { 'f', 0.0, false }, { 'h', (double) ladderSmoothDefault, false },
             { 'c', 1.0, true },  { 'd', 0.0, true },                     { 'e', 0.0, true } };
}
} // namespace

LadderModeButton::LadderModeButton()
    : FilterModeButton ({ "LP", "BP", "HP" }, 0.32f)
{
}

juce::String FX_LadderPnl::percentText (double v)
{
    return FxValueText::percentHalfEven (v, {});
}

juce::String FX_LadderPnl::smoothText (double v)
{
    return FxValueText::percentHalfEven (v, "%");
}

// Ownership of the mode button passes to the base; later code reaches it through modeButton.
FX_LadderPnl::FX_LadderPnl (int id, FxDataHandler& fxDataToUse)
    : FX_FilterUnitPanelBase (id, fxDataToUse, 1, ".fxladder", "LADDER", std::make_unique<LadderModeButton>(), ladderKnobRows(),
                              ladderDefaults())
{
    make.label (smoothCaption, "Smooth", make.textColour(), 1.0f);
    make.slider (smoothSlider, "Smooth", "Sets the smoothness of the frequency change", false);
    smoothSlider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    smoothSlider.getProperties().set (QoLafProps::outline, 0);
    smoothSlider.getProperties().set (QoLafProps::fontsize, 0.83);
    const auto box = make.boxColour();
    smoothSlider.setColour (juce::Slider::backgroundColourId, box);
    smoothSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffcccccc));
    smoothSlider.setColour (juce::Slider::textBoxBackgroundColourId, box);
    smoothSlider.setColour (juce::Slider::thumbColourId, make.colours().colour[5].brighter (0.8f).withAlpha (0.2f));
    smoothSlider.setColour (juce::Slider::trackColourId, juce::Colour (0xff707070));
    smoothSlider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff101010));
    smoothSlider.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff909090));
    // This class has no power handler of its own, so both parts of the Smooth box join the base's
    // list. The list holds plain pointers to members of this object.
    poweredControls.push_back (&smoothCaption);
    poweredControls.push_back (&smoothSlider);
}

void FX_LadderPnl::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // Adoption comes before every bind, since each one stores into or reads from unitTree.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);
    bindKnobs (attacher);
    modeButton->prepareParams (unitTree, attacher, head + "f0");
    attacher.attachToSlider (unitTree, head + "h0", ladderSmoothDefault, { 0.0, 1.0 }, smoothSlider);
    smoothSlider.textFromValueFunction = smoothText;
    finishBinding (attacher);
}

void FX_LadderPnl::layOutMiddleRow (juce::Rectangle<int> row, int displayBoxHeight, juce::Path& boxes)
{
    const int x0 = row.getX(), y1 = row.getY(), iw = row.getWidth(), sh = row.getHeight();
    // The Smooth side takes its share of the width and the gap is cut from that share, so
    // selector, gap and box always add up to the row. A row 210 wide with a display box 110 high
    // gives about 129, 5 and 76.
    const int sw = juce::jmin (iw, share (0.39f, iw));
    const int g2 = juce::jmin (sw, juce::jlimit (1, 8, share (0.05f, displayBoxHeight)));
    const juce::Rectangle<int> selectorBox (x0, y1, iw - sw, sh), smoothBox (x0 + iw - sw + g2, y1, sw - g2, sh);
    // Both boxes are added to the caller's path, so their background follows the same rectangles
    // as the controls.
    boxes.addRoundedRectangle (selectorBox.toFloat(), 2.0f);
    boxes.addRoundedRectangle (smoothBox.toFloat(), 2.0f);
    modeButton->setBounds (selectorBounds (selectorBox));

    // The Smooth box: its caption over its number box.
    const int e = juce::jlimit (1, 8, share (0.06f, sw - g2));
    const int mx = smoothBox.getX() + e, my = y1 + e, mw = juce::jmax (sw - g2 - 2 * e, 0), mh = juce::jmax (sh - 2 * e, 0);
    // The number box takes what caption and gap leave, so rounding never opens a hole: mh 32 gives
    // about 12 for the caption, 1 for the gap and 19 for the box. The jmin calls keep all three
    // from going negative.
    const int ch = juce::jmin (mh, share (0.38f, mh));
    const int g3 = juce::jmin (mh - ch, share (0.16f, ch));
    smoothCaption.setBounds (mx, my, mw, ch);
    smoothSlider.setBounds (mx, my + ch + g3, mw, mh - ch - g3);
}
