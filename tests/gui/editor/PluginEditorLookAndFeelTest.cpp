#include "gui/editor/PluginEditor.h"
#include "gui/laf/QoCLAF_Base.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

TEST (PluginEditorLookAndFeel, TheEditorMakesTheBaseLookAndFeelTheDefaultWithItsMenuColoursWhileItLives)
{
    // A face resolved through JUCE's own look-and-feel first, as the host's windows would.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    const auto jucesFace = juce::Font (15.0f).getTypefacePtr();

    QOVorbel4AudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1160, 760));

    auto* laf = dynamic_cast<QoCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel());
    ASSERT_NE (laf, nullptr);
    EXPECT_EQ (laf->findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff252525));
    EXPECT_EQ (laf->findColour (juce::PopupMenu::textColourId), juce::Colour (0xffc5c5c5));
    EXPECT_EQ (laf->findColour (juce::PopupMenu::highlightedTextColourId), juce::Colour (0xff101010));
    EXPECT_EQ (laf->findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xffa5a5a5));

    // A label drawn now uses Ubuntu Medium, not the face JUCE had cached.
    juce::Label label ("label", "Cutoff");
    label.setSize (80, 20);
    label.createComponentSnapshot (label.getLocalBounds());
    auto* medium = laf->getTypefaceForFont (juce::Font ("Medium", 12.0f, juce::Font::plain)).get();
    EXPECT_EQ (label.getFont().getTypefacePtr().get(), medium);
    EXPECT_NE (medium, jucesFace.get());

    // Closing the editor releases the shared instance: JUCE's own look-and-feel is the default again.
    editor.reset();
    EXPECT_EQ (dynamic_cast<QoCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    const auto after = juce::Font (15.0f).getTypefacePtr();
    EXPECT_NE (after.get(), medium);
    EXPECT_EQ (after->getName(), jucesFace->getName());
}
