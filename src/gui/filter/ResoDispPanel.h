#pragma once

#include "engine/filter/Filter_ResoDisplay.h"
#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiBase.h"
#include "model/filter/FilterEngineData.h"

#include <array>

/** The 3BP's live display: in a dark rounded frame, three labelled band-pass outlines, each at
    its band's current (modulated) place within the frequency range, all three shaped by the
    current resonance (broad at 0, sharp at 1). The values are the newest the 3BP engine posted
    to the FX rack's filter unit (see FilterSectionEngine). Timers 0 (poll) and 1 (redraw) run
    every 50 ms only while the display is showing and enabled, which timer 2 checks every second.
    [message thread] */
class ResoDispPanel : public QoGuiBase,
                      public juce::MultiTimer
{
public:
    enum TimerId { pollTimer = 0, drawTimer = 1, runCheckTimer = 2 };
    static constexpr int pollMs = 50;
    static constexpr int runCheckMs = 1000;
    static constexpr int firstValuesMs = 500;
    static constexpr int numShapes = 64;

    /** What the display draws: band positions 0..1 within the range, the resonance 0..1, and the
        range's ends as positions 0..1 on the 50 Hz .. 20 kHz scale. */
    struct Shown
    {
        std::array<float, 3> positions { 0.33f, 0.5f, 0.66f };
        float resonance = 0.0f;
        float rangeLow = 0.0f, rangeHigh = 1.0f;

        bool operator== (const Shown& o) const noexcept
        {
            return positions == o.positions && resonance == o.resonance && rangeLow == o.rangeLow && rangeHigh == o.rangeHigh;
        }
    };

    explicit ResoDispPanel (FilterEngineData& engineData);
    ~ResoDispPanel() override;

    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;

    /** Rebuilds the bands' path from the shown values. */
    void updatePath();
    /** The bands are rebuilt at the next tick of timer 1. */
    void requestRedraw() noexcept { needsRedraw = true; }

    /** Takes a posted snapshot as the shown values; returns whether they moved. */
    bool show (const ResoDisplaySnapshot&);
    const Shown& getShown() const noexcept { return shown; }
    const juce::DrawablePath& getBands() const noexcept { return bands; }
    juce::Rectangle<float> getPlotArea() const noexcept { return plotArea; }

    /** The outline of shape k (0..63) in a 100 × 100 box. */
    static const juce::Path& shapeOutline (int k);
    /** A range end in Hz as a position on the 50 Hz .. 20 kHz scale, held to 0..1. */
    static float positionOfHz (float hz);

private:
    void takeEngineValues (bool onlyNew);
    void buildLabels();

    juce::Path framePath;
    std::array<juce::Path, 3> labelPaths;
    bool needsRedraw = false;
    juce::Rectangle<float> plotArea, bandBox, labelBox;
    Shown shown;
    juce::DrawablePath frameFill, frameOutline;
    juce::DrawableComposite frameComposite;
    juce::DrawablePath bands;
    FilterEngineData& engineData;
    QoDelayedCall firstValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResoDispPanel)
};
