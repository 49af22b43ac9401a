/*
 * Holds the source choice and level of one math unit slot. This class never shows sourceSlider: it
 * is the number that drops, the Clear button and the bound property share, 0 meaning no source and
 * n the display name at position n - 1. Its changes reach valueChanged, which has updateDisplay
 * rebuild the text and colour. resized works out the rectangles that updateDisplay draws into, so
 * either one must end in a redraw.
 */
#include "gui/mod/ModMathSourcePanel.h"

#include "gui/base/QoGlyphPath.h"
#include "gui/base/QoGuiContracts.h"

namespace
{
using T = QoVorbel4_ColorTheme;

constexpr const char* sourceSuffixes[] { "c0", "d0", "e0" };
constexpr const char* levelSuffixes[] { "i0", "j0", "k0" };
} // namespace

ModMathSourcePanel::ModMathSourcePanel()
{
    const auto& c = theme->colour;

    addAndMakeVisible (displayBg);
    displayBg.setFill (c[T::controlBg]);
    addAndMakeVisible (sourceText);
    addAndMakeVisible (clearButton);
    addAndMakeVisible (levelSlider);
    setTooltip ("Drag and drop a modulation source here");

    clearButton.setButtonText ("Clear");
    clearButton.setLookAndFeel (&clearButtonLaf.get());
    clearButton.setTooltip ("Clear the mod source assignment");
    clearButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff999999));
    clearButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
    clearButton.onClick = [this]
    {
        sourceSlider.setValue (0.0, juce::sendNotification);
        // Value listeners are normally told later, so this shows the empty slot at once.
        updateDisplay();
    };

    levelSlider.setLookAndFeel (&barSliderLaf.get());
    levelSlider.setName ("RndRange");
    levelSlider.setTooltip ("Adjusts the volume of the source signal");
    levelSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    levelSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    levelSlider.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    levelSlider.setVelocityModeParameters (1.0, 1, theme->number[T::velocityOffsetNumber], true,
                                           juce::ModifierKeys::ctrlAltCommandModifiers);
    levelSlider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    levelSlider.setColour (juce::Slider::backgroundColourId, c[T::knobBg]);
    levelSlider.setColour (juce::Slider::textBoxBackgroundColourId, c[T::controlBg]);
    levelSlider.setColour (juce::Slider::trackColourId, juce::Colour (0xffe0e0e0));
}

ModMathSourcePanel::~ModMathSourcePanel()
{
    if (listening)
        sourceSlider.getValueObject().removeListener (this);
    clearButton.setLookAndFeel (nullptr);
    levelSlider.setLookAndFeel (nullptr);
}

void ModMathSourcePanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& head,
                                        int slot)
{
    // A slot outside 0 to 2 binds both sliders to the bare head, which keeps the suffix arrays
    // from being read out of bounds.
    const auto inRange = slot >= 0 && slot < 3;
    const auto sourceId = inRange ? head + sourceSuffixes[slot] : head;
    const auto levelId = inRange ? head + levelSuffixes[slot] : head;

    // The upper end is the full number of names, not one less, because 0 is taken by "no source".
    attacher.attachToSlider (unitTree, sourceId, 0.0f, { 0.0, (double) sourceNames->srcNames.size(), 0.0 }, sourceSlider);
    // The flag keeps registration to one time over repeated calls and tells the destructor whether
    // there is anything to remove.
    if (! listening)
        sourceSlider.getValueObject().addListener (this);
    listening = true;
    attacher.attachToSlider (unitTree, levelId, 1.0f, { 0.0, 1.0, 0.0 }, levelSlider);
    updateDisplay();
}

void ModMathSourcePanel::updateDisplay()
{
    juce::Path bg;
    bg.addRoundedRectangle (displayRect, 2.0f);
    displayBg.setPath (bg);

    const auto v = (int) sourceSlider.getValue();
    // Value 1 shows srcIds[0]. The upper clamp makes a value beyond the table show the last id
    // instead of reading past its end.
    shownText = v <= 0 ? juce::String ("--") : sourceNames->srcIds[(size_t) juce::jmin (v - 1, ModSrcHandler::numSrcIds - 1)];

    // The XY pads' colour is darkened a little to read on the dark display.
    auto colour = juce::Colour (0xff606060);
    // Values 1 to 52 stand for positions 0 to 51, the sources before the math units; 0 and the
    // math units keep the grey. The pads' positions 16 to 23 are values 17 to 24 here.
    if (v >= 1 && v <= firstMathSource)
        colour = theme->sourceTypeColour (v).darker (v >= 17 && v <= 24 ? 0.1f : 0.0f);

    sourceText.setPath (QoGlyphPath::fittedLine (shownText, "Bold", 1.1f * textRect.getHeight(), textRect, 0.5f));
    sourceText.setFill (colour.brighter (0.1f));
}

void ModMathSourcePanel::enablementChanged()
{
    // Only the text is hidden; the stored source stays as it is.
    sourceText.setVisible (isEnabled());
}

void ModMathSourcePanel::resized()
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto nearest = [] (float x) { return juce::roundToInt (x); };

    const auto CW = 0.33f * W;
    // q is the space left of the Clear button, limited to the column width so that the button
    // cannot get a negative width. At 100 x 100 the column is 33 px wide and q = 7, so the button
    // lies at (74, 20) and measures 26 x 60, with the level bar at (0, 79), 67 x 21.
    const auto q = juce::jmin (nearest (CW), juce::jlimit (1, 10, (int) (0.23f * (float) nearest (CW))));
    const auto clearTop = (int) (0.2f * H);
    clearButton.setBounds (nearest (W - CW) + q, clearTop, nearest (CW) - q, juce::jmax (getHeight() - 2 * clearTop, 0));

    const auto W1 = W - CW;
    levelSlider.setBounds (0, nearest (H - 0.21f * H), nearest (W1), nearest (0.21f * H));

    const auto H1 = H - 0.21f * H;
    const auto H2 = H1 - 0.035f * H1;
    displayRect = { 1.0f, 1.0f, juce::jmax (W1 - 2.0f, 0.0f), juce::jmax (H2 - 2.0f, 0.0f) };
    const auto e = juce::jlimit (1.0f, 12.0f, 0.12f * H2);
    textRect = { 1.0f + e, 1.0f + e, juce::jmax (W1 - 2.0f - 2.0f * e, 0.0f), juce::jmax (H2 - 2.0f - 2.0f * e, 0.0f) };

    // The paths are built from displayRect and textRect, so they keep the old size until this
    // call.
    updateDisplay();
}

void ModMathSourcePanel::valueChanged (juce::Value&)
{
    updateDisplay();
}

bool ModMathSourcePanel::isInterestedInDragSource (const SourceDetails& details)
{
    // A math unit's name still passes here; itemDropped is where it is refused.
    return isEnabled() && QoGuiContext::isFromSameEditor (details, *this)
        && sourceNames->srcNames.contains (details.description.toString());
}

void ModMathSourcePanel::itemDropped (const SourceDetails& details)
{
    const auto position = sourceNames->srcNames.indexOf (details.description.toString());
    // Position 51 is the last one accepted and is stored as 52. An unknown name gives -1 and
    // changes nothing.
    if (position >= 0 && position < firstMathSource && QoGuiContext::isFromSameEditor (details, *this))
        sourceSlider.setValue (position + 1, juce::sendNotificationAsync);
    // Only the notification is deferred: the slider already holds the new value, so this redraw
    // shows it.
    updateDisplay();
}
