/*
 * Builds, binds and lays out four captioned knobs under a top box, all driven by a table of rows
 * that the derived panel passes in. The constructor makes the controls, bindKnobs() ties them to
 * the unit's tree and finishBinding() closes the binding, so a panel puts its own bindings between
 * those two calls. Row, caption and knob belong together by index, and the power button reaches
 * whatever stands in poweredControls.
 */
#include "gui/fx/FX_ShifterPanelBase.h"

#include "gui/laf/QoLafProperties.h"

namespace
{
using T = QoVorbel4_ColorTheme;

// The plain rows come first and the knob rows are appended in table order, which is the order
// initialize() writes them in.
std::vector<FxUnitDefaults::Control> shifterDefaults (std::vector<FxUnitDefaults::Control> plain, const FX_ShifterPanelBase::KnobRows& rows)
{
    for (const auto& row : rows)
        plain.push_back ({ row.letter, (double) row.defaultValue, true });
    return plain;
}
} // namespace

// The style is copied, but rows is only a reference: the caller's table must live as long as the
// panel, because bindKnobs() and finishBinding() read it again.
FX_ShifterPanelBase::FX_ShifterPanelBase (int id, FxDataHandler& fxDataToUse, const Style& styleToUse, const KnobRows& knobRows,
                                          std::vector<FxUnitDefaults::Control> plainRows)
    : FX_UnitPanelBase (id, fxDataToUse), style (styleToUse), rows (knobRows), defaults (shifterDefaults (std::move (plainRows), knobRows))
{
    const auto& c = make.colours().colour;
    presetExtension = style.presetExtension;
    head = paramHeads->fxPrmHeads[(size_t) id];
    unitTree = juce::ValueTree (head);
    initLabel (titleLabel, style.title, sideWidgetBgColor, c[T::unitTitleText], style.titleSize);
    widthFactor = style.widthFactor;
    updateSideWidgetBgColor();

    // Added before the captions and knobs, so it is painted behind them.
    addAndMakeVisible (topBox);
    topBox.setFill (make.boxColour());
    topBox.setInterceptsMouseClicks (false, false);

    for (size_t k = 0; k < captions.size(); ++k)
        caption (captions[k], rows[k].caption, c[T::knobBg], rows[k].captionSize);

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        make.knob (knobs[k], rows[k].caption);
        knobs[k].valueSlider.getProperties().set (QoLafProps::fontsize, 0.65);
        knobs[k].valueSlider.setTooltip (rows[k].tooltip);
        poweredControls.push_back (&knobs[k]);
    }
}

FX_ShifterPanelBase::~FX_ShifterPanelBase() = default;

void FX_ShifterPanelBase::caption (juce::Label& label, const juce::String& text, juce::Colour background, float fontSize)
{
    make.label (label, text, make.textColour(), fontSize);
    label.setColour (juce::Label::backgroundColourId, background);
    // The background is stored twice, as a label colour and as a hex property. Both must be
    // changed together.
    label.getProperties().set (QoLafProps::bgcolor, juce::String::toHexString ((int) background.getARGB()));
    poweredControls.push_back (&label);
}

void FX_ShifterPanelBase::bindKnobs (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // The tree has to be adopted first, since the knobs below bind to unitTree.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const auto& row = rows[k];
        auto& value = knobs[k].valueSlider;
        knobs[k].prepareParams (unitTree, attacher, head + juce::String::charToString (row.letter), row.defaultValue, row.range, {});
        if (row.bipolar)
            value.getProperties().set (QoLafProps::biflag, 1.0);
        // The text function is set after the binding, so updateText() is needed to show the
        // current value in the row's format.
        value.textFromValueFunction = row.text;
        value.updateText();
    }
}

void FX_ShifterPanelBase::finishBinding (QoParamAttacher& attacher, const juce::String& extraModulatedLetters)
{
    // The 0.0 entries are not defaults; those are in defaults. These rows only carry each letter
    // with its modulated flag set.
    std::vector<FxUnitDefaults::Control> modulated;
    for (const auto& row : rows)
        modulated.push_back ({ row.letter, 0.0, true });
    for (auto letter : extraModulatedLetters)
        modulated.push_back ({ (char) letter, 0.0, true });
    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, modulated);

    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

void FX_ShifterPanelBase::initialize()
{
    if (unitTree.isValid())
        FxUnitDefaults::write (unitTree, head, defaults);
}

void FX_ShifterPanelBase::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto* control : poweredControls)
        control->setEnabled (on);
    // The track box is not put in poweredControls here, so it is switched on its own.
    ctrlSeqTarget.setEnabled (on);
}

void FX_ShifterPanelBase::resized()
{
    resizedGlobalItems();
    if (minimizeButton.getToggleState())
        return;

    // The margin is 3 % of the height, held to 1 .. 12 pixels: a height of 50 gives 1.5, cut to 1,
    // and 500 gives 15, held to 12.
    const auto inner = contentBounds.reduced (juce::jlimit (1, 12, share (0.03f, contentBounds.getHeight())));
    const int x0 = inner.getX(), y0 = inner.getY(), W = inner.getWidth(), H = inner.getHeight();

    // The top box, then the knob area under it.
    const int h1 = juce::jmin (H, share (style.topShare, H));
    // Each trim or gap is at least one pixel but never more than the space it is taken from, so no
    // height turns negative in a tiny panel.
    const int hb = h1 - juce::jmin (h1, juce::jlimit (1, 8, share (style.topTrimShare, h1)));
    const juce::Rectangle<int> box (x0, y0, W, hb);
    juce::Path path;
    path.addRoundedRectangle (box.toFloat(), 2.0f);
    topBox.setPath (path);
    layOutTop (box);

    const int t = juce::jmin (H - h1, juce::jlimit (1, 12, share (0.08f, hb)));
    const int ky = y0 + h1 + t, kh = H - h1 - t;
    const int lw = share (style.columnShare, W), gx = share (style.columnGapShare, W);
    const int xL = x0 + (int) ((float) (W - gx - 2 * lw) * 0.5f), xR = xL + lw + gx;

    // With kh = 101, r1 is 49, c1 is 13 and q is 1: the upper caption is 12 high and its knob
    // starts at 13 and is 36 high. The lower row starts at 101 - 49 = 52, so the spare 3 pixels
    // fall between the rows.
    const int r1 = juce::jmin (kh, share (0.492f, kh));
    const int c1 = juce::jmin (r1, share (0.28f, r1)), q = juce::jmin (c1, juce::jlimit (1, 8, share (0.1f, c1)));
    const int r2 = juce::jmin (kh - r1, r1), ky2 = ky + kh - r2, c2 = juce::jmin (r2, share (0.28f, r2));
    // k is the column and k + 2 the knob below it, so the table runs upper left, upper right,
    // lower left, lower right.
    for (size_t k = 0; k < 2; ++k)
    {
        const int x = k == 0 ? xL : xR;
        captions[k].setBounds (x, ky, lw, c1 - q);
        knobs[k].setBounds (x, ky + c1, lw, r1 - c1);
        captions[k + 2].setBounds (x, ky2, lw, c2);
        knobs[k + 2].setBounds (x, ky2 + c2, lw, r2 - c2);
    }
}
