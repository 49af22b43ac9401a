/*
 * Turns a table of three rows into a working unit panel: the constructor builds a caption and knob
 * per row, prepareParams binds the knobs to the unit's tree, and initialize writes the same
 * table's defaults back. A derived unit supplies only the table.
 */
#include "gui/fx/FX_KnobColumnPanel.h"

#include "gui/fx/FxUnitDefaults.h"

namespace
{
std::vector<FxUnitDefaults::Control> columnDefaultsOf (const FX_KnobColumnPanel::Unit& unit)
{
    std::vector<FxUnitDefaults::Control> rows;
    // Each row is a modulatable knob, so each record carries true.
    for (const auto& row : unit.rows)
        rows.push_back ({ row.letter, (double) row.defaultValue, true });
    return rows;
}

int columnShare (float factor, int n) noexcept { return (int) (factor * (float) n); }
} // namespace

// The panel keeps a reference to the Unit, not a copy, so the table must outlive it; a constant of
// static duration does.
FX_KnobColumnPanel::FX_KnobColumnPanel (int id, FxDataHandler& fxDataToUse, const Unit& unitToShow)
    : FX_UnitPanelBase (id, fxDataToUse), unit (unitToShow), defaults (columnDefaultsOf (unitToShow))
{
    setUnitIdentity (unit.presetExtension, unit.title, unit.titleSize, widthShare);

    for (size_t k = 0; k < knobs.size(); ++k)
        unit.rows[k].make (make, captions[k], knobs[k], captionSize, valueTextSize);
}

void FX_KnobColumnPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& attacher)
{
    // The tree is adopted first because the binds below take unitTree.
    adoptUnitTree (rackTree);
    bindPowerAndMinimise (attacher);
    for (size_t k = 0; k < knobs.size(); ++k)
        unit.rows[k].bind (knobs[k], unitTree, head, attacher);

    FxUnitDefaults::appendModSlotExclusions (excludedPresetKeys, defaults);
    setTrkCtrlSeqPrm (attacher);
    refreshPowerSoon();
}

void FX_KnobColumnPanel::initialize()
{
    FxUnitDefaults::write (unitTree, head, defaults);
}

void FX_KnobColumnPanel::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto& c : captions)
        c.setEnabled (on);
    for (auto& k : knobs)
        k.setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
}

void FX_KnobColumnPanel::resized()
{
    resizedGlobalItems();
    // While minimised, the captions and knobs are not placed and keep their last bounds.
    if (minimizeButton.getToggleState())
        return;

    const auto& area = contentBounds;
    const int m = juce::jlimit (1, 12, columnShare (0.03f, area.getHeight()));
    const int x0 = area.getX() + m;
    const int w = juce::jmax (area.getWidth() - 2 * m, 0), h = juce::jmax (area.getHeight() - 2 * m, 0);
    // An area 206 high gives m 6, h 194, r 62 and g 3; the 2 pixels lost to truncation are halved,
    // so the rows start 1 lower.
    const int r = columnShare (0.32f, h), g = columnShare (0.02f, h);
    const int y0 = area.getY() + m + (int) ((double) (h - 2 * g - 3 * r) * 0.5);
    const int k = juce::jmin (r, columnShare (0.27f, r));
    // Capping s at k keeps the caption height from going negative in a tiny panel.
    const int s = juce::jmin (juce::jlimit (1, 8, columnShare (0.1f, k)), k);

    for (int i = 0; i < 3; ++i)
    {
        const int y = y0 + i * (r + g);
        captions[(size_t) i].setBounds (x0, y, w, k - s);
        knobs[(size_t) i].setBounds (x0, y + k, w, r - k);
    }
}
