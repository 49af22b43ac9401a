#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxEqCurveDisplay.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/FxUnitDefaults.h"

#include <array>
#include <vector>

/** What the three-band and tilt EQ panels share: the response display on top in a dark box, a
    second box beneath with the high-pass number box from the left and the low-pass one from the
    right (each after its caption, "OFF" at its end of the range), and the panel's own controls
    below. The display shows only while the unit is on.

    A panel gives this base its layout shares, its two edge boxes and its defaults; its
    constructor adds its display and its controls, with makeEdgeCaptions and makeEdgeBoxes where
    they belong in the stacking order; its prepareParams adopts the unit tree, binds power and
    minimise, its controls and the edge boxes (bindEdgeBoxes), and ends with finishBinding.
    [message thread] */
class FX_EqPanelBase : public FX_UnitPanelBase
{
public:
    void resized() override;
    /** Lays the controls out in the content rectangle content, less its margin (0.03 of its
        height, 1 to 12 pixels). */
    void layOutContent (juce::Rectangle<int> content);
    void initialize() override;
    /** Enables the controls with the power and shows the display only while the unit is on. */
    void onoffButtonStateChange() override;

    /** The display drawn in the top box and shown with the power. */
    virtual FxEqCurveDisplay& getDisplay() = 0;

    FxPanelMakers make { *this };
    juce::DrawablePath sectionBg;
    /** "HP", "LP". */
    std::array<juce::Label, 2> filterLabels;
    juce::Slider hpSlider, lpSlider;

protected:
    /** The layout's proportions: the display band's share of the inner height, the strip's
        height as a share of the display's box, and the high-pass group's share of the strip. */
    struct Shares
    {
        float display, strip, hpGroup;
    };

    /** An edge filter's number box: its property letter, default and value text. */
    struct EdgeBox
    {
        char letter;
        double defaultValue;
        juce::String (*text) (double);
    };

    FX_EqPanelBase (int fxId, FxDataHandler&, Shares, EdgeBox highPass, EdgeBox lowPass,
                    std::vector<FxUnitDefaults::Control> defaultRows);

    /** Lays out the panel's own controls in area, beneath the strip. */
    virtual void layOutControls (juce::Rectangle<int> area) = 0;

    /** A number box as the maker makes it, enabled with the power. */
    void makeNumberBox (juce::Slider&, const juce::String& name, const juce::String& tooltip);
    void makeEdgeCaptions();
    void makeEdgeBoxes();
    void bindEdgeBoxes (QoParamAttacher&);
    /** The end of every prepareParams: preset exclusions, track binding and, 100 ms later, the
        power state. */
    void finishBinding (QoParamAttacher&);

    /** An edge filter's text: "OFF" when v is offAt, else exp (lnLow + lnSpan · v) Hz as
        FxValueText::edgeHz writes it. */
    static juce::String edgeText (double v, double offAt, double lnLow, double lnSpan);

    /** factor × n in single precision, truncated. */
    static int share (float factor, int n) noexcept { return (int) (factor * (float) n); }

    /** Enabled and disabled with the unit's power. */
    std::vector<juce::Component*> poweredControls;

private:
    const Shares shares;
    const EdgeBox edges[2];
    const std::vector<FxUnitDefaults::Control> defaults;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_EqPanelBase)
};
