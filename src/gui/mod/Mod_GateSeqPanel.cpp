/*
 * Builds the gate sequencer's editor, binds it to the parameter tree and computes its layout. The
 * constructor styles the widgets, prepareParams then attaches each value under prmHead plus a
 * short suffix, and initialize resets the same keys. The dice act on the grid's cells directly,
 * whereas the direction menu is handed this panel to work with. Layout runs from resized into
 * layOutContent, which is skipped while the unit is minimized.
 */
#include "gui/mod/Mod_GateSeqPanel.h"

#include "gui/mod/GateSeqDirSelPanel2.h"
#include "gui/mod/Mod_MainPanel.h"

namespace
{
using T = QoVorbel4_ColorTheme;

// Truncates towards zero, so part (0.47f, 387) is 181. Callers take the other share by
// subtraction, here 206, so the two add up to the whole without a lost pixel.
int part (float fraction, int length)
{
    return (int) (fraction * (float) length);
}

/** What initialize writes with undo, in order; the 16 steps follow without it. */
constexpr std::pair<const char*, double> defaults[] {
    { "a0", 1.0 }, { "z0", 0.0 }, { "0", 0.0 },  { "c0", 16.0 }, { "d0", 0.0 }, { "e0", 0.0 }, { "n0", 0.0 },
    { "n1", 0.0 }, { "n2", 0.0 }, { "n3", 0.0 }, { "n4", 0.0 },  { "o0", 1.0 }, { "o1", 0.0 }, { "o2", 0.0 },
    { "o3", 0.0 }, { "o4", 0.0 }, { "h0", 1.0 }, { "i0", 0.0 },  { "j0", 11.0 }, { "j1", 0.0 }, { "j2", 0.0 },
    { "j3", 0.0 }, { "j4", 0.0 }, { "k0", 0.5 }, { "k1", 0.0 },  { "k2", 0.0 }, { "k3", 0.0 }, { "k4", 0.0 },
};

// Rounds down, not towards zero: 0.125 reads 12%, but -0.125 reads -13%.
juce::String percentText (double v)
{
    return juce::String ((int) std::floor (v * 100.0)) + "%";
}
} // namespace

Mod_GateSeqPanel::Mod_GateSeqPanel (int id, ModDataHandler& data)
    : Mod_UnitPanelBase (id, data), stepGrid (id, data), rateCtrl (theme->colour[T::gateSeqColour])
{
    const auto& c = theme->colour;
    const auto unitColour = c[T::gateSeqColour];
    // Ids start at 48, so 48 is titled GATESQ1 and 51 GATESQ4.
    initUnitFrame ({ "GATESQ" + juce::String (modId - 47), unitColour.darker (1.1f), 0.88f, ".mgtsq", true, 0.67f });

    addAndMakeVisible (frame);
    frame.setFill (c[T::controlBg]);
    addAndMakeVisible (stepGrid);
    addAndMakeVisible (rateCtrl);

    initCaption (shuffleLabel, "Shuffle", 0.57f);
    initCaption (probLabel, "Prob", 0.6f);

    initPowerButton (directionButton, "Show", c[T::controlBg], c[T::controlBg], unitColour.brighter (0.1f), unitColour.darker (0.4f));
    directionButton.setLookAndFeel (&circleArrowLaf.get());
    directionButton.setTooltip ("Selects running the direction");
    // The click opens a menu, so the button must not keep an on state of its own.
    directionButton.setClickingTogglesState (false);
    directionButton.getProperties().set ("svgname", "cate");
    directionButton.onClick = [this] { showDirectionMenu(); };

    addAndMakeVisible (diceButton);
    diceButton.setButtonText ("Dice");
    diceButton.setLookAndFeel (&diceLaf.get());
    diceButton.setColour (juce::TextButton::textColourOffId, unitColour.darker (0.2f));
    diceButton.setColour (juce::TextButton::textColourOnId, unitColour.brighter (0.8f));
    diceButton.onClick = [this] { diceClicked(); };
    diceButton.setTooltip ("Left click: randomize, Right click: initialize");

    addAndMakeVisible (reverseButton);
    reverseButton.setLookAndFeel (&backLaf.get());
    reverseButton.setClickingTogglesState (true);
    reverseButton.getProperties().set ("outlinecolor", c[T::selectorOnBg].darker (0.5f).toString());
    reverseButton.setColour (juce::TextButton::buttonOnColourId, c[T::selectorOnBg]);
    reverseButton.setColour (juce::TextButton::buttonColourId, c[T::knobBg]);
    reverseButton.setColour (juce::TextButton::textColourOffId, c[T::selectorOffText].brighter (0.9f));
    reverseButton.setColour (juce::TextButton::textColourOnId, c[T::selectorOnText]);
    reverseButton.setButtonText ("rev");
    reverseButton.setTooltip ("Reverses the running direction");

    addAndMakeVisible (stepCountBox);
    stepCountBox.setName ("StepSize");
    stepCountBox.setTooltip ("Set the step size");
    stepCountBox.setLookAndFeel (&numboxLaf.get());
    stepCountBox.getProperties().set ("fontsize", (double) 0.8f);
    stepCountBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    stepCountBox.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    stepCountBox.setRotaryParameters (1.25f * juce::MathConstants<float>::pi, 2.75f * juce::MathConstants<float>::pi, true);
    // This does not turn velocity mode on; it sets how the drag behaves when ctrl, alt or command
    // is held to swap into that mode.
    stepCountBox.setVelocityModeParameters (1.0, 1, theme->number[T::velocityOffsetNumber], true,
                                            juce::ModifierKeys::ctrlAltCommandModifiers);
    stepCountBox.setColour (juce::Slider::textBoxBackgroundColourId, c[T::controlBg]);
    stepCountBox.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
    // The cast picks the overload that takes alpha from 0 to 255, so 0x1a is about a tenth opaque;
    // the float overload expects 0 to 1.
    stepCountBox.setColour (juce::Slider::thumbColourId, unitColour.brighter (0.5f).withAlpha ((juce::uint8) 0x1a));

    initKnob (shuffleKnob, "Shuffle", "Sets the shuffle amount +/- 100%");
    initKnob (probKnob, "Prob", "Sets the trigger probability");

    updateSideWidgetBgColor();
}

Mod_GateSeqPanel::~Mod_GateSeqPanel()
{
    // The look-and-feel holders are declared after the widgets and are therefore destroyed before
    // them. If this panel held the last reference, a widget would still be using a look-and-feel
    // as it is deleted, which JUCE asserts against. A widget that gets one in the constructor must
    // also be cleared here.
    for (auto* label : { &shuffleLabel, &probLabel })
        label->setLookAndFeel (nullptr);
    // The cast gives the braced list a single element type, which the loop needs to deduce it.
    for (auto* button : { &directionButton, (juce::TextButton*) &diceButton, &reverseButton })
        button->setLookAndFeel (nullptr);
    stepCountBox.setLookAndFeel (nullptr);
    for (auto* knob : { &shuffleKnob, &probKnob })
        knob->valueSlider.setLookAndFeel (nullptr);
}

void Mod_GateSeqPanel::initCaption (juce::Label& label, const juce::String& text, float fontSize)
{
    addAndMakeVisible (label);
    label.setLookAndFeel (&labelLaf.get());
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, theme->colour[T::valueBoxText]);
    label.getProperties().set ("fontsize", (double) fontSize);
    label.getProperties().set ("fontface", "Medium");
}

void Mod_GateSeqPanel::initKnob (QoModulatableKnob& knob, const juce::String& name, const juce::String& tooltip)
{
    const auto& c = theme->colour;
    addAndMakeVisible (knob);
    auto& slider = knob.valueSlider;
    slider.setName (name);
    knob.setBgColor (c[T::knobBg]);
    slider.setColour (juce::Slider::textBoxTextColourId, c[T::valueBoxText]);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, c[T::valueBoxBg]);
    slider.setColour (juce::Slider::thumbColourId, c[T::gateSeqColour].brighter (0.5f).withAlpha ((juce::uint8) 0x1a));
    for (auto& slot : knob.slots)
        slot.depthKnob.setColour (juce::Slider::rotarySliderOutlineColourId, c[T::modSlotOutline]);
    slider.getProperties().set ("fontsize", (double) 0.7f);
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.setVelocityModeParameters (1.0, 1, theme->number[T::velocityOffsetNumber], true,
                                      juce::ModifierKeys::ctrlAltCommandModifiers);
    slider.setLookAndFeel (&numboxLaf.get());
    knob.isNumberBox = true;
    knob.slotsBeside = 0;
    // Two slots go with four slot keys per knob, the suffixes 1 to 4 that prepareParams adds to
    // excludedPresetKeys.
    knob.numSlots = 2;
    slider.setTooltip (tooltip);
}

juce::String Mod_GateSeqPanel::stepSuffix (int step)
{
    // Step 9 gives "l9", 10 gives "m0" and 15 gives "m5". The step is not range-checked; callers
    // here stay below numCells. These names are the stored property keys, so changing them loses
    // touch with existing trees.
    return step < 10 ? "l" + juce::String (step) : "m" + juce::String (step - 10);
}

void Mod_GateSeqPanel::prepareParams (juce::ValueTree modTree, QoParamAttacher& attacher)
{
    // Comes first, since the bindings below all use unitTree.
    adoptUnitTree (modTree, attacher);

    attacher.attachToButton (unitTree, prmHead + "a0", true, powerButton, true);
    // 11 and 0.5 appear again in defaults as "j0" and "k0"; change them together, or a reset and a
    // fresh binding will disagree.
    rateCtrl.prepareParams (unitTree, attacher, prmHead, true, 11, 4.005f, 0.5f);
    for (const char* suffix : { "j1", "j2", "j3", "j4", "k1", "k2", "k3", "k4" })
        excludedPresetKeys.push_back (suffix);

    attacher.attachToSlider (unitTree, prmHead + "c0", 16.0f, { 2.0, 16.0, 1.0 }, stepCountBox);
    attacher.attachToSlider (unitTree, prmHead + "d0", 0.0f, { 0.0, 9.0, 1.0 }, directionValue);
    attacher.attachToButton (unitTree, prmHead + "e0", false, reverseButton, true);
    // Each cell is bound to the key that initialize clears, and its default of false matches the
    // 0.0 written there.
    for (int k = 0; k < GateSeqGridPanel::numCells; ++k)
        attacher.attachToButton (unitTree, prmHead + stepSuffix (k), false, stepGrid.cells[(size_t) k], true);

    shuffleKnob.prepareParams (unitTree, attacher, prmHead + "n", 0.0f, { -1.0, 1.0, 0.0 }, {});
    shuffleKnob.valueSlider.getProperties().set ("biflag", 1.0);
    shuffleKnob.valueSlider.textFromValueFunction = percentText;
    for (const char* suffix : { "n1", "n2", "n3", "n4" })
        excludedPresetKeys.push_back (suffix);

    probKnob.prepareParams (unitTree, attacher, prmHead + "o", 1.0f, { 0.0, 1.0, 0.0 }, {});
    probKnob.valueSlider.textFromValueFunction = percentText;
    for (const char* suffix : { "o1", "o2", "o3", "o4" })
        excludedPresetKeys.push_back (suffix);

    attacher.attachToButton (unitTree, prmHead + "z0", false, minimizeButton, true);
    setTrkCtrlSeqPrm (attacher);

    // Started after the power button is bound, because the callback reads that button's toggle
    // state to enable or disable the rest.
    onoffCall.start (onoffDelayMs, [this] { onoffButtonStateChange(); });
}

void Mod_GateSeqPanel::initialize()
{
    // Before a tree is adopted there is nothing to write to, and JUCE asserts when a property is
    // set on an invalid tree.
    if (! unitTree.isValid())
        return;

    for (const auto& [suffix, value] : defaults)
        unitTree.setProperty (prmHead + suffix, value, undoManager);
    // With no undo manager these writes are not recorded, so undoing a reset brings back the
    // values above but not the step pattern.
    for (int k = 0; k < GateSeqGridPanel::numCells; ++k)
        unitTree.setProperty (prmHead + stepSuffix (k), 0.0, nullptr);
}

void Mod_GateSeqPanel::onoffButtonStateChange()
{
    // The power and minimize buttons are not listed and so stay usable while the unit is off.
    const auto on = powerButton.getToggleState();
    for (juce::Component* c : { (juce::Component*) &stepGrid, (juce::Component*) &rateCtrl,
                                (juce::Component*) &directionButton, (juce::Component*) &reverseButton,
                                (juce::Component*) &shuffleKnob, (juce::Component*) &probKnob,
                                (juce::Component*) &stepCountBox, (juce::Component*) &diceButton,
                                (juce::Component*) &shuffleLabel, (juce::Component*) &probLabel,
                                (juce::Component*) &ddItem, (juce::Component*) &ctrlSeqTarget })
        c->setEnabled (on);
}

void Mod_GateSeqPanel::valueChanged (juce::Value&)
{
    // The rack's resized is called directly because its own size has not changed, so setting the
    // same bounds again would not trigger a layout. Outside a rack the lookup gives null and
    // nothing happens.
    if (auto* frameOwner = findParentComponentOfClass<Mod_MainPanel>())
        frameOwner->resized();
}

void Mod_GateSeqPanel::diceClicked (std::function<float()> draw)
{
    stepGrid.random.setSeedRandomly();
    // An empty draw falls back to the grid's generator; a caller that passes its own function gets
    // a pattern determined by that function alone.
    if (! draw)
        draw = [this] { return stepGrid.random.nextFloat(); };

    const auto clear = diceButton.popupClick != 0;
    // All cells are redrawn, whatever the step count says. A draw of exactly 0.55 leaves a step
    // off, and on average about 7 of 16 come on. When clearing, the short-circuit means draw is
    // not called at all. dontSendNotification holds back the buttons' click messages, so no
    // onClick handler runs per cell.
    for (auto& cell : stepGrid.cells)
        cell.setToggleState (! clear && draw() > diceThreshold, juce::dontSendNotification);
}

void Mod_GateSeqPanel::showDirectionMenu()
{
    // The rack supplies both the menu's size and its parent component, so without one no menu can
    // be shown.
    auto* mainPanel = findParentComponentOfClass<Mod_MainPanel>();
    if (mainPanel == nullptr)
        return;

    juce::PopupMenu menu;
    // A rack of 1000 by 600 passes 70 and 474. The menu takes ownership of the item.
    menu.addCustomItem (1, std::make_unique<GateSeqDirSelPanel2> (part (0.07f, mainPanel->getWidth()),
                                                                  part (0.79f, mainPanel->getHeight()), *this),
                        nullptr, {});
    menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (mainPanel).withTargetComponent (&directionButton));
}

void Mod_GateSeqPanel::resized()
{
    // Runs before the content is laid out, and also when minimized, since the frame's own items
    // are still needed then.
    resizedGlobalItems();
    if (! minimizeButton.getToggleState())
        layOutContent (contentBounds);
}

void Mod_GateSeqPanel::layOutContent (juce::Rectangle<int> area)
{
    // In this method T is the top edge and hides the theme alias T used elsewhere in the file.
    const auto X = area.getX(), Y = area.getY(), W = area.getWidth(), H = area.getHeight();

    const auto m = juce::jlimit (1, 12, part (0.035f, H));
    const auto IW = juce::jmax (W - 2 * m, 0);
    const auto L = X + m;
    const auto T = juce::jmin (Y + H - 1, Y + m);
    // Example for the rest of the method: an area of 300 by 400 at the origin gives m 12, IW 276,
    // T 12 and IH 387, hence a 181, c 206 and b 18.
    const auto IH = (Y + H - 1) - T;

    const auto a = juce::jmin (IH, part (0.47f, IH));
    const auto c = IH - a;
    const auto b = juce::jmin (a, part (0.1f, a));

    // The grid in its frame.
    const auto FW = juce::jmin (c, IW);
    // The path is in panel coordinates and setPath also positions the drawable, so frame needs no
    // setBounds. In the example FW is 206, a square; a narrow area limits the width to IW instead.
    juce::Path framePath;
    framePath.addRoundedRectangle ((float) L, (float) T, (float) FW, (float) c, 4.0f);
    frame.setPath (framePath);
    const auto g = juce::jlimit (1, 8, part (0.05f, c));
    stepGrid.setBounds (L + g, T + g, juce::jmax (FW - 2 * g, 0), juce::jmax (c - 2 * g, 0));

    // The rate and the two knobs below.
    const auto K = juce::jmin (IW, part (0.55f, IW));
    // The rate takes what the knobs leave: K is 151, so it is 125 wide and 163 high.
    rateCtrl.setBounds (L, T + c + b, IW - K, a - b);

    const auto p = part (0.05f, a - b);
    const auto KY = T + c + b + p;
    const auto KH = juce::jmax ((a - b) - 2 * p, 0);
    const auto KX = L + IW - K;
    const auto K1 = juce::jmax (K, 0);
    // The second column takes the remainder, so an odd K loses nothing: 151 splits into 75 and 76.
    const auto C1 = juce::jmin (K1, part (0.5f, K1)), C2 = K1 - C1;
    const auto G = juce::jlimit (1, 10, part (0.1f, C1));
    const auto g1 = juce::jmin (C1, G), g2 = juce::jmin (C2, G);

    // The caption, the gap q and the knob share r: 142 splits into 45, 5 and 92.
    const auto r = KH - juce::jmin (KH, juce::jlimit (1, 6, part (0.04f, KH)));
    const auto CH = juce::jmin (r, part (0.32f, r));
    const auto q = juce::jmin (r - CH, part (0.13f, CH));
    const std::tuple<int, int, juce::Label*, QoModulatableKnob*> columns[] {
        { KX + g1, C1 - g1, &shuffleLabel, &shuffleKnob },
        { KX + C1 + g2, C2 - g2, &probLabel, &probKnob },
    };
    for (const auto& [x, w, label, knob] : columns)
    {
        label->setBounds (x, KY, w, CH);
        knob->setBounds (x, KY + CH + q, w, r - CH - q);
    }

    // The column beside the frame, from the bottom up.
    const auto R = IW - FW;
    // R is the width the frame leaves, 70 in the example. SG 10 and a margin SM of 6 on both sides
    // reduce it to CW 48. With no width left, CW is held at 0 instead of going negative.
    const auto SG = juce::jmin (R, part (0.15f, R));
    const auto SM = juce::jlimit (1, 12, part (0.1f, R - SG));
    const auto CX = L + FW + SG + SM;
    const auto CW = juce::jmax (R - SG - 2 * SM, 0);

    // H0, HR, H2, H3, H4 and H5 are the heights still free above each placed item, shrinking from
    // 194 to 77. Each subtraction is capped by what is left, so a tiny panel ends at 0. Reordering
    // the items means recomputing this chain.
    const auto s = juce::jmin (c, juce::jlimit (1, 12, part (0.1f, c)));
    const auto H0 = juce::jmax (c - s, 0);
    const auto HR = H0 - juce::jmin (H0, part (0.11f, H0));
    const auto RY = juce::jmin (T + c - 1, T + HR);
    reverseButton.setBounds (CX, RY, CW, T + c - 1 - RY);

    const auto H2 = HR - juce::jmin (HR, juce::jlimit (1, 10, part (0.07f, HR)));
    const auto DH = juce::jmin (H2, part (0.18f, H2));
    const auto H3 = H2 - DH;
    directionButton.setBounds (CX, T + H3, CW, DH);

    const auto H4 = H3 - juce::jmin (H3, part (0.5f, DH));
    // The step count's height follows the column's width, 43 for CW 48, unless less height
    // remains.
    const auto B = juce::jmin (H4, part (0.9f, CW));
    const auto H5 = H4 - B;
    const auto P = juce::jmin (B, part (0.1f, B));
    const auto P2 = part (0.05f, B - P);
    stepCountBox.setBounds (CX, T + H5 + P + P2, CW, juce::jmax (B - P - 2 * P2, 0));

    // The dice button is square, 48 by 48 here, until H5 falls below CW.
    diceButton.setBounds (CX, T, CW, juce::jmin (H5, CW));
}
