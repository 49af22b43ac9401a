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
    ~TrigSeqPatternButton() override;

    void resized() override;

    /** The pattern the bound value holds now, 0..11. The lit button and currentIndex follow a
        change from elsewhere only after a delay; the sequencer displays read this. */
    int getPatternIndex() const;

private:
    void indexClicked() override;

    juce::SharedResourcePointer<QoCLAF_DirButton> buttonLaf;
};
