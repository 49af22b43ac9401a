/*
 * Lays out and wires stacked mode segments, with small subclasses supplying captions, tooltips and
 * font size. A change of the bound value arrives in followBoundValue, which lights a segment and
 * starts a short timer, whose callback runs onFollowed.
 */
#include "gui/widgets/DistModeSelector.h"

#include "gui/laf/QoLafProperties.h"

DistModeSelector::DistModeSelector (const juce::StringArray& captions, const juce::StringArray& tooltips, double fontSize)
    : QoSelectorButtons (captions, tooltips)
{
    const auto& c = theme->colour;
    setButtonLook (*segmentLook);
    setButtonColours (c[3].brighter (0.1f), c[5].darker (0.2f), c[3].darker (0.2f), juce::Colour (0xff121212));
    for (auto& b : buttons)
    {
        auto& p = b->getProperties();
        p.set (QoLafProps::fontsize, fontSize);
        p.set (QoLafProps::cornerfactor, 2.0);
        p.set (QoLafProps::bgcolor, juce::String::toHexString ((int) c[5].getARGB()));
        p.set (QoLafProps::outlinecolor, juce::String::toHexString ((int) c[7].getARGB()));
    }
    connectEdges (true);
}

DistModeSelector::~DistModeSelector()
{
    clearButtonLooks();
    stopTimer (notifyTimer);
}

void DistModeSelector::resized()
{
    // Whole-pixel segments are centred inside a 1-pixel margin. For a height of 103, a is 101:
    // three segments get h = 32, four get 24, and both stacks start at y = 3.
    const int n = getNumButtons();
    const int w = juce::jmax (getWidth(), 2) - 2;
    const int a = juce::jmax (getHeight(), 2) - 2;
    const int h = (int) ((float) a * (n == 4 ? 0.245f : 0.32f));
    const int y0 = (int) ((double) (a - n * h) * 0.5) + 1;
    for (int k = 0; k < n; ++k)
        getButton (k).setBounds (1, y0 + k * h, w, h);
}

void DistModeSelector::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, const juce::String& id)
{
    bindToTree (tree, attacher, id, 0.0f, (double) (getNumButtons() - 1));
}

void DistModeSelector::followBoundValue()
{
    // A unit preset may hold any number: never address a segment that does not exist.
    const int index = (int) (double) indexSlider.getValueObject().getValue();
    // With three segments a stored 7 lights segment 2, while -1 leaves the lit segment alone.
    if (index >= 0)
    {
        const int segment = juce::jmin (index, getNumButtons() - 1);
        if (segment != currentIndex)
        {
            currentIndex = segment;
            getButton (segment).setToggleState (true, juce::dontSendNotification);
        }
    }
    // Starting a running timer resets its countdown, so changes less than 10 ms apart end in one
    // onFollowed call.
    startTimer (notifyTimer, notifyDelayMs);
}

void DistModeSelector::timerCallback (int timerId)
{
    if (timerId != notifyTimer)
        return QoSelectorButtons::timerCallback (timerId);

    // Timers repeat until stopped; stopping first makes this a one-shot and lets onFollowed cause
    // a new start.
    stopTimer (notifyTimer);
    if (onFollowed)
        onFollowed();
}

RectModeButton::RectModeButton()
    : DistModeSelector ({ "----", "Half Rect", "Full Rect" }, { "Selects the type of the input signal rectifier" }, 0.7)
{
}

ClipperModeButton::ClipperModeButton()
    : DistModeSelector ({ "1", "2", "3", "4" }, { "Hard", "Soft", "Cubic", "Sine" }, 0.85)
{
}

LofiModeButton::LofiModeButton() : DistModeSelector ({ "1", "2", "3" }, {}, 0.78) {}

OdDistModeButton::OdDistModeButton()
    : DistModeSelector ({ "OverDrive", "Distortion", "Saturation" }, { "Selects the drive type" }, 0.7)
{
}
