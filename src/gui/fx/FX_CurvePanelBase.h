#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/FxUnitDefaults.h"

#include <array>

/** What the clipper and wavefolder panels share: a curve box over a row of HP and LP number
    boxes over Drive, Gain and Mix knobs, with the curve stretched to its box and stroked.
    A panel gives its unit's row, an optional column left of the curve box (the clipper's mode
    selector) and the curve's polyline. [message thread] */
class FX_CurvePanelBase : public FX_UnitPanelBase
{
public:
    struct Unit
    {
        const char* presetExtension;
        const char* title;
        float titleSize;
        float widthShare;
        juce::String (*driveText) (double);
        /** The share of the inner width left of the curve box. */
        float columnShare;
    };

    ~FX_CurvePanelBase() override;

    void enablementChanged() override;
    void resized() override;
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** Rebuilds the curve in shapeDispRect; keeps the previous one while the box has no width or
        height or the panel is disabled. */
    void createShapePath();

    /** "OFF" at 0, else 20 .. 1500 Hz. */
    static juce::String hpText (double v);
    /** "OFF" at 1, else 100 .. 21000 Hz. */
    static juce::String lpText (double v);

    /** The HP caption and box at the left of row, leftShare of its width, the LP ones as wide at
        its right; each caption 0.35 of its part less a fifth. */
    static void layOutFilterRow (juce::Rectangle<int> row, float leftShare, juce::Label& hpLabel, juce::Slider& hp,
                                 juce::Label& lpLabel, juce::Slider& lp);
    /** count knob columns knobShare of the inner width w1 wide with gaps of 0.03, centred on it,
        each caption over its knob, in the band from top with height available. */
    static void layOutKnobBand (juce::Label* labels, QoModulatableKnob* knobs, int count, float knobShare, int x1, int w1,
                                int top, int available);

    FxPanelMakers make { *this };
    juce::Rectangle<float> shapeDispRect;
    juce::DrawablePath bgPath, axisPath, curvePath;
    std::array<juce::Label, 3> knobLabels;
    std::array<QoModulatableKnob, 3> knobs;
    std::array<juce::Label, 2> filterLabels;
    juce::Slider hpSlider, lpSlider;

protected:
    FX_CurvePanelBase (int fxId, FxDataHandler&, const Unit&);

    /** The curve's polyline in display units (x + w·s, h·v); any scale, it is stretched to its
        box. */
    virtual juce::Path curveLine (juce::Rectangle<float> display) const = 0;
    /** Binds what the panel adds (after the filters, before the track). */
    virtual void bindOwn (QoParamAttacher&) {}
    /** The panel's own control left of the curve box, enabled with the power; nullptr for none. */
    juce::Component* column = nullptr;

private:
    void showCurve();

    const Unit& unit;
    const std::vector<FxUnitDefaults::Control> defaults;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_CurvePanelBase)
};
