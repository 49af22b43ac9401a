#pragma once

#include "gui/laf/buttons/QoCLAF_DirButton.h"
#include "gui/widgets/QoSelectorButtons.h"

/** The mode column of the distortion units: three or four stacked segments, joined into one box,
    choosing the integer mode of a unit-tree property. A click writes the segment's index once;
    any other change of the property lights its segment when it has been quiet for 100 ms (a
    stored value past the last segment lights the last one, a negative one is ignored), and
    10 ms later onFollowed runs. [message thread] */
class DistModeSelector : public QoSelectorButtons
{
public:
    static constexpr int notifyTimer = 1;
    static constexpr int notifyDelayMs = 10;

    ~DistModeSelector() override;

    void resized() override;
    void timerCallback (int timerId) override;

    /** Binds the mode to tree property id (0 when missing) over 0 .. N − 1 and lights it. */
    void prepareParams (juce::ValueTree, QoParamAttacher&, const juce::String& id);

    /** Runs once the segments have followed a change of the bound value. */
    std::function<void()> onFollowed;

protected:
    /** The segments captioned top to bottom, with their tooltips (the last repeats; none when
        empty), drawn at fontSize of their height. */
    DistModeSelector (const juce::StringArray& captions, const juce::StringArray& tooltips, double fontSize);

    void followBoundValue() override;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> segmentLook;
};

/** The pulse modulator's input rectifier: off, half or full. */
class RectModeButton : public DistModeSelector
{
public:
    RectModeButton();
};

/** The clipper's curve: "1" to "4", hard, soft, cubic and sine. */
class ClipperModeButton : public DistModeSelector
{
public:
    ClipperModeButton();
};

/** The lo-fi unit's character: "1" to "3". */
class LofiModeButton : public DistModeSelector
{
public:
    LofiModeButton();
};

/** The OD/distortion unit's drive type. */
class OdDistModeButton : public DistModeSelector
{
public:
    OdDistModeButton();
};
