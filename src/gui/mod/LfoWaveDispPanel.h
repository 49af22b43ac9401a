#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/mod/LfoSharedTable.h"
#include "model/mod/ModDataHandler.h"

#include <array>

class Mod_LfoPanel;

/** The picture of an LFO unit: one cycle as its controls shape it (waveform, Phase, Offset,
    Level, "Bi", "Phi", "Exp", "Sat"), computed from the shared waveform tables, the centre line
    while the unit is bipolar, and a dot at the engine's running phase. The cycle is redrawn on
    request, 10 ms after the last one (timer 3); the dot follows every 55 ms while the display
    is showing and enabled (timer 0, re-checked every second by timer 2). [message thread] */
class LfoWaveDispPanel : public QoGuiBase,
                         public juce::MultiTimer
{
public:
    static constexpr int markerTimer = 0, watchTimer = 2, redrawTimer = 3;
    static constexpr int markerMs = 55, watchMs = 1000, redrawMs = 10;

    /** What the cycle is drawn from: the owner's controls. */
    struct Settings
    {
        bool bipolar = false, invert = false, square = false, saturate = false;
        float phase = 0.0f, offset = 0.5f, level = 1.0f;
        int waveform = 0;
    };

    LfoWaveDispPanel (Mod_LfoPanel& owner, ModDataHandler&, int lfoIndex, juce::Colour lfoColour);
    ~LfoWaveDispPanel() override;

    /** Redraws the cycle 10 ms after the last request. */
    void requestRedraw() { startTimer (redrawTimer, redrawMs); }

    void updateBgPath();
    void updatePath();
    void handleDispTimer();

    void visibilityChanged() override { handleDispTimer(); }
    void parentHierarchyChanged() override { handleDispTimer(); }
    void enablementChanged() override { handleDispTimer(); }
    void resized() override;
    void timerCallback (int timerId) override;

    /** The 128 values (0..1) of the last drawn cycle. */
    const std::array<float, LfoSharedTable::numPoints>& getDrawnValues() const noexcept { return drawn; }
    const juce::DrawablePath& getWave() const noexcept { return waveDrawable; }
    const juce::DrawablePath& getMarker() const noexcept { return marker; }
    const juce::DrawablePath& getCentreLine() const noexcept { return centreDrawable; }

    /** The drawn value of a cycle point at phase p. [any thread] */
    static float cycleValue (const LfoSharedTable&, const juce::dsp::LookupTableTransform<float>& saturation,
                             const Settings&, float t);

private:
    void moveMarker();

    juce::SharedResourcePointer<LfoSharedTable> table;
    juce::Rectangle<float> plot;
    juce::Path bgPath, centrePath;
    const juce::Colour lfoColour;
    juce::dsp::LookupTableTransform<float> saturation;

    juce::DrawableComposite backLayer;
    juce::DrawablePath bgDrawable, centreDrawable, waveDrawable, marker;

    Mod_LfoPanel& owner;
    ModDataHandler& data;
    const int lfoIndex;
    float lastPhase = 0.0f;
    bool lastBipolar = false;
    std::array<float, LfoSharedTable::numPoints> drawn {};
    float markerRadius = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoWaveDispPanel)
};
