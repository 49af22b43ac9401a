#pragma once

#include "gui/base/QoGuiBase.h"
#include "gui/laf/buttons/QoCLAF_GridButtons.h"
#include "model/mod/ModDataHandler.h"

#include <array>

/** The 16 steps of a gate sequencer as a 4 x 4 grid of toggle cells (cell k = 4 row + column).
    A press toggles the cell under the pointer and a drag paints that new state onto every cell
    it enters. A marker rings the cell the engine plays, polled while the grid is showing and
    enabled. [message thread] */
class GateSeqGridPanel : public QoGuiBase,
                         public juce::MultiTimer
{
public:
    enum TimerId { markerTimer = 0, checkTimer = 2 };
    static constexpr int markerIntervalMs = 55;
    static constexpr int checkIntervalMs = 1000;
    static constexpr int numCells = 16;

    GateSeqGridPanel (int modId, ModDataHandler&);
    ~GateSeqGridPanel() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;

    std::array<juce::TextButton, numCells> cells;
    juce::DrawablePath marker;
    juce::Random random;

private:
    /** The usable cell under the event's position, or nullptr. */
    juce::TextButton* cellAt (const juce::MouseEvent&);
    /** Moves the marker onto the cell the engine reports, when it changed. */
    void updateMarker();

    juce::SharedResourcePointer<QoCLAF_GridButton> cellLaf;
    juce::TextButton* currentCell = nullptr;
    bool dragState = false;
    const int unitIndex;
    int shownCell = -1;
    ModDataHandler& modData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateSeqGridPanel)
};
