#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/ctrlseq/TrigSeqRows.h"
#include "gui/laf/buttons/QoCLAF_LfoButton.h"
#include "gui/widgets/RndButton.h"

#include <array>

/** The grid editor window's column of 16 dice: a left click fills that track of the grid with
    random blocks, a right-click or Ctrl-click empties it. [message thread] */
class TrigSeqRndRstPanel : public juce::Component,
                           public juce::Button::Listener
{
public:
    TrigSeqRndRstPanel();
    ~TrigSeqRndRstPanel() override;

    void resized() override;
    void buttonClicked (juce::Button*) override;

    RndButton& getButton (int track) { return buttons[(size_t) track]; }

private:
    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    juce::SharedResourcePointer<QoCLAF_LfoButton> buttonLaf;
    std::array<RndButton, TrigSeqRows::numTracks> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeqRndRstPanel)
};
