#pragma once

#include "gui/base/QoGuiBase.h"
#include "model/fx/FxDataHandler.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

/** The magnitude response of the filter in the biquad (unit type 0), ladder (1) or filter-delay
    (2) FX unit, on a logarithmic axis from 20 Hz to 22 kHz, with a handle that shows and sets the
    filter's cutoff and Q, resonance, gain or width. It polls the display coefficients the unit
    leaves in the FX data model while it is showing and enabled; a drag writes the knobs of the
    unit panel around it (QoFilterDispContext). Points the coefficients give no finite magnitude
    for (a0 of 0, overflow) are left out of the curve. [message thread] */
class FxFilterDispPanel : public QoGuiBase,
                          public juce::MultiTimer,
                          public juce::AsyncUpdater
{
public:
    static constexpr int copyTimer = 0;
    static constexpr int drawTimer = 1;
    static constexpr int runCheckTimer = 2;
    static constexpr int pollMs = 55;
    static constexpr int runCheckMs = 600;
    static constexpr int numPoints = 96;
    static constexpr double displayRate = 44100.0;
    static inline const juce::Colour handleColour { 0xfffaca55 };
    static inline const juce::Colour lineColour { 0xff555555 };

    FxFilterDispPanel (int unitType, FxDataHandler& data);
    ~FxFilterDispPanel() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    /** Polling starts as soon as the display shows (a unit just added, its power switched on),
        not at the next run check. */
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;
    /** Writes the last press or drag position into the unit panel's knobs. */
    void handleAsyncUpdate() override;

    /** Places the handle at the unit's current control values. */
    void drawPosCircle();

    /** The curve's points before stroking, one sub-path per run of finite points. */
    const juce::Path& getCurveLine() const noexcept { return curveLine; }
    juce::Rectangle<float> getHandleRect() const noexcept { return handleRect; }
    const juce::DrawablePath& getCentreLine() const noexcept { return centreLine; }
    const juce::DrawablePath& getCurve() const noexcept { return curve; }
    const juce::DrawablePath& getHandle() const noexcept { return handle; }
    float getStrokeThickness() const noexcept { return strokeThickness; }
    juce::Colour getCurveColour() const noexcept { return curveColour; }

private:
    struct Source
    {
        const std::atomic<bool>& ready;
        const std::array<float, 6>& coefs;
        float handleX, handleY;
    };
    Source readModel() const;
    /** Polls while showing and enabled, and not otherwise. */
    void applyRunRule();
    void copyCoefficients();
    void rebuildCurve();
    /** The path stroked as the display strokes its lines. */
    juce::Path outlined (const juce::Path&) const;

    const int unitType;
    juce::Rectangle<float> handleRect, area;
    const juce::Colour curveColour;
    bool dirty = false;
    const float pointStep = 1.0f / (float) (numPoints - 1);
    juce::dsp::LookupTableTransform<float> frequencyTable;
    juce::Point<float> mousePosition;
    juce::dsp::IIR::Coefficients<float>::Ptr coefficients;
    std::vector<double> magnitudes, frequencies;
    std::array<float, 6> coefficientSet {};
    juce::Path curveLine;
    juce::DrawablePath centreLine, curve, handle;
    float strokeThickness = 1.0f;
    bool hover = false;
    FxDataHandler& data;
    juce::CriticalSection lock;
};
