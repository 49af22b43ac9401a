#pragma once

#include "gui/base/QoDelayedCall.h"
#include "gui/base/QoGuiBase.h"
#include "gui/filter/DualDispPosComp.h"
#include "model/filter/FilterEngineData.h"

#include <array>
#include <memory>
#include <vector>

/** The dual editor's live response: the curves of the filters the dual engine last posted
    (taken from the FX rack's filter unit, see FilterSectionEngine), filter 1 in blue, filter 2 in
    pale yellow, and a numbered handle per filter that is on, across at its cutoff and up at its
    resonance. Dragging a handle writes that filter's Cutoff and Reso knobs in the dual editor
    around it, 10 ms after the pointer pauses or lets go. Timers 0 (copy) and 1 (redraw) run
    every 40 ms only while the display is showing and enabled, which timer 2 checks every
    600 ms. [message thread] */
class Filter_DualDispPanel : public QoGuiBase,
                             public juce::MultiTimer,
                             public juce::AsyncUpdater
{
public:
    enum TimerId { copyTimer = 0, drawTimer = 1, runCheckTimer = 2, dragPauseTimer = 3 };
    static constexpr int pollMs = 40;
    static constexpr int runCheckMs = 600;
    static constexpr int dragPauseMs = 10;
    static constexpr int firstCopyMs = 500;
    static inline const std::array<juce::Colour, 2> filterColours { juce::Colour (0xff48bbef), juce::Colour (0xfffff462) };

    explicit Filter_DualDispPanel (FilterEngineData& engineData);
    ~Filter_DualDispPanel() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;
    /** Writes the dragged filter's Cutoff and Reso knobs from its handle's place. */
    void handleAsyncUpdate() override;

    /** A press on a handle (already a press the handle takes) in this display's coordinates. */
    void pressHandle (DualDispPosComp& handle, const juce::MouseEvent& e);

    /** Shows handle filterIndex while its filter is on and puts it at cfReso (cutoff across,
        resonance up, each 0..1); does nothing while a handle is dragged or before the first
        layout. */
    void setCfResoVal (juce::Point<float> cfReso, int filterIndex);

    /** The curves are rebuilt at the next tick of timer 1. */
    void requestRedraw() noexcept { needsRedraw = true; }

    DualDispPosComp& getHandle (int filterIndex) const { return *handles[(size_t) filterIndex]; }
    const juce::DrawablePath& getCurve (int k) const { return curves[(size_t) k]; }
    const std::vector<float>& getCoefficients() const noexcept { return coefCopy; }

private:
    /** Copies the engine's newest coefficients; with onlyNew, only when they changed. */
    void copyCoefficients (bool onlyNew);
    void rebuildCurves();
    bool isFilterOn (int filterIndex) const noexcept;

    juce::Rectangle<float> dragArea, handleRect;
    bool needsRedraw = false;
    std::vector<float> coefCopy;
    std::array<juce::DrawablePath, 2> curves;
    float strokeWidth = 1.0f;
    FilterEngineData& engineData;
    DualDispPosComp* draggedHandle = nullptr;
    std::array<std::unique_ptr<DualDispPosComp>, 2> handles;
    juce::ComponentDragger dragger;
    int activeIndex = 0;
    QoDelayedCall firstCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_DualDispPanel)
};
