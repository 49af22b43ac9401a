/*
 * Varies the note-kind row for tree-bound use, with its own colours, rounding and layout, and
 * reports to its parent after following the bound value.
 */
#include "gui/widgets/ClockTypeButton2.h"

ClockTypeButton2::ClockTypeButton2 (bool)
{
    applySelectorColours (theme->colour[7]);
    for (auto& b : buttons)
        b->getProperties().set ("cornerfactor", 1.0);
}

void ClockTypeButton2::resized()
{
    layoutRow (0.32f, 0, 0);
}

void ClockTypeButton2::fxPanelColorFlag()
{
    const auto& c = theme->colour;
    for (auto& b : buttons)
        b->getProperties().set ("outlinecolor", juce::String::toHexString ((int) c[7].getARGB()));
    setButtonColours (c[3].brighter (0.1f), c[5].darker (0.2f), c[3].darker (0.2f), juce::Colour (0xff121212));
}

void ClockTypeButton2::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id, int defaultIndex)
{
    // The upper limit 2.0 is the index of the last of the three buttons.
    bindToTree (tree, attacher, id, (float) defaultIndex, 2.0);
}

void ClockTypeButton2::followBoundValue()
{
    relight();
    // The message is posted, so the parent handles it on a later message-loop turn, after the
    // buttons are relit.
    if (auto* parent = getParentComponent())
        parent->postCommandMessage (followedCommand);
}
