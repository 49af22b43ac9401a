#pragma once

#include "gui/fx/FX_EqPanelBase.h"
#include "gui/fx/FxEqCurveDisplay.h"
#include "gui/widgets/QoModulatableKnob.h"

#include <array>

class FX_TiltEqPnl;
struct TiltEqData;

/** The tilt EQ's response on the shared EQ grid (±12.9 dB within 5 % to 95 % of the height) and
    an XY pad: a round marker at (Center, 1 − Tilt) of the unit's stored values, a ring that fills
    while hovered or pressed; a press or drag anywhere moves the Center knob of the FX_TiltEqPnl
    around it to the pointer's horizontal place and its Tilt knob to the vertical one (top = 1),
    both held to 0 .. 1. [message thread] */
class TiltEqDispPanel : public FxEqCurveDisplay,
                        public juce::AsyncUpdater
{
public:
    static inline const juce::Colour markerColour { 0xfffaca55 };

    TiltEqDispPanel (FX_TiltEqPnl& owner, FxDataHandler& fxData);
    ~TiltEqDispPanel() override;

    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    /** Writes the last press or drag position into the panel's Center and Tilt knobs. */
    void handleAsyncUpdate() override;

    /** Places the marker at the record's Center and Tilt values. */
    void drawPosCircle();

    /** Where the values put the marker, before it is kept inside the pad: the hover zone. */
    juce::Rectangle<float> getPosCircleArea() const noexcept { return posCircleArea; }
    const juce::DrawablePath& getMarkerShape() const noexcept { return posCircleShape; }

protected:
    void curveRedrawn() override { drawPosCircle(); }
    void setLiveLayersVisible (bool visible) override;

private:
    const TiltEqData& record;
    juce::Rectangle<float> dispArea, posCircleArea;
    float markerSize = 0.0f;
    bool isMouseOverCircle = false;
    juce::Point<float> mousePos;
    juce::DrawablePath posCircleShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TiltEqDispPanel)
};

/** The TILT EQ unit (FxId 19): the XY pad with the response, the high-pass and low-pass boxes,
    and a row of three modulatable knobs, Center, Tilt and Q. [message thread] */
class FX_TiltEqPnl : public FX_EqPanelBase
{
public:
    FX_TiltEqPnl (int fxId, FxDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** 30.05 to 12000.1 Hz, exponential; hundredths below 100 Hz, else tenths, cut. */
    static juce::String centerText (double v);
    /** The tilt's size in dB without a sign, 0 to 12 in tenths cut; "0dB" at exactly 0.5. */
    static juce::String tiltText (double v);
    /** 0.38 to 0.9 in hundredths, cut. */
    static juce::String qText (double v);
    /** "OFF" at 0, else 20 to 1000.1 Hz. */
    static juce::String hpText (double v);
    /** "OFF" at 1, else 500.1 to 21000 Hz. */
    static juce::String lpText (double v);

    TiltEqDispPanel tiltDisp;
    /** "Center", "Tilt", "Q". */
    std::array<juce::Label, 3> knobLabels;
    /** The knobs of c, d and e. */
    std::array<QoModulatableKnob, 3> knobs;

    FxEqCurveDisplay& getDisplay() override { return tiltDisp; }

protected:
    /** Three columns centred, captions over knobs. */
    void layOutControls (juce::Rectangle<int> area) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TiltEqPnl)
};
