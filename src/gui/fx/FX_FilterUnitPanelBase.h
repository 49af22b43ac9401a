#pragma once

#include "gui/base/QoGuiContracts.h"
#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxKnobRow.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/FxUnitDefaults.h"
#include "gui/widgets/FilterModeButton.h"
#include "gui/widgets/FxFilterDispPanel.h"

#include <array>
#include <vector>

/** What the biquad and ladder panels share: the filter response display on top (a drag on it
    writes the cutoff knob and the one below it), the mode selector in a box beneath, and a row
    of three modulatable knobs under their captions, the first of them the cutoff.

    A panel gives its knob rows, its selector and its defaults to this base; its prepareParams
    adopts the unit tree, binds power and minimise, the knobs (bindKnobs), the selector and its
    own controls, and ends with finishBinding; it lays out the middle row's own parts in
    layOutMiddleRow. [message thread] */
class FX_FilterUnitPanelBase : public FX_UnitPanelBase,
                               public QoFilterDispContext
{
public:
    /** The knobs of the row, under their captions. */
    using KnobRows = std::array<FxKnobRow, 3>;

    ~FX_FilterUnitPanelBase() override;

    void resized() override;
    /** Lays the controls out in the content rectangle content, less its margin (0.03 of its
        height, 1 to 12 pixels). */
    void layOutContent (juce::Rectangle<int> content);
    void initialize() override;
    /** Enables the controls with the power and shows the display only while the unit is on. */
    void onoffButtonStateChange() override;

    juce::Slider* getKnobAfterCutoff (int offset) override;
    int getFilterModeIndex() const override { return modeButton->currentIndex; }

    bool isOn() const { return powerButton.getToggleState(); }

    /** The frequency text of the cutoff knobs: 20.05 Hz at 0 to 22001 Hz at 1, exponential; below
        1000 Hz in Hz with one decimal, from there in kHz with two, both cut, not rounded. */
    static juce::String cutoffText (double v);

    FxPanelMakers make { *this };
    juce::DrawablePath backgroundShape;
    FxFilterDispPanel display;
    const std::unique_ptr<FilterModeButton> modeButton;
    std::array<juce::Label, 3> captions;
    std::array<QoModulatableKnob, 3> knobs;

protected:
    /** The frame of fxId with its preset extension and title; the display draws unit type
        displayType. */
    FX_FilterUnitPanelBase (int fxId, FxDataHandler&, int displayType, const juce::String& presetExtension,
                            const juce::String& title, std::unique_ptr<FilterModeButton> selector, const KnobRows& rows,
                            std::vector<FxUnitDefaults::Control> defaultRows);

    /** Binds the knobs to head + letter over 0 .. 1 with their texts. */
    void bindKnobs (QoParamAttacher&);
    /** The end of every prepareParams: preset exclusions, track binding and, 100 ms later, the
        power state. */
    void finishBinding (QoParamAttacher&);

    /** Lays out the middle row in row and adds its boxes to boxes; displayBoxHeight is the height
        the row's proportions are taken of. */
    virtual void layOutMiddleRow (juce::Rectangle<int> row, int displayBoxHeight, juce::Path& boxes) = 0;
    /** The panel's rules after the power state, such as controls usable only in some modes. */
    virtual void applyOwnRules() {}

    /** factor × n in single precision, truncated. */
    static int share (float factor, int n) noexcept { return (int) (factor * (float) n); }
    /** The selector's bounds in its box: inset 0.13 of the box's height, 1 to 8 pixels. */
    static juce::Rectangle<int> selectorBounds (juce::Rectangle<int> box);

    /** Enabled and disabled with the unit's power, in this order. */
    std::vector<juce::Component*> poweredControls;

private:
    const KnobRows knobRows;
    const std::vector<FxUnitDefaults::Control> defaults;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_FilterUnitPanelBase)
};
