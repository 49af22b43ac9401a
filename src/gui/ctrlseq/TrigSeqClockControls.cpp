/*
 * Creates the sequencer's clock controls, styles them and binds them to host parameters. The
 * parent takes them in through addTo, sets their bounds itself and calls attach to bind them. The
 * sync button decides between the free rate and the synced rate with its clock type.
 * showRateForSync applies that choice: attach runs it once, and the owner has to call it again
 * when the button changes.
 */
#include "gui/ctrlseq/TrigSeqClockControls.h"

#include "gui/ctrlseq/TrigSeqTexts.h"
#include "gui/widgets/RateCtrlPanel.h"

TrigSeqClockControls::TrigSeqClockControls()
{
    syncButton.setButtonText ("sync");
    syncButton.setLookAndFeel (syncLaf);
    syncButton.setClickingTogglesState (true);
    syncButton.setTooltip ({});

    makeNumberBox (freeRate, "Free Rate", "Sets the sequencer speed", *numboxLaf);
    makeNumberBox (syncRate, "Sync Rate", "Sets the sequencer speed", *numboxLaf);
    makeNumberBox (shuffle, "Shuffle", "Sets the shuffle amount +/- 100%", *numboxLaf);
    makeNumberBox (size, "Size", "Sets the step size", *numboxLaf);
    // These replace the font size makeNumberBox has just set, so they have to follow it.
    shuffle.getProperties().set ("fontsize", (double) 0.58f);
    size.getProperties().set ("fontsize", (double) 0.6f);

    for (auto [label, text] : { std::pair { &shuffleLabel, "Shuffle" }, std::pair { &sizeLabel, "Size" } })
    {
        // makeCaption sets its own text colour and centres the text; the two lines below override
        // that and must stay after it.
        makeCaption (*label, text, *labelLaf);
        label->setColour (juce::Label::textColourId, juce::Colour (0xffb0b0b0));
        label->setJustificationType (juce::Justification::centredLeft);
    }
}

TrigSeqClockControls::~TrigSeqClockControls()
{
    // The attachments refer to the controls and listen to the parameters, so they go first: no
    // parameter change can then reach a control that is being taken apart.
    syncAttachment.reset();
    syncRateAttachment.reset();
    freeRateAttachment.reset();
    shuffleAttachment.reset();
    sizeAttachment.reset();

    // JUCE expects no component to use a look-and-feel when that is deleted, so each control lets
    // go of its own before the shared pointers are released.
    syncButton.setLookAndFeel (nullptr);
    for (auto* slider : { &syncRate, &freeRate, &shuffle, &size })
        slider->setLookAndFeel (nullptr);
    for (auto* label : { &shuffleLabel, &sizeLabel })
        label->setLookAndFeel (nullptr);
}

// The slider does not own laf; the caller keeps it alive and detaches it before it goes, as the
// destructor does for the four boxes here.
void TrigSeqClockControls::makeNumberBox (juce::Slider& slider, const juce::String& name, const juce::String& tooltip,
                                          juce::LookAndFeel& laf)
{
    slider.setName (name);
    slider.setLookAndFeel (&laf);
    slider.setTooltip (tooltip);
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.getProperties().set ("outline", 1);
    slider.getProperties().set ("fontsize", (double) 0.71f);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // Without a text box the slider has no label of its own for the value, so the look-and-feel
    // has to draw the number.
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 20, 20);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffcccccc));
}

void TrigSeqClockControls::setWindowBoxColours (juce::Slider& slider, const QoVorbel4_ColorTheme& theme)
{
    const auto background = theme.colour[QoVorbel4_ColorTheme::controlBg];
    slider.setColour (juce::Slider::backgroundColourId, background);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, background);
    // The number box draws its value bar over the text: an opaque bar would hide the number.
    slider.setColour (juce::Slider::thumbColourId, theme.colour[QoVorbel4_ColorTheme::knobBg].brighter (0.8f).withAlpha ((juce::uint8) 0x33));
    slider.setColour (juce::Slider::trackColourId, juce::Colour (0xff707070));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff707070));
    slider.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff909090));
}

void TrigSeqClockControls::makeCaption (juce::Label& label, const juce::String& text, juce::LookAndFeel& laf)
{
    label.setLookAndFeel (&laf);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));
    label.getProperties().set ("fontsize", (double) 0.88f);
    label.getProperties().set ("fontface", "Medium");
}

void TrigSeqClockControls::setSyncColours (const QoVorbel4_ColorTheme& theme, juce::Colour offColour)
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme.colour;
    // TextButton has no colour id for an outline, so the colour travels as a string in the
    // component's properties. It is derived from the on colour and follows it when the palette
    // changes.
    syncButton.getProperties().set ("outlinecolor", c[T::selectorOnBg].darker (0.4f).toString());
    syncButton.setColour (juce::TextButton::buttonOnColourId, c[T::selectorOnBg]);
    syncButton.setColour (juce::TextButton::buttonColourId, offColour);
    syncButton.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText]);
    syncButton.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText]);
}

void TrigSeqClockControls::addTo (juce::Component& parent)
{
    // The list type is spelled out because pointers to different control classes have no common
    // type the compiler could deduce.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &shuffleLabel, &sizeLabel, &clockType, &syncButton,
                                                                         &freeRate, &syncRate, &shuffle, &size })
        parent.addAndMakeVisible (c);
}

void TrigSeqClockControls::attach (juce::AudioProcessorValueTreeState& apvts)
{
    syncAttachment = std::make_unique<ButtonAttachment> (apvts, "S_b0", syncButton);
    clockType.setAttachment (apvts, "S_c0");

    // Each attachment brings the parameter's own text, which the sequencer's texts replace.
    syncRateAttachment = std::make_unique<SliderAttachment> (apvts, "S_d0", syncRate);
    // The suffix follows the bound clock type at once (the lit button follows it later) and
    // the box redraws with it, so it never shows the previous kind of note.
    syncRate.textFromValueFunction = [this] (double v)
    {
        // The clamp keeps the note kind at 0, 1 or 2, whatever value the index slider holds.
        return RateCtrlPanel::divisionText (v, juce::jlimit (0, 2, (int) clockType.indexSlider.getValue()));
    };
    // onValueChange holds a single function, so assigning another one elsewhere would end this
    // repaint and leave an old suffix on show.
    clockType.indexSlider.onValueChange = [this] { syncRate.repaint(); };
    freeRateAttachment = std::make_unique<SliderAttachment> (apvts, "S_e0", freeRate);
    freeRate.textFromValueFunction = [] (double v) { return TrigSeqTexts::rateText (v); };
    shuffleAttachment = std::make_unique<SliderAttachment> (apvts, "S_f0", shuffle);
    shuffle.getProperties().set ("biflag", 1.0);
    shuffle.textFromValueFunction = [] (double v) { return TrigSeqTexts::shuffleText (v); };
    sizeAttachment = std::make_unique<SliderAttachment> (apvts, "S_h0", size);
    size.textFromValueFunction = [] (double v) { return TrigSeqTexts::sizeText (v); };

    // The sync attachment has already set the button from its parameter, so the first choice of
    // rate box matches the stored state.
    showRateForSync();
}

void TrigSeqClockControls::showRateForSync()
{
    // The state is read afresh on each call, so repeated calls do no harm and none depends on the
    // one before.
    const auto synced = syncButton.getToggleState();
    freeRate.setVisible (! synced);
    syncRate.setVisible (synced);
    clockType.setVisible (synced);
}

void TrigSeqClockControls::setControlsEnabled (bool enabled)
{
    // Both rate boxes are included, the hidden one too, so a switch of the sync state while the
    // controls are disabled does not bring up an enabled box.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &syncButton, &clockType, &syncRate, &freeRate,
                                                                         &shuffle, &size, &shuffleLabel, &sizeLabel })
        c->setEnabled (enabled);
}
