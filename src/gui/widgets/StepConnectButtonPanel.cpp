/*
 * Turns fifteen toggles into one state array and pushes it whole to the enclosing editor,
 * whichever toggle changed. The listeners are attached in the constructor, so binding the toggles
 * to stored values later also reaches the editor.
 */
#include "gui/widgets/StepConnectButtonPanel.h"

#include "gui/widgets/StepSeq_AdvancedPanel.h"

StepConnectButtonPanel::StepConnectButtonPanel()
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;
    for (auto& b : connectButtons)
    {
        addAndMakeVisible (b);
        b.setButtonText ("Connect");
        b.setLookAndFeel (lfoButtonLaf);
        b.setClickingTogglesState (true);
        b.setTooltip ("Connects this slider to the previous one");
        b.getProperties().set ("outlinecolor", juce::String::toHexString ((int) c[T::controlBg].brighter (0.2f).getARGB()));
        b.setColour (juce::TextButton::buttonOnColourId, c[T::selectorOnBg]);
        b.setColour (juce::TextButton::buttonColourId, c[T::controlBg]);
        b.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText]);
        b.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText]);
        // Listening to the value rather than to clicks also catches changes that come from the
        // bound tree.
        b.getToggleStateValue().addListener (this);
    }
}

StepConnectButtonPanel::~StepConnectButtonPanel()
{
    for (auto& b : connectButtons)
    {
        b.getToggleStateValue().removeListener (this);
        b.setLookAndFeel (nullptr);
    }
}

void StepConnectButtonPanel::resized()
{
    const int iw = juce::jmax (getWidth(), 2) - 2;
    const int s = (int) ((float) iw * 0.0625f);
    // Centres the pixels lost to rounding. A width of 332 gives iw = 330, s = 20 and o = 5, so
    // toggle 0 starts at x = 26, one column in: the first step has no previous one to join.
    const int o = (int) ((iw - 16 * s) * 0.5);
    for (int j = 0; j < numButtons; ++j)
        connectButtons[(size_t) j].setBounds (o + 1 + s * (j + 1), 1, s, juce::jmax (getHeight(), 2) - 2);
}

std::array<bool, StepConnectButtonPanel::numButtons> StepConnectButtonPanel::getStates() const
{
    std::array<bool, numButtons> states {};
    for (int j = 0; j < numButtons; ++j)
        states[(size_t) j] = connectButtons[(size_t) j].getToggleState();
    return states;
}

void StepConnectButtonPanel::valueChanged (juce::Value&)
{
    const auto states = getStates();
    auto* window = findParentComponentOfClass<StepSeq_AdvancedPanel>();
    if (window == nullptr)
        return;

    window->getMultiSlider().setStepConnectStates (states);
    // Toggle j governs selector j + 1, so the selector of step 0 is never hidden here.
    for (int j = 0; j < numButtons; ++j)
        window->getShapeStrip().getSelector (j + 1).setVisible (! states[(size_t) j]);
}
