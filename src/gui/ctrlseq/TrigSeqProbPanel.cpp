/*
 * Keeps two stores of the probabilities in step: the live properties that the sliders are bound
 * to, and a copy per pattern in the tree. Slider moves start a delayed write from the sliders to
 * the copy of the selected pattern, while a pattern change runs the other way and refills the
 * sliders. The selected pattern is found through the enclosing grid editor window, so both
 * directions depend on where this panel sits.
 */
#include "gui/ctrlseq/TrigSeqProbPanel.h"

#include "gui/ctrlseq/TrigSeqAdvPanel.h"
#include "gui/ctrlseq/TrigSeqClockControls.h"
#include "gui/ctrlseq/TrigSeqTexts.h"

TrigSeqProbPanel::TrigSeqProbPanel()
{
    for (int t = 0; t < TrigSeqRows::numTracks; ++t)
    {
        auto& slider = sliders[(size_t) t];
        addAndMakeVisible (slider);
        TrigSeqClockControls::makeNumberBox (slider, "Prob" + juce::String (t + 1), "Sets the trigger probability of this track",
                                             *numboxLaf);
        TrigSeqClockControls::setWindowBoxColours (slider, *theme);
        // All sliders share the one timer, and each change restarts its countdown, so a drag or a
        // quick series of moves ends in a single write.
        slider.onValueChange = [this] { startTimer (snapDelayMs); };
    }
}

TrigSeqProbPanel::~TrigSeqProbPanel()
{
    stopTimer();
    for (auto& slider : sliders)
        slider.setLookAndFeel (nullptr);
}

void TrigSeqProbPanel::prepareParams (QoParamAttacher& attacher, const juce::String& head, juce::ValueTree tree)
{
    for (int t = 0; t < TrigSeqRows::numTracks; ++t)
    {
        auto& slider = sliders[(size_t) t];
        // With the head "A6_", track 12 gives "A6_m2", the same property that
        // TrigSeqTexts::probabilityId names.
        const auto id = head + (t < 10 ? "l" + juce::String (t) : "m" + juce::String (t - 10));
        attacher.attachToSlider (tree, id, 1.0f, juce::NormalisableRange<double> (0.0, 1.0), slider);
        slider.textFromValueFunction = [] (double v) { return TrigSeqTexts::probabilityText (v); };
        // Setting the text function does not refresh a text already shown, so the box is updated
        // by hand.
        slider.updateText();
    }
}

void TrigSeqProbPanel::patternChanged (juce::ValueTree tree)
{
    auto container = tree.getChildWithName (TrigSeqTexts::probContainerName);
    // With an invalid tree the container stays invalid too; the lookups below then find no copy
    // and the sliders go to 1.
    if (! container.isValid() && tree.isValid())
    {
        container = juce::ValueTree (TrigSeqTexts::probContainerName);
        tree.appendChild (container, nullptr);
    }

    const auto* window = findParentComponentOfClass<TrigSeqAdvPanel>();
    const auto pattern = window != nullptr ? window->getPatternSelector().getPatternIndex() : 0;
    const auto copy = container.getChildWithName (TrigSeqTexts::probNodeName (pattern));

    for (int t = 0; t < TrigSeqRows::numTracks; ++t)
    {
        // Stored values come back as text from a saved state.
        const auto stored = copy.isValid() ? (double) copy.getProperty (TrigSeqTexts::probPropertyName (t), 1.0) : 1.0;
        sliders[(size_t) t].setValue (juce::jlimit (0.0, 1.0, stored), juce::dontSendNotification);
    }
}

void TrigSeqProbPanel::updateProbSnap()
{
    const auto* window = findParentComponentOfClass<TrigSeqAdvPanel>();
    if (window == nullptr)
        return;

    auto tree = window->getTree();
    if (! tree.isValid())
        return;

    auto container = tree.getChildWithName (TrigSeqTexts::probContainerName);
    if (! container.isValid())
    {
        container = juce::ValueTree (TrigSeqTexts::probContainerName);
        tree.appendChild (container, nullptr);
    }

    const auto name = TrigSeqTexts::probNodeName (window->getPatternSelector().getPatternIndex());
    auto copy = container.getChildWithName (name);
    if (! copy.isValid())
    {
        copy = juce::ValueTree (name);
        container.appendChild (copy, nullptr);
    }

    // Writes all the tracks, not just the one that moved, so a newly made copy is complete at
    // once.
    for (int t = 0; t < TrigSeqRows::numTracks; ++t)
        copy.setProperty (TrigSeqTexts::probPropertyName (t), sliders[(size_t) t].getValue(), nullptr);
}

void TrigSeqProbPanel::timerCallback()
{
    // JUCE timers repeat until stopped; this makes it a single shot.
    stopTimer();
    updateProbSnap();
}

void TrigSeqProbPanel::resized()
{
    for (int t = 0; t < TrigSeqRows::numTracks; ++t)
        sliders[(size_t) t].setBounds (TrigSeqRows::controlBounds (t, getWidth(), getHeight()));
}
