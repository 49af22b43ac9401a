#pragma once

#include "gui/base/DdComp.h"
#include "gui/mod/ModKnobBlock.h"

/** The row under the XY pad: "X" and "Y", each with the drag item of its output and its number
    box (head + "c" and "d", two modulation slots each). [message thread] */
class Mod_XyNumboxPanel : public ModKnobBlock
{
public:
    Mod_XyNumboxPanel();

    /** Binds both boxes and gives the drag items the two outputs' ids. */
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head, const juce::String& xId,
                        const juce::String& yId);
    void resized() override;

    DdItem xDdItem, yDdItem;
};
