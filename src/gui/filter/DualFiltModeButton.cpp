/*
 * A two-way selector that reports to the enclosing Filter_DualPanel along two routes: a click
 * reports at once, while a change of the bound value reports only if it moved the lit index. Both
 * pass filterIndex, so the panel knows which filter to update.
 */
#include "gui/filter/DualFiltModeButton.h"

#include "gui/filter/DualFiltTypeButton.h"
#include "gui/filter/Filter_DualPanel.h"

DualFiltModeButton::DualFiltModeButton()
    : FilterSelectorButtons ({ "SVF", "Ladder" }, { "State variable filter", "Ladder filter" }, DualFiltTypeButton::dualStyle())
{
    getButton (1).getProperties().set ("fontsize", (double) 0.64f);
}

void DualFiltModeButton::setAttachment (juce::AudioProcessorValueTreeState& apvts, juce::String id, int filter)
{
    // Stored before binding, so a report made during the binding would already carry the right
    // filter.
    filterIndex = filter;
    QoSelectorButtons::setAttachment (apvts, id);
}

void DualFiltModeButton::resized()
{
    layoutSplitRow (0.5f);
}

void DualFiltModeButton::indexClicked()
{
    tellPanel();
}

void DualFiltModeButton::followBoundValue()
{
    // relight() can move currentIndex, so the old value is kept to tell a real change from a
    // repeat.
    const auto before = currentIndex;
    relight();
    if (currentIndex != before)
        tellPanel();
}

void DualFiltModeButton::tellPanel()
{
    if (auto* panel = findParentComponentOfClass<Filter_DualPanel>())
        panel->filtModeChanged (filterIndex);
}
