#pragma once

#include "gui/base/SnapButtonBase.h"
#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoSelectorButtons.h"

/** The control sequencer's pattern, "A" to "L", as two rows of six snapshot buttons bound to the
    host parameter: dragging one onto another copies the pattern. A click tells the main panel so
    the sequencer displays redraw. [message thread] */
class TrigSeqPatternButton : public QoSelectorButtons
{
public:
    static constexpr int numPatterns = 12;
    static constexpr int patternFollowDelayMs = 90;

    TrigSeqPatternButton();

    void resized() override;

private:
    void indexClicked() override;

    juce::SharedResourcePointer<QoCLAF_DirButton> buttonLaf;
};
