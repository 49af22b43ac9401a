/*
 * Turns mouse gestures on the panel into toggle states of sixteen step cells and rings the step
 * being played. The cells let the mouse through, so the panel receives the events itself and finds
 * the cell by position; currentCell and dragState carry a gesture from press to release. A slow
 * check timer governs the fast one, which polls the played step.
 */
#include "gui/mod/GateSeqGridPanel.h"

#include "gui/base/QoPollTimers.h"

// Ids 48 to 51 select units 0 to 3, so 50 gives 2; the clamp keeps other ids within that range.
GateSeqGridPanel::GateSeqGridPanel (int modId, ModDataHandler& data)
    : unitIndex (juce::jlimit (0, 3, modId - 48)), modData (data)
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    for (auto& cell : cells)
    {
        addAndMakeVisible (cell);
        cell.setLookAndFeel (&cellLaf.get());
        cell.setInterceptsMouseClicks (false, false);
        cell.setClickingTogglesState (true);
        cell.setColour (juce::TextButton::buttonColourId, c[T::controlBg]);
        cell.setColour (juce::TextButton::buttonOnColourId, c[T::controlBg]);
        cell.setColour (juce::TextButton::textColourOnId, c[T::gateSeqColour].brighter (0.1f));
        cell.setColour (juce::TextButton::textColourOffId, c[T::gateSeqColour].darker (1.9f));
    }

    addAndMakeVisible (marker);
    marker.setFill (juce::Colour (0xffefa1d2));
    marker.setInterceptsMouseClicks (false, true);

    startTimer (checkTimer, checkIntervalMs);
}

GateSeqGridPanel::~GateSeqGridPanel()
{
    stopTimer (markerTimer);
    stopTimer (checkTimer);
    // cellLaf is declared after cells and so is destroyed first; the cells must drop their pointer
    // to it before that.
    for (auto& cell : cells)
        cell.setLookAndFeel (nullptr);
}

juce::TextButton* GateSeqGridPanel::cellAt (const juce::MouseEvent& e)
{
    const auto position = e.getPosition();
    for (auto& cell : cells)
        if (cell.getBounds().contains (position))
            return cell.isVisible() && cell.isEnabled() ? &cell : nullptr;
    return nullptr;
}

void GateSeqGridPanel::mouseEnter (const juce::MouseEvent& e)
{
    currentCell = cellAt (e);
    if (currentCell != nullptr)
    {
        currentCell->setState (juce::Button::buttonOver);
        currentCell->repaint();
    }
}

void GateSeqGridPanel::mouseMove (const juce::MouseEvent& e)
{
    auto* cell = cellAt (e);
    // Over the margin the last highlight stays until the pointer reaches another cell or leaves
    // the panel.
    if (cell == nullptr || cell == currentCell)
        return;

    if (currentCell != nullptr)
        currentCell->setState (juce::Button::buttonNormal);
    currentCell = cell;
    currentCell->setState (juce::Button::buttonOver);
}

void GateSeqGridPanel::mouseExit (const juce::MouseEvent&)
{
    if (currentCell != nullptr)
        currentCell->setState (juce::Button::buttonNormal);
    currentCell = nullptr;
}

void GateSeqGridPanel::mouseDown (const juce::MouseEvent& e)
{
    currentCell = cellAt (e);
    if (currentCell == nullptr)
        return;

    currentCell->setToggleState (! currentCell->getToggleState(), juce::sendNotification);
    // Read back after the toggle: a press on an off cell makes this true, and the drag then
    // switches cells on.
    dragState = currentCell->getToggleState();
}

void GateSeqGridPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (currentCell != nullptr)
        currentCell->setState (juce::Button::buttonNormal);

    auto* cell = cellAt (e);
    // currentCell follows the painting, so further events inside the same cell send no second
    // notification.
    if (cell != nullptr && cell != currentCell)
    {
        cell->setToggleState (dragState, juce::sendNotification);
        currentCell = cell;
    }
}

void GateSeqGridPanel::mouseUp (const juce::MouseEvent&)
{
    currentCell = nullptr;
}

void GateSeqGridPanel::enablementChanged()
{
    marker.setVisible (isEnabled());
}

void GateSeqGridPanel::resized()
{
    const auto W = getWidth();
    const auto s = (int) (0.25f * (float) W);
    // The width alone sets the cell size. With W = 103, s is 25 and m is 1, so cell 6 (row 1,
    // column 2) starts at x = 51, y = 26.
    const auto m = (int) (0.5 * (W - 4 * s));
    for (int k = 0; k < numCells; ++k)
        cells[(size_t) k].setBounds (m + (k % 4) * s, m + (k / 4) * s, s, s);
}

void GateSeqGridPanel::timerCallback (int timerId)
{
    if (timerId == checkTimer)
        QoPollTimers::runWhileShowing (*this, *this, { markerTimer }, markerIntervalMs);
    else if (timerId == markerTimer)
        updateMarker();
}

void GateSeqGridPanel::updateMarker()
{
    const auto playing = modData.gateSeq[(size_t) unitIndex].dispStep.load (std::memory_order_relaxed);
    if (playing == shownCell)
        return;

    // A step outside 0 to 15 rings the nearest end cell instead of indexing past the array.
    const auto cell = cells[(size_t) juce::jlimit (0, numCells - 1, playing)].getBounds().toFloat();
    juce::Path ring;
    // One pixel is left free on each side, so a 25 pixel cell gets a 23 pixel ring.
    ring.addEllipse (cell.getX() + 1.0f, cell.getY() + 1.0f, juce::jmax (cell.getWidth() - 2.0f, 0.0f),
                     juce::jmax (cell.getHeight() - 2.0f, 0.0f));
    marker.setPath (ring);
    marker.repaint();
    shownCell = playing;
}
