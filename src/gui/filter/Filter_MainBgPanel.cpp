/*
 * Fills the section opaquely and keeps the frame paths in an image-cached composite that is
 * emptied and refilled after each layout.
 */
#include "gui/filter/Filter_MainBgPanel.h"

Filter_MainBgPanel::Filter_MainBgPanel (juce::Colour colour)
    : bgColour (colour)
{
    addAndMakeVisible (frameComposite);
    frameComposite.setBufferedToImage (true);
    setBufferedToImage (true);
    setOpaque (true);
}

Filter_MainBgPanel::~Filter_MainBgPanel()
{
    // A JUCE composite deletes the children it still has when destroyed, but these are members of
    // framePaths.
    for (int i = frameComposite.getNumChildComponents(); --i >= 0;)
        frameComposite.removeChildComponent (i);
}

void Filter_MainBgPanel::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
}

void Filter_MainBgPanel::refillComposite()
{
    for (int i = frameComposite.getNumChildComponents(); --i >= 0;)
        frameComposite.removeChildComponent (i);
    for (auto& p : framePaths)
        frameComposite.addAndMakeVisible (p);
}
