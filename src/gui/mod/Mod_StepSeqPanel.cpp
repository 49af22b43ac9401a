/*
 * Edits one step sequencer unit held in a ValueTree. The constructor builds the controls,
 * prepareParams binds them to properties named prmHead plus a suffix, and later changes come back
 * through valueChanged. Step ties and shapes are copied to the bars by updateMsliderSteps, so it
 * has to run again after they change in the tree. Gate, Output and preset changes arrive through
 * one-shot timers in timerCallback. The Open toggle records whether the editor window is wanted,
 * and advButtonClicked brings the window and the bars into line with it.
 */
#include "gui/mod/Mod_StepSeqPanel.h"

#include "gui/editor/Plugin_MainPanel.h"
#include "gui/mod/ModEditorWindows.h"
#include "gui/mod/ModPanelStyle.h"
#include "gui/mod/ShaperEditCtrlPanel.h"
#include "gui/widgets/StepConnectButtonPanel.h"
#include "gui/widgets/StepSeq_AdvancedPanel.h"
#include "gui/widgets/StepShapeButton.h"

namespace
{
using T = QoVorbel4_ColorTheme;

/** The values initialize writes before the steps, in order. */
const std::pair<const char*, double> stepSeqDefaults[] {
    { "a0", 1.0 }, { "z0", 0.0 }, { "z1", 0.0 }, { "0", 0.0 }, { "c0", 0.0 }, { "w0", 0.0 }, { "d0", 0.0 }, { "e0", 15.0 },
    { "h0", 1.0 }, { "i0", 0.0 }, { "j0", 11.0 }, { "j1", 0.0 }, { "j2", 0.0 }, { "j3", 0.0 }, { "j4", 0.0 },
    { "k0", 0.5 }, { "k1", 0.0 }, { "k2", 0.0 }, { "k3", 0.0 }, { "k4", 0.0 },
    { "f0", 1.0 }, { "f1", 0.0 }, { "f2", 0.0 }, { "f3", 0.0 }, { "f4", 0.0 },
    { "g0", 1.0 }, { "g1", 0.0 }, { "g2", 0.0 }, { "g3", 0.0 }, { "g4", 0.0 },
    { "n0", 0.0 }, { "n1", 0.0 }, { "n2", 0.0 }, { "o0", 0.0 }, { "o1", 0.0 }, { "o2", 0.0 },
    { "p0", 0.0 }, { "p1", 0.0 }, { "p2", 0.0 },
};

/** Suffixes a unit preset leaves as they are: the modulation assignments and the window state. */
const char* const keptByPresets[] { "f1", "f2", "f3", "f4", "g1", "g2", "g3", "g4", "n1", "n2", "o1", "o2", "p1", "p2",
                                    "j1", "j2", "j3", "j4", "k1", "k2", "k3", "k4", "w0" };
} // namespace

// The index given to the bars is clamped to 0..3, while the title counts from the id as it is.
Mod_StepSeqPanel::Mod_StepSeqPanel (int id, ModDataHandler& data)
    : Mod_UnitPanelBase (id, data),
      multiSlider (data, juce::jlimit (0, 3, id - firstModId)),
      rateCtrl (theme->colour[T::stepSeqColour])
{
    const auto& c = theme->colour;
    const auto stepColour = c[T::stepSeqColour];

    initUnitFrame ({ "STPSQ" + juce::String (id - firstModId + 1), stepColour.darker (1.1f), unitWidthFactor, ".mstpsq", true });

    // Goes in ahead of the bars and strips, so it is painted behind them.
    addAndMakeVisible (background);
    background.setFill (c[T::controlBg]);
    for (auto* child : std::initializer_list<juce::Component*> { &multiSlider, &rateCtrl, &valueBoxes, &expansion })
        addAndMakeVisible (child);

    initPowerButton (showButton, "Show", c[T::selectorOnBg], c[T::selectorOffBg], c[T::selectorOffText], juce::Colours::black);
    showButton.setLookAndFeel (circleArrowLaf);
    showButton.getToggleStateValue().addListener (this);
    showButton.setTooltip ("Shows extra parameters");

    addAndMakeVisible (rangeSlider);
    rangeSlider.setLookAndFeel (rangeSliderLaf);
    rangeSlider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    rangeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    rangeSlider.setColour (juce::Slider::backgroundColourId, c[T::controlBg]);
    rangeSlider.setColour (juce::Slider::thumbColourId, stepColour.brighter (0.1f));
    // Whole positions 0 to 15, one for each of the sixteen columns; the fallbacks in prepareParams
    // span the full range.
    rangeSlider.setRange (0.0, 15.0, 1.0);

    ModPanelStyle::setUpOpenButton (*this, openButton, *lfoButtonLaf, "Opens the step seq editor window");
    ModPanelStyle::setUpBiButton (*this, biButton, *lfoButtonLaf);
    ModPanelStyle::setUpDiceButton (*this, diceButton, *diceLaf, stepColour.brighter (0.2f), stepColour.brighter (1.1f));
    diceButton.onClick = [this] { diceClicked(); };

    // Delayed so that prepareParams and the insertion into the main panel can come first:
    // advButtonClicked opens no window without an attacher and a main panel.
    startUpCall.start (startUpDelayMs, [this]
    {
        onoffButtonStateChange();
        advButtonClicked();
    });
}

Mod_StepSeqPanel::~Mod_StepSeqPanel()
{
    // Any of the three may still be pending when the unit is removed.
    for (int id : { gateTimer, outputTimer, presetTimer })
        stopTimer (id);
    for (auto* button : { &openButton, &biButton, &showButton })
        button->getToggleStateValue().removeListener (this);
    // JUCE requires components to let go of a look-and-feel before it is destroyed.
    for (auto* button : std::initializer_list<juce::Button*> { &openButton, &biButton, &showButton, &diceButton })
        button->setLookAndFeel (nullptr);
    rangeSlider.setLookAndFeel (nullptr);
}

//==============================================================================
void Mod_StepSeqPanel::prepareParams (juce::ValueTree modTree, QoParamAttacher& attacherToUse)
{
    // advButtonClicked needs the attacher later to bind a new editor window.
    attacher = &attacherToUse;
    adoptUnitTree (modTree, attacherToUse);

    attacherToUse.attachToButton (unitTree, prmHead + "a0", true, powerButton, true);
    attacherToUse.attachToButton (unitTree, prmHead + "c0", false, biButton, true);
    biButton.getToggleStateValue().addListener (this);

    // The played range is no undo step.
    for (auto [suffix, fallback, value] : { std::tuple { "d0", 0.0, &rangeSlider.getMinValueObject() },
                                            std::tuple { "e0", 15.0, &rangeSlider.getMaxValueObject() } })
    {
        const juce::Identifier name (prmHead + suffix);
        // The property must exist before it is bound: a missing one would read as 0, which for
        // "e0" would shrink the range to the first step.
        if (! unitTree.hasProperty (name))
            unitTree.setProperty (name, fallback, nullptr);
        value->referTo (unitTree.getPropertyAsValue (name, nullptr));
    }

    valueBoxes.prepareParams (unitTree, attacherToUse, prmHead);
    expansion.prepareParams (unitTree, attacherToUse, prmHead);
    // Division 11 and free rate 0.5 are also the numbers initialize writes as j0 and k0, so change
    // both places together.
    rateCtrl.prepareParams (unitTree, attacherToUse, prmHead, true, 11, 4.005f, 0.5f);
    multiSlider.prepareParams (unitTree, attacherToUse, prmHead);
    // The list takes bare suffixes, without prmHead.
    for (const auto* suffix : keptByPresets)
        excludedPresetKeys.push_back (suffix);

    attacherToUse.attachToButton (unitTree, prmHead + "w0", false, openButton, true);
    openButton.getToggleStateValue().addListener (this);
    attacherToUse.attachToButton (unitTree, prmHead + "z0", false, minimizeButton, true);
    attacherToUse.attachToButton (unitTree, prmHead + "z1", false, showButton, true);
    setTrkCtrlSeqPrm (attacherToUse);

    // The listener reports later changes, so the state just loaded has to be passed on by hand.
    multiSlider.setBiFlag (biButton.getToggleState());
    // Gives the bars their first gate and output factors even if neither box is ever moved.
    startTimer (gateTimer, bindFollowMs);
    startTimer (outputTimer, bindFollowMs);
    syncValueTreeNotifyListeners (unitTree, modTree);
}

void Mod_StepSeqPanel::initialize()
{
    // Must precede the defaults: they set w0, which Open is bound to, to 0, and closeAdvPanel
    // skips its work when Open is off.
    closeAdvPanel();

    for (const auto& [suffix, value] : stepSeqDefaults)
        unitTree.setProperty (prmHead + suffix, value, undoManager);
    // One loop resets value, shape and tie. Ties have their own count, numButtons, and the check
    // keeps the index inside it.
    for (int i = 0; i < Mslider::numSteps; ++i)
    {
        unitTree.setProperty (Mslider::stepPropertyName (prmHead, i), 0.0, undoManager);
        unitTree.setProperty (StepShapeButton::shapePropertyName (prmHead, i), 0.0, undoManager);
        if (i < StepConnectButtonPanel::numButtons)
            unitTree.setProperty (StepConnectButtonPanel::connectPropertyName (prmHead, i), 0.0, undoManager);
    }

    // The bars hold copies of the ties and shapes that were just reset in the tree.
    if (! openButton.getToggleState())
        updateMsliderSteps();
}

// The Show toggle picks the width; valueChanged lays out the rack again when it flips.
float Mod_StepSeqPanel::getWidthFactor() const
{
    return showButton.getToggleState() ? shownWidthFactor : widthFactor;
}

void Mod_StepSeqPanel::onoffButtonStateChange()
{
    // powerButton is not in the list, so the unit can be switched on again.
    const auto on = powerButton.getToggleState();
    for (auto* child : std::initializer_list<juce::Component*> { &multiSlider, &valueBoxes, &openButton, &showButton, &rateCtrl,
                                                                 &biButton, &expansion, &rangeSlider, &ddItem, &ctrlSeqTarget })
        child->setEnabled (on);
}

void Mod_StepSeqPanel::localPresetIsChanged()
{
    // A further preset change before the timer fires starts the wait again, so a quick series
    // leads to one refresh.
    startTimer (presetTimer, presetFollowMs);
}

void Mod_StepSeqPanel::valueChanged (juce::Value& value)
{
    // One listener serves three buttons, told apart by the source behind the Value.
    if (value.refersToSameSourceAs (biButton.getToggleStateValue()))
        multiSlider.setBiFlag (biButton.getToggleState());
    else if (value.refersToSameSourceAs (showButton.getToggleStateValue()))
    {
        if (auto* rack = findParentComponentOfClass<Mod_MainPanel>())
            rack->resized();
    }
    else if (value.refersToSameSourceAs (openButton.getToggleStateValue()))
        advButtonClicked();
}

void Mod_StepSeqPanel::timerCallback (int timerId)
{
    // A JUCE timer repeats until stopped, so stopping it first makes each start count once.
    stopTimer (timerId);
    if (timerId == gateTimer)
        multiSlider.setGateFactor ((float) valueBoxes.gateKnob.valueSlider.getValue());
    else if (timerId == outputTimer)
        multiSlider.setOutputFactor ((float) valueBoxes.outputKnob.valueSlider.getValue());
    else if (timerId == presetTimer && ! openButton.getToggleState())
        advButtonClicked();
}

//==============================================================================
int Mod_StepSeqPanel::readWhole (const juce::Identifier& name) const
{
    // Going through text accepts numbers and strings alike: 1.0 gives 1, and a missing property
    // gives an empty string and so 0.
    return unitTree.getProperty (name).toString().getIntValue();
}

void Mod_StepSeqPanel::updateMsliderSteps()
{
    // A tie joins a step to its neighbour, so there is one fewer than there are steps.
    std::array<bool, Mslider::numSteps - 1> ties {};
    for (int k = 0; k < (int) ties.size(); ++k)
        ties[(size_t) k] = readWhole (StepConnectButtonPanel::connectPropertyName (prmHead, k)) == 1;
    multiSlider.setStepConnectStates (ties);

    std::array<int, Mslider::numSteps> shapes {};
    // Clamped so that a stray number in a preset cannot select a shape that does not exist.
    for (int k = 0; k < Mslider::numSteps; ++k)
        shapes[(size_t) k] = juce::jlimit (0, StepShapeButton::numShapes - 1, readWhole (StepShapeButton::shapePropertyName (prmHead, k)));
    multiSlider.setStepShapeList (shapes);
}

void Mod_StepSeqPanel::diceClicked()
{
    auto* main = findParentComponentOfClass<Plugin_MainPanel>();
    if (main == nullptr)
        return;

    // One click, one undo step.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
    // The first argument is 1 for a non-zero popupClick and 0 for a plain click. The steps are
    // read back afterwards, so the order matters.
    main->trigRndRstStepSeq (diceButton.popupClick != 0 ? 1 : 0, modId);
    updateMsliderSteps();
}

juce::Component* Mod_StepSeqPanel::ownWindow() const
{
    return ModEditorWindows::unitWindow<StepSeq_AdvancedPanel> (*this, Plugin_MainPanel::stepSeqWindow, modId);
}

void Mod_StepSeqPanel::closeAdvPanel()
{
    // With Open off this does nothing, so callers about to clear the toggle must call it first.
    if (openButton.getToggleState())
        ModEditorWindows::closeUnitWindow<StepSeq_AdvancedPanel> (*this, Plugin_MainPanel::stepSeqWindow, modId);
}

void Mod_StepSeqPanel::advButtonClicked()
{
    // Keeps what follows apart from earlier edits in the undo history.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    const auto open = openButton.getToggleState();
    for (auto* child : std::initializer_list<juce::Component*> { &multiSlider, &rangeSlider, &diceButton })
        child->setVisible (! open);
    // Ties and shapes may have been edited in the window while the bars were hidden.
    if (! open)
        updateMsliderSteps();

    auto* main = findParentComponentOfClass<Plugin_MainPanel>();
    if (main == nullptr)
        return;

    // Open off closes this unit's window only: another unit's stays with its toggle on.
    if (! open)
    {
        ModEditorWindows::closeUnitWindow<StepSeq_AdvancedPanel> (*this, Plugin_MainPanel::stepSeqWindow, modId);
        return;
    }

    // makeRoom is told whether the window in place is already this unit's. A null attacher means
    // prepareParams has not run, and nothing could be bound.
    if (! ModEditorWindows::makeRoom (*main, Plugin_MainPanel::stepSeqWindow, ownWindow() != nullptr) || attacher == nullptr)
        return;

    auto window = std::make_unique<StepSeq_AdvancedPanel> (modId, modDataHandler);
    window->prepareParams (unitTree, *attacher);
    // The bar gets its extension and unit id before the move, since presetBar is empty after it.
    // The window in turn is complete before the main panel takes ownership.
    auto presetBar = std::make_unique<ShaperEditCtrlPanel>();
    presetBar->presetExtension = StepSeq_AdvancedPanel::presetExtension;
    presetBar->modId = modId;
    window->setPresetBar (std::move (presetBar));
    main->openEditorWindow (Plugin_MainPanel::stepSeqWindow, std::move (window));
}

//==============================================================================
void Mod_StepSeqPanel::resized()
{
    // contentBounds is read after this call, and a minimized unit needs none of the layout below.
    resizedGlobalItems();
    if (minimizeButton.getToggleState())
        return;

    const auto trunc = [] (float f, int n) { return (int) (f * (float) n); };
    const auto [X, Y, W, H] = std::tuple (contentBounds.getX(), contentBounds.getY(), contentBounds.getWidth(), contentBounds.getHeight());

    const auto m = juce::jlimit (1, 12, trunc (0.022f, H));
    auto W1 = juce::jmax (W - 2 * m, 0);
    const auto H1 = juce::jmax (H - 2 * m, 0);
    const auto p = juce::jmin (H1, juce::jlimit (1, 8, trunc (0.01f, H1)));
    const auto x0 = X + m, y0 = Y + m, y1 = y0 + p, H2 = H1 - p;

    if (showButton.getToggleState())
    {
        // The extra strip takes 28.3% from the right and the rest of the layout works with what
        // remains. For W1 400, E is 113 with two gaps of 5, so the strip is 103 wide and W1
        // becomes 287.
        const auto E = juce::jmin (W1, trunc (0.283f, W1));
        const auto g = juce::jlimit (1, 8, trunc (0.05f, E));
        const auto g1 = juce::jmin (E, g), g2 = juce::jmin (E - g1, g);
        expansion.setBounds (x0 + W1 - E + g1 + g2, y1, E - g1 - g2, H2);
        // Once shown, the frame stays in the strip's darker shade.
        background.setFill (juce::Colour (0xff121212));
        W1 -= E;
    }

    // The upper 55% holds range slider, bars and buttons; L below holds the rate and the value
    // boxes.
    const auto U = juce::jmin (H2, trunc (0.55f, H2));
    const auto L = H2 - U;
    const auto l = juce::jmin (W1, juce::jmax (trunc (0.014f, W1), 1));
    const auto xs = x0 + l, W2 = W1 - l;
    const auto B = juce::jmin (W2, trunc (0.125f, W2));
    const auto S = W2 - B;

    // The bars' width is snapped so that their sixteen columns share it evenly.
    auto S2 = S;
    // Shrinks the width until S2 + 12 is a multiple of 16: 259 becomes 244, as 256 is 16 times 16.
    // The lower stop at 10 keeps it from going negative.
    for (int i = 0; i < 256 && (S2 + 12) % 16 != 0; ++i)
        S2 = juce::jmax (S2, 11) - 1;
    // Reached when the width is too small to snap, such as 15, which gets stuck at 10; the
    // unsnapped width is used instead.
    if ((S2 + 12) % 16 != 0)
        S2 = S;

    const auto b = juce::jmax (trunc (0.1f, B - juce::jmin (B, 1)), 1);
    const auto R = x0 + W1;
    // The buttons gain the pixels the snapping removed. For W1 300, xs is x0 + 4, S2 244 and b 3,
    // so they are 49 wide although B is 37.
    const auto bx = juce::jmin (R, xs + S2 + b), bw = R - bx;

    const auto r = juce::jmin (U, trunc (0.165f, U));
    rangeSlider.setBounds (xs, y1, S2, r);
    const auto q = juce::jmin (U - r, juce::jlimit (1, 8, trunc (0.21f, r)));
    const auto ys = y1 + r + q, hs = U - r - q;
    // One pixel inside the frame's top and bottom; the larger-of-2 guards stop the size at 0.
    multiSlider.setBounds (xs + 1, ys + 1, juce::jmax (S2, 2) - 2, juce::jmax (hs, 2) - 2);

    juce::Path frame;
    frame.addRoundedRectangle ((float) (xs - 1), (float) ys, (float) (S2 + 1), (float) hs, 1.0f);
    // The same path also forms the backing of the range slider.
    frame.addRectangle ((float) (xs - 1), (float) y1, (float) (S2 + 1), (float) r);
    background.setPath (frame);

    const auto h = trunc (0.22f, U), s = trunc (0.04f, U);
    // Four rows of 0.22 and three gaps of 0.04 make up the full height U, so just the rounding
    // remainder is split here. For U 110, rows of 24 and gaps of 4 fill 108 and start 1 pixel
    // down.
    const auto yb = y1 + (int) ((double) (U - 3 * s - 4 * h) * 0.5);
    openButton.setBounds (bx, yb, bw, h);
    diceButton.setBounds (bx, yb + h + s, bw, h);
    const auto i = trunc (0.16f, bw);
    biButton.setBounds (bx + i, yb + 2 * (h + s) + 1, juce::jmax (bw - 2 * i, 0), juce::jmax (h, 2) - 2);
    showButton.setBounds (bx, yb + 3 * (h + s), bw, h);

    const auto e = trunc (0.018f, W1);
    const auto lh = juce::jmin (L, trunc (0.94f, L));
    const auto LW = juce::jmax (W1 - 2 * e, 0);
    // Sets the lower strip against the bottom edge, so the 6% it does not use becomes the gap
    // under the bars.
    const auto ly = y0 + H1 - lh;
    const auto rw = juce::jmin (LW, trunc (0.4f, LW));
    const auto rg = juce::jmin (rw, juce::jlimit (1, 6, trunc (0.1f, rw)));
    rateCtrl.setBounds (x0 + e + rg, ly, rw - rg, juce::jmax (lh, 0));
    // The rate has 40% of the strip, less its left margin; the value boxes take the rest after a
    // gap of a tenth of the rate's width.
    const auto ng = juce::jmin (LW - rw, trunc (0.1f, rw - rg));
    valueBoxes.setBounds (x0 + e + rw + ng, ly, LW - rw - ng, juce::jmax (lh, 0));
}
