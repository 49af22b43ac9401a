/*
 * Builds a column of captioned number boxes from a table of rows. The row table drives everything:
 * the constructor makes one caption and one box per row, prepareParams binds each box by its row's
 * letter, and the defaults for initialize are derived from the same rows. Rows, captions and boxes
 * therefore share one index and must stay in the same order.
 */
#include "gui/fx/FX_ValueBoxPanelBase.h"

#include "gui/fx/FxValueText.h"
#include "gui/laf/QoLafProperties.h"

#include <cmath>

namespace
{
using T = QoVorbel4_ColorTheme;

std::vector<FxUnitDefaults::Control> valueBoxDefaults (const std::vector<FX_ValueBoxPanelBase::Row>& rows)
{
    std::vector<FxUnitDefaults::Control> controls;
    // This 0.5 has to match the default prepareParams binds with.
    for (const auto& row : rows)
        controls.push_back ({ row.letter, 0.5, true });
    return controls;
}
} // namespace

// defaults is built from the member rows, not from the moved-from parameter. That works because
// the class declares rows before defaults, and members are initialised in that order.
FX_ValueBoxPanelBase::FX_ValueBoxPanelBase (int id, FxDataHandler& fxDataToUse, const Style& styleToUse, std::vector<Row> rowsToUse)
    : FX_UnitPanelBase (id, fxDataToUse), style (styleToUse), rows (std::move (rowsToUse)), defaults (valueBoxDefaults (rows))
{
    const auto& c = make.colours().colour;
    presetExtension = style.presetExtension;
    head = paramHeads->fxPrmHeads[(size_t) id];
    unitTree = juce::ValueTree (head);
    initLabel (titleLabel, style.title, sideWidgetBgColor, c[T::unitTitleText], style.titleSize);
    widthFactor = panelWidthFactor;
    updateSideWidgetBgColor();

    for (const auto& row : rows)
    {
        auto& caption = *captions.add (std::make_unique<juce::Label>());
        make.label (caption, row.caption, c[T::valueBoxText], style.captionSize);
        caption.setColour (juce::Label::backgroundColourId, c[T::knobBg]);
        caption.getProperties().set (QoLafProps::bgcolor, juce::String::toHexString ((int) c[T::knobBg].getARGB()));

        auto& box = *boxes.add (std::make_unique<QoModulatableKnob>());
        make.knob (box, row.caption);
        box.valueSlider.getProperties().set (QoLafProps::fontsize, (double) style.valueSize);
        box.valueSlider.setTooltip (row.tooltip);
    }
}

FX_ValueBoxPanelBase::~FX_ValueBoxPanelBase() = default;

juce::String FX_ValueBoxPanelBase::gainText (double v)
{
    // Steps by flooring, so the centre is not symmetric: 0.501 gives 0.24, floored to 0 and shown
    // with a plus, while 0.499 gives -0.24, floored to -1 and shown as about -0.1.
    return juce::String (v > 0.5 ? "+" : "") + FxValueText::number (std::floor (240.0 * v - 120.0) * tenth) + " dB";
}

void FX_ValueBoxPanelBase::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);

    for (size_t k = 0; k < rows.size(); ++k)
    {
        auto& value = boxes[(int) k]->valueSlider;
        boxes[(int) k]->prepareParams (unitTree, attacher, head + juce::String::charToString (rows[k].letter), 0.5f, { 0.0, 1.0 }, {});
        if (rows[k].bipolar)
            value.getProperties().set (QoLafProps::biflag, 1.0);
        value.textFromValueFunction = rows[k].text;
        // The slider was bound before it got this text function, so its text is made again.
        value.updateText();
    }

    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, defaults);
    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

void FX_ValueBoxPanelBase::initialize()
{
    FxUnitDefaults::write (unitTree, head, defaults);
}

void FX_ValueBoxPanelBase::onoffButtonStateChange()
{
    // States are set from the toggle, not flipped, so the click, the Value listener and the
    // delayed refresh may all run this.
    const bool on = powerButton.getToggleState();
    for (auto* caption : captions)
        caption->setEnabled (on);
    for (auto* box : boxes)
        box->setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
}

void FX_ValueBoxPanelBase::resized()
{
    resizedGlobalItems();
    if (! minimizeButton.getToggleState())
        layOutRows (contentBounds);
}

void FX_ValueBoxPanelBase::layOutRows (juce::Rectangle<int> area)
{
    const int m = juce::jlimit (1, 12, share (0.03f, area.getHeight()));
    const int W = juce::jmax (0, area.getWidth() - 2 * m), H = juce::jmax (0, area.getHeight() - 2 * m);
    const int X = area.getX() + m;
    const int R = style.rowHeight (H), G = style.rowGap (H);
    const int n = (int) rows.size();
    // Centres the column: at height 310, m is 9 and H is 292; three rows of 60 with gaps of 10
    // take 200, so the first starts 46 below the margin. Rows taller than H overhang both ends
    // alike.
    const int Y0 = area.getY() + m + (H - (n - 1) * G - n * R) / 2;

    // The caption takes the top of its row, less a small trim; the box the rest.
    const int L = juce::jmin (R, share (0.27f, R));
    // The trim leaves a gap of 1 to 8 pixels between caption and box, and never more than L. A row
    // of 60 gives L = 16 and t = 1: a caption of 15 and a box of 44.
    const int t = juce::jmin (L, juce::jmax (1, juce::jmin (8, share (0.1f, L))));
    for (int k = 0; k < n; ++k)
    {
        const int y = Y0 + k * (R + G);
        captions[k]->setBounds (X, y, W, L - t);
        boxes[k]->setBounds (X, y + L, W, R - L);
    }
}
