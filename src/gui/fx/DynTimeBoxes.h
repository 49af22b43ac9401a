#pragma once

#include "gui/base/QoParamAttacher.h"
#include "gui/fx/FxPanelMakers.h"

#include <array>

/** The Attack and Release number boxes of the compressor and gate, captioned, side by side in
    the frame under their level display. [message thread] */
struct DynTimeBoxes
{
    /** Captions at 0.8 and boxes at 0.67 of their heights, with their tooltips. */
    void make (FxPanelMakers&);
    /** Attack to head + attackId, release to head + releaseId, over 0 .. 1 with their texts. */
    void bind (juce::ValueTree unitTree, QoParamAttacher&, const juce::String& attackId, float attackDefault,
               const juce::String& releaseId, float releaseDefault);
    /** Inside frame less pad on each side and a tenth of its height above and below: Attack at the
        left in 0.465 of the width, Release as wide at the right, captions over boxes. */
    void layOut (juce::Rectangle<int> frame, int pad);
    void setEnabled (bool on);

    std::array<juce::Label, 2> labels;
    juce::Slider attack, release;
};
