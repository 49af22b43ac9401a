/*
 * Edits a rate either as a note division or as a frequency, swapping two knobs in one place as the
 * sync toggle changes. The toggle and the clock type both report to valueChanged(), which sets
 * what is visible and, when synced, starts a timer that redraws the division with its new suffix.
 * prepareParams() makes the bindings and settles the first visibility, so it has to run before the
 * panel shows a meaningful state.
 */
#include "gui/widgets/RateCtrlPanel.h"

#include <cmath>

const std::array<const char*, 14> RateCtrlPanel::divisionNames { "128/1", "64/1", "32/1", "16/1", "8/1", "4/1", "2/1",
                                                                 "1/1",   "1/2",  "1/4",  "1/8",  "1/16", "1/32", "1/64" };

RateCtrlPanel::RateCtrlPanel (juce::Colour unitColour)
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    addAndMakeVisible (clockTypeButton);
    addAndMakeVisible (syncButton);
    syncButton.setButtonText ("sync");
    syncButton.setLookAndFeel (syncLaf);
    syncButton.setClickingTogglesState (true);
    syncButton.setTooltip ("BPM synced speed");
    syncButton.getProperties().set ("outlinecolor", c[T::selectorOnBg].darker (0.4f).toString());
    syncButton.setColour (juce::TextButton::buttonOnColourId, c[T::selectorOnBg]);
    syncButton.setColour (juce::TextButton::buttonColourId, c[T::selectorOffBg]);
    syncButton.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText]);
    syncButton.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText]);
    syncButton.getToggleStateValue().addListener (this);

    setUpKnob (syncRateKnob, "SyncRate", unitColour);
    setUpKnob (freeRateKnob, "FreeRate", unitColour);
}

RateCtrlPanel::~RateCtrlPanel()
{
    stopTimer (suffixTimer);
    syncButton.getToggleStateValue().removeListener (this);
    clockTypeValue.removeListener (this);
    // The shared looks are declared after the button and knobs and are released before them, so
    // they are detached here first.
    syncButton.setLookAndFeel (nullptr);
    for (auto* knob : { &syncRateKnob, &freeRateKnob })
        knob->valueSlider.setLookAndFeel (nullptr);
}

void RateCtrlPanel::setUpKnob (QoModulatableKnob& knob, const juce::String& name, juce::Colour unitColour)
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    addAndMakeVisible (knob);
    auto& slider = knob.valueSlider;
    slider.setName (name);
    knob.setBgColor (c[T::knobBg]);
    slider.setColour (juce::Slider::textBoxTextColourId, c[T::valueBoxText]);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, c[T::valueBoxBg]);
    slider.setColour (juce::Slider::thumbColourId, unitColour.brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
    for (auto& slot : knob.slots)
        slot.depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, c[T::modSlotOutline]);
    slider.getProperties().set ("fontsize", 0.69);
    slider.setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
    // The true flag lets a held Ctrl, Alt or Command swap between normal and velocity-based
    // dragging.
    slider.setVelocityModeParameters (1.0, 1, theme->number[T::velocityOffsetNumber], true,
                                      juce::ModifierKeys::ctrlAltCommandModifiers);
    slider.setTooltip ("Sets the clock speed");
    slider.setLookAndFeel (numboxLaf);
    knob.isNumberBox = true;
}

void RateCtrlPanel::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String head, bool syncDefault,
                                   int divisionDefault, float freeMaxHz, float freeDefault)
{
    attacher.attachToButton (tree, head + "h0", syncDefault, syncButton, true);
    clockTypeButton.bindToTree (tree, attacher, head + "i0", 0.0f, 2.0);

    // Refers to the selector's own value source, so a clock type changed by a click or from the
    // tree is reported here too.
    clockTypeValue.referTo (clockTypeButton.indexSlider.getValueObject());
    clockTypeValue.addListener (this);

    // The separate head sends this knob's slots to the names the free knob uses: with head "x" the
    // values are xj0 and xk0, while both knobs bind xk1 to xk4.
    syncRateKnob.prepareParams (tree, attacher, head + "j", (float) divisionDefault,
                                juce::NormalisableRange<double> (0.0, 13.0, 1.0, 1.0), head + "k");
    syncRateKnob.valueSlider.textFromValueFunction = [this] (double v) { return divisionText (v); };

    freeRateKnob.prepareParams (tree, attacher, head + "k", freeDefault, juce::NormalisableRange<double> (0.0, 1.0, 0.0, 1.0), {});
    freeRateKnob.valueSlider.textFromValueFunction = [freeMaxHz] (double v) { return hzText (v, freeMaxHz); };

    // Value listeners are called later and only on a change, so the starting visibility is set
    // directly; the argument is ignored.
    valueChanged (clockTypeValue);
}

juce::String RateCtrlPanel::divisionText (double value) const
{
    return divisionText (value, clockTypeButton.currentIndex);
}

// Truncates before the lookup: 9.9 with clock type 2 gives "1/4D", and 20 is held to 13, "1/64".
juce::String RateCtrlPanel::divisionText (double value, int clockType)
{
    const auto name = juce::String (divisionNames[(size_t) juce::jlimit (0, 13, (int) value)]);
    return name + (clockType == 1 ? "T" : clockType == 2 ? "D" : "");
}

juce::String RateCtrlPanel::hzText (double v, float maxHz)
{
    const double M = 100.0 * (double) maxHz;
    // pow is exact at v = 1, where exp (v ln 300) falls short of 300 and the top would lose
    // its last hundredth.
    const double t = (std::pow (300.0, v) - 1.0) / 299.0;
    // Works in whole hundredths, from 1 at v = 0 to M at v = 1. With maxHz 20, M is 2000; v = 0.5
    // gives t of about 0.0546, then 110 hundredths, shown as 1.1.
    const double hz = std::floor (t * (M - 1.0) + 1.0) * 0.01;
    auto text = juce::String (hz);
    // Pads the number to five characters so that "Hz" stays in place for short values.
    while (text.length() < 5)
        text << " ";
    return text + "Hz";
}

void RateCtrlPanel::valueChanged (juce::Value&)
{
    const bool synced = syncButton.getToggleState();
    syncRateKnob.setVisible (synced);
    clockTypeButton.setVisible (synced);
    freeRateKnob.setVisible (! synced);

    // A clock type change leaves the division knob's value alone, so its text needs a repaint. The
    // 150 ms wait outlasts the selector's default 100 ms, after which currentIndex, the source of
    // the suffix, has caught up.
    if (synced)
        startTimer (suffixTimer, suffixDelayMs);
}

void RateCtrlPanel::timerCallback (int timerId)
{
    if (timerId != suffixTimer)
        return;

    stopTimer (suffixTimer);
    syncRateKnob.valueSlider.repaint();
}

void RateCtrlPanel::resized()
{
    // The top quarter holds a square sync button and the selector, and the knobs share the rest.
    // For 102 by 82: W 100, H 80, T 20, G 9, gap 4, so the selector starts at x 25 and the knobs
    // at y 30, 51 high. The jmin limits keep sizes from going negative in a tiny panel.
    const int W = juce::jmax (getWidth(), 2) - 2;
    const int H = juce::jmax (getHeight(), 2) - 2;
    const int T = juce::jmin (H, (int) (H * 0.25));
    const int R = H - T;
    const int G = juce::jmin (R, (int) (R * 0.15));
    const int S = juce::jmin (W, T);
    const int gap = juce::jmin (W - S, (int) (S * 0.2));

    syncButton.setBounds (1, 1, S, T);
    clockTypeButton.setBounds (1 + S + gap, 1, W - S - gap, T);
    syncRateKnob.setBounds (1, 1 + T + G, W, R - G);
    freeRateKnob.setBounds (1, 1 + T + G, W, R - G);
}
