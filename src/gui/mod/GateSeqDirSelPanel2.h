#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"

#include <array>
#include <memory>

class Mod_GateSeqPanel;

/** The direction menu of a gate sequencer: ten icon buttons in five rows of two, each drawing
    the path its direction takes over the grid. A click writes the owner's direction and closes
    the menu. The pop-up menu owns it. [message thread] */
class GateSeqDirSelPanel2 : public juce::PopupMenu::CustomComponent
{
public:
    static constexpr int numDirections = 10;

    GateSeqDirSelPanel2 (int idealWidth, int idealHeight, Mod_GateSeqPanel& owner);
    ~GateSeqDirSelPanel2() override;

    void resized() override;
    void getIdealSize (int& idealWidth, int& idealHeight) override;

    /** The item click: the owner's direction becomes index, then the menu closes. */
    void chooseDirection (int index);

    std::array<std::unique_ptr<juce::ShapeButton>, numDirections> buttons;

    /** The icon of direction index in its 100 x 100 box. */
    static juce::Path directionIcon (int index);

private:
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    const int idealW, idealH;
    Mod_GateSeqPanel& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateSeqDirSelPanel2)
};
