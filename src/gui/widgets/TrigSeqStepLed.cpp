/*
 * Polls the sequencer's atomic power flag and step position from the message thread and lights the
 * cell of the current step. A slow-running check on power starts and stops the step timer, so
 * steps are only polled while the sequencer is on and the strip visible. Cell geometry comes from
 * resized(), and paint() only fills ready-made paths.
 */
#include "gui/widgets/TrigSeqStepLed.h"

TrigSeqStepLed::TrigSeqStepLed (GateCtrlSeqData& d) : data (d)
{
    startTimer (powerTimer, powerIntervalMs);
}

TrigSeqStepLed::~TrigSeqStepLed()
{
    stopTimer (stepTimer);
    stopTimer (powerTimer);
}

void TrigSeqStepLed::resized()
{
    const float h1 = (float) juce::jmax (getHeight() - 1, 0);
    // The cells take the upper 80 % of the height: 41 pixels give h1 = 40 and cellH = 32.
    const float cellH = h1 - juce::jmin (h1, h1 * 0.2f);
    const float inner = (float) juce::jmax (getWidth() - 2, 0);
    const float cellW = inner / (float) numCells;
    const float left = (inner - (float) numCells * cellW) * 0.5f + 1.0f;

    cells.clear();
    for (int i = 0; i < numCells; ++i)
    {
        const juce::Rectangle<float> cell (left + (float) i * cellW, 0.5f, cellW, cellH);
        // Empty cells are dropped, so a strip without room holds fewer than numCells entries; the
        // timer checks that count before indexing.
        if (! cell.isEmpty())
            cells.addWithoutMerging (cell);
    }

    cellsPath.clear();
    for (const auto& c : cells)
        cellsPath.addRoundedRectangle (c.getX() + 0.1f * cellW, c.getY(), juce::jmax (c.getWidth() - 0.2f * cellW, 0.0f),
                                       juce::jmax (c.getHeight(), 0.0f), 1.0f);
}

void TrigSeqStepLed::paint (juce::Graphics& g)
{
    g.setColour (theme->colour[QoVorbel4_ColorTheme::controlBg].brighter (0.06f));
    g.fillPath (cellsPath);
    g.setColour (juce::Colour (0xffefa1d2));
    g.fillPath (stepPath);
}

void TrigSeqStepLed::timerCallback (int timerId)
{
    if (timerId == powerTimer)
    {
        if (data.power.load() && isVisible())
        {
            // Restarting on every power check would keep resetting the step timer's countdown.
            if (! isTimerRunning (stepTimer))
                startTimer (stepTimer, stepIntervalMs);
        }
        else if (isTimerRunning (stepTimer))
        {
            stopTimer (stepTimer);
            // Forgets the step, so the same position counts as new when polling resumes.
            lastStep = -1;
            stepPath.clear();
        }
        return;
    }

    const int step = data.stepPosition.load();
    // A negative position lights nothing new, and an unchanged one needs no repaint.
    if (step < 0 || step == lastStep)
        return;

    // Drawn here, on the message thread: building one rounded rectangle needs no worker.
    if (cells.getNumRectangles() == numCells)
    {
        stepPath.clear();
        // A step beyond the strip lights the last cell.
        stepPath.addRoundedRectangle (cells.getRectangle (juce::jmin (step, numCells - 1)), 1.0f);
    }
    lastStep = step;
    repaint();
}
