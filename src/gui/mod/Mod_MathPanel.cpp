/*
 * Builds, binds and lays out the unit of a math modulator. The constructor sets the look, and
 * prepareParams then ties the source slots, operator selectors and knobs to properties under the
 * unit's head. Power changes reach the controls through onoffButtonStateChange, which
 * prepareParams also schedules once after binding. Layout runs from top to bottom with one running
 * y position, so the order of the steps in layOutContent decides what gets space when the panel is
 * low.
 */
#include "gui/mod/Mod_MathPanel.h"

namespace
{
using T = QoVorbel4_ColorTheme;

int mathPart (float fraction, int length)
{
    return (int) (fraction * (float) length);
}

/** The thirteen properties initialize writes, in order, with their values. */
constexpr std::pair<const char*, double> mathDefaults[] {
    { "a0", 1.0 }, { "z0", 0.0 }, { "0", 0.0 },  { "c0", 0.0 }, { "d0", 0.0 }, { "e0", 0.0 }, { "f0", 0.0 },
    { "g0", 0.0 }, { "h0", 0.0 }, { "i0", 1.0 }, { "j0", 1.0 }, { "k0", 1.0 }, { "l0", 1.0 },
};
} // namespace

Mod_MathPanel::Mod_MathPanel (int id, ModDataHandler& data)
    : Mod_UnitPanelBase (id, data)
{
    const auto& c = theme->colour;
    // Ids start at 52, so that id becomes "MATH1" and 55 becomes "MATH4".
    const auto unitNumber = juce::String (modId - 51);
    initUnitFrame ({ "MATH" + unitNumber, c[T::mathColour].darker (1.3f), 0.6f, ".mmath", false });

    addAndMakeVisible (separatorPath);
    separatorPath.setFill (juce::Colour (0xff999999));
    for (auto& slot : sourcePanels)
        addAndMakeVisible (slot);
    for (auto& op : opButtons)
        addAndMakeVisible (op);

    initCaption (smoothLabel, "Smooth");
    initCaption (levelLabel, "Level");
    initKnob (smoothKnob, "Smooth", "Controls the smoothness");
    initKnob (levelKnob, "Level", "Controls the output level");
    // Rounds down, so 0.456 reads "45%" here and "45" on the Level knob.
    smoothKnob.textFromValueFunction = [] (double v) { return juce::String ((int) std::floor (v * 100.0)) + "%"; };
    levelKnob.textFromValueFunction = [] (double v) { return juce::String ((int) std::floor (v * 100.0)); };

    updateSideWidgetBgColor();
}

Mod_MathPanel::~Mod_MathPanel()
{
    // The look-and-feel holders are declared after the labels and knobs and are therefore
    // destroyed before them. Clearing the pointers here leaves no control referring to a look that
    // is gone.
    for (auto* label : { &smoothLabel, &levelLabel })
        label->setLookAndFeel (nullptr);
    for (auto* knob : { &smoothKnob, &levelKnob })
        knob->setLookAndFeel (nullptr);
}

void Mod_MathPanel::initCaption (juce::Label& label, const juce::String& text)
{
    const auto& c = theme->colour;
    addAndMakeVisible (label);
    label.setLookAndFeel (&labelLaf.get());
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::backgroundColourId, c[T::knobBg]);
    label.setColour (juce::Label::textColourId, c[T::valueBoxText]);
    label.getProperties().set ("bgcolor", c[T::knobBg].toString());
    label.getProperties().set ("fontsize", (double) 0.88f);
    label.getProperties().set ("fontface", "Medium");
}

void Mod_MathPanel::initKnob (juce::Slider& knob, const juce::String& name, const juce::String& tooltip)
{
    const auto& c = theme->colour;
    addAndMakeVisible (knob);
    knob.setName (name);
    knob.setTooltip (tooltip);
    knob.setLookAndFeel (&numboxLaf.get());
    knob.getProperties().set ("fontsize", (double) 0.75f);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Angles run clockwise from the top: 225 to 495 degrees, a sweep of 270 degrees with the
    // opening at the bottom. The final true stops the knob at its ends instead of letting it wrap.
    knob.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
    // Sets up velocity dragging without turning it on; holding Ctrl, Alt or Command during a drag
    // switches to it.
    knob.setVelocityModeParameters (1.0, 1, theme->number[T::velocityOffsetNumber], true,
                                    juce::ModifierKeys::ctrlAltCommandModifiers);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
    knob.setColour (juce::Slider::textBoxBackgroundColourId, c[T::controlBg]);
    knob.setColour (juce::Slider::thumbColourId, c[T::mathColour].brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
}

void Mod_MathPanel::prepareParams (juce::ValueTree modTree, QoParamAttacher& attacher)
{
    adoptUnitTree (modTree, attacher);

    attacher.attachToButton (unitTree, prmHead + "a0", true, powerButton, true);
    for (int k = 0; k < 3; ++k)
        sourcePanels[(size_t) k].prepareParams (unitTree, attacher, prmHead, k);
    // The selector between slots one and two uses "f0", the one between two and three "g0".
    opButtons[0].prepareParams (unitTree, attacher, prmHead + "f0");
    opButtons[1].prepareParams (unitTree, attacher, prmHead + "g0");
    // An interval of 0 makes the knob continuous.
    attacher.attachToSlider (unitTree, prmHead + "h0", 0.0f, { 0.0, 1.0, 0.0 }, smoothKnob);
    attacher.attachToSlider (unitTree, prmHead + "l0", 1.0f, { 0.0, 1.0, 0.0 }, levelKnob);
    attacher.attachToButton (unitTree, prmHead + "z0", false, minimizeButton, true);
    setTrkCtrlSeqPrm (attacher);

    // Brings the enabled state in line with the power button after binding, even if the button
    // never changes.
    onoffCall.start (onoffDelayMs, [this] { onoffButtonStateChange(); });
}

void Mod_MathPanel::initialize()
{
    // Before a valid unit tree is adopted there is nothing to write to.
    if (! unitTree.isValid())
        return;
    for (const auto& [suffix, value] : mathDefaults)
        unitTree.setProperty (prmHead + suffix, value, undoManager);
}

void Mod_MathPanel::onoffButtonStateChange()
{
    const auto on = powerButton.getToggleState();
    // The power button is not in this list, because a unit that is off must still be able to be
    // switched on again. The casts give the list one common element type.
    for (juce::Component* c : { (juce::Component*) &smoothKnob, (juce::Component*) &levelKnob,
                                (juce::Component*) &sourcePanels[0], (juce::Component*) &sourcePanels[1],
                                (juce::Component*) &sourcePanels[2], (juce::Component*) &opButtons[0],
                                (juce::Component*) &opButtons[1], (juce::Component*) &ctrlSeqTarget })
        c->setEnabled (on);
}

void Mod_MathPanel::resized()
{
    resizedGlobalItems();
    // While minimised, the controls keep their last bounds; the next layout after expanding places
    // them again.
    if (! minimizeButton.getToggleState())
        layOutContent (contentBounds);
}

void Mod_MathPanel::layOutContent (juce::Rectangle<int> C)
{
    // Traced for a content height of 400: m is capped at 12, H = 387, R = 58, G = 11 and O = 36.
    // The rows use 3 x 58 + 5 x 11 + 2 x 36 = 301 and the separator 1, which leaves Q = 85 for the
    // knobs.
    const auto m = juce::jlimit (1, 12, mathPart (0.035f, C.getHeight()));
    const auto ax = C.getX() + m;
    const auto W = juce::jmax (C.getWidth() - 2 * m, 0);
    const auto bottom = C.getY() + C.getHeight() - 1;
    auto y = juce::jmin (C.getY() + m, bottom);
    const auto H = bottom - y;

    const auto R = mathPart (0.15f, H), G = mathPart (0.2f, R), O = mathPart (0.63f, R);

    // Each row takes what it wants, but at most what is left.
    const auto take = [&y, bottom] (int wanted)
    {
        const auto top = y;
        // Since y never passes bottom, the height cannot be negative; once the space is used up,
        // later rows get a height of 0.
        const auto h = juce::jmin (wanted, bottom - y);
        y += h;
        return std::pair<int, int> { top, h };
    };

    const auto sx = mathPart (0.06f, W), S = juce::jmax (W - 2 * sx, 0), ix = mathPart (0.035f, S);
    const auto slotX = ax + sx + ix, slotW = juce::jmax (S - 2 * ix, 0);
    const auto ox = mathPart (0.08f, W);
    const auto opX = ax + ox, opW = juce::jmax (W - 2 * ox, 0);

    for (int k = 0; k < 3; ++k)
    {
        const auto [top, h] = take (R);
        sourcePanels[(size_t) k].setBounds (slotX, top, slotW, h);
        // This gap also follows the third slot, where it separates the slot from the line.
        take (G);
        if (k < 2)
        {
            const auto [opTop, opH] = take (O);
            opButtons[(size_t) k].setBounds (opX, opTop, opW, opH);
            take (G);
        }
    }

    const auto [lineTop, lineH] = take (1);
    juce::Path line;
    if (lineH > 0)
        line.addRectangle ((float) ax, (float) lineTop, (float) W, 1.0f);
    // Set even when empty, so a line from an earlier, higher layout does not stay behind.
    separatorPath.setPath (line);

    const auto Q = bottom - y;
    const auto K = mathPart (0.93f, Q);
    // Places the knob block at the bottom and leaves the unused 7 % above it. Q = 85 gives K = 79,
    // so the block starts 6 pixels below the separator; captions then take LH = 28 and the knobs
    // knobH = 36.
    const auto blockTop = y + Q - K;
    // Two equal columns at the outer edges: W = 210 gives 98 pixels each with 14 between them. The
    // jmin keeps the second from exceeding what the first leaves.
    const auto L = mathPart (0.47f, W), L2 = juce::jmin (W - L, L);
    const auto LH = mathPart (0.36f, K);
    const auto P = K - LH;
    const auto p = juce::jlimit (1, 8, mathPart (0.1f, P));
    const auto knobH = juce::jmax (juce::jmax (P - 2 * p, 0) - mathPart (0.1f, P), 0);

    const std::pair<int, int> columns[] { { ax, L }, { ax + W - L2, L2 } };
    const std::pair<juce::Label*, juce::Slider*> controls[] { { &smoothLabel, &smoothKnob }, { &levelLabel, &levelKnob } };
    for (int i = 0; i < 2; ++i)
    {
        const auto [x, w] = columns[i];
        controls[i].first->setBounds (x, blockTop, w, LH);
        controls[i].second->setBounds (x + 1, blockTop + LH + p, juce::jmax (w, 2) - 2, knobH);
    }
}
