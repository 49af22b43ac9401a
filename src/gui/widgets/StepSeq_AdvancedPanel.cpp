/*
 * Binds one unit's properties to the editing controls and relays what affects the drawing to the
 * multi-slider. Values travel from the tree through toggles, selectors and two undisplayed
 * sliders, and reach the bars through valueChanged, the timers or stepShapeChanged. The panel is
 * constructed first and then bound with prepareParams; the preset bar may be set before or after
 * layout, because its area is remembered.
 */
#include "gui/widgets/StepSeq_AdvancedPanel.h"

#include "gui/editor/Plugin_MainPanel.h"
#include "gui/rack/QoUnitPresetFiles.h"

namespace
{
int heldModId (int modId)
{
    // The held id serves as an index: it selects the parameter head, and less firstModId it gives
    // the multi-slider a unit number of 0 to 3. An id of 30 becomes 27 and thus unit 3.
    return juce::jlimit (StepSeq_AdvancedPanel::firstModId, StepSeq_AdvancedPanel::lastModId, modId);
}
} // namespace

// The initialisers rely on declaration order: modId comes before multiSlider and head, and
// paramHeads before head, so each is ready when it is read.
StepSeq_AdvancedPanel::StepSeq_AdvancedPanel (int modIdToUse, ModDataHandler& modData)
    : modId (heldModId (modIdToUse)),
      background (theme->colour[QoVorbel4_ColorTheme::controlBg]),
      multiSlider (modData, modId - firstModId),
      head (paramHeads->modPrmHeads[(size_t) modId])
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    rangeSlider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    rangeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    rangeSlider.setLookAndFeel (rangeSliderLaf);
    rangeSlider.setColour (juce::Slider::backgroundColourId, c[T::controlBg]);
    rangeSlider.setColour (juce::Slider::thumbColourId, c[T::stepSeqColour].brighter (0.1f));
    // Whole numbers 0 to 15 name the first and last step of the range.
    rangeSlider.setRange (0.0, 15.0, 1.0);
    rangeSlider.setMinValue (0.0, juce::sendNotificationAsync);
    rangeSlider.setMaxValue (15.0, juce::sendNotificationAsync);

    for (auto* child : std::initializer_list<juce::Component*> { &background, &multiSlider, &connectPanel, &shapeStrip,
                                                                 &biToggle, &rangeSlider, &closeButton })
        addAndMakeVisible (child);

    biToggle.setClickingTogglesState (true);
    biToggle.getToggleStateValue().addListener (this);
    // The listener only hears later changes, so the starting state is handed over directly.
    multiSlider.setBiFlag (biToggle.getToggleState());

    closeButton.setButtonText ("Close");
    closeButton.setLookAndFeel (lfoButtonLaf);
    closeButton.setClickingTogglesState (true);
    closeButton.setTooltip ("Closes the shape editor");
    closeButton.getProperties().set ("outlinecolor", "505050");
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00101010));
    closeButton.setColour (juce::TextButton::buttonColourId, c[T::controlBg]);
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff606060));
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));

    background.toBack();
}

StepSeq_AdvancedPanel::~StepSeq_AdvancedPanel()
{
    stopTimer (gateTimer);
    stopTimer (1);
    stopTimer (outputTimer);
    // The listeners go before the members they would reach, such as multiSlider, are destroyed.
    biToggle.getToggleStateValue().removeListener (this);
    gateHolder.getValueObject().removeListener (this);
    outputHolder.getValueObject().removeListener (this);
    rangeSlider.setLookAndFeel (nullptr);
    closeButton.setLookAndFeel (nullptr);
}

void StepSeq_AdvancedPanel::setPresetBar (std::unique_ptr<juce::Component> bar)
{
    // The old bar leaves the child list while it still exists; the assignment below then destroys
    // it. Passing nullptr just removes the bar.
    if (presetBar != nullptr)
        removeChildComponent (presetBar.get());
    presetBar = std::move (bar);
    if (presetBar == nullptr)
        return;

    // Stacked as the preset bar stands among the children: above the shape strip.
    addChildComponent (*presetBar, getIndexOfChildComponent (&shapeStrip) + 1);
    presetBar->setVisible (true);
    // Uses the area from the last resized(), so a bar that arrives after layout is placed at once.
    // Before any layout the area is empty and resized() places the bar later.
    presetBar->setBounds (presetBarArea);
}

// Binds first and then pushes the resulting shapes, gate and output to the bars, so they start
// from stored values and not from the controls' defaults. The new undo transaction comes last, to
// keep whatever the binding recorded apart from the user's first edit.
void StepSeq_AdvancedPanel::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher)
{
    unitTree = tree;
    multiSlider.prepareParams (unitTree, attacher, head);

    // Binding the bipolar toggle reports the stored flag to the bars through valueChanged.
    attacher.attachToButton (unitTree, head + "c0", false, biToggle, true);

    // The range ends are no undo steps.
    for (auto [suffix, fallback, value] : { std::tuple<const char*, double, juce::Value*> { "d0", 0.0, &rangeSlider.getMinValueObject() },
                                            std::tuple<const char*, double, juce::Value*> { "e0", 15.0, &rangeSlider.getMaxValueObject() } })
    {
        const juce::Identifier id (head + suffix);
        // The default is written before the property is bound, as a missing property would give
        // the thumb an empty value. An existing value is left alone.
        if (! unitTree.hasProperty (id))
            unitTree.setProperty (id, fallback, nullptr);
        // From here the thumb and the property share one value source, so a change on either side
        // shows on the other. The null undo manager keeps thumb moves out of the history.
        value->referTo (unitTree.getPropertyAsValue (id, nullptr));
    }

    // The gate and output sliders are never added as children. They only hold the bound values, so
    // that this panel can listen to them.
    attacher.attachToSlider (unitTree, head + "f0", 1.0f, juce::NormalisableRange<double> (0.0, 1.0), gateHolder);
    gateHolder.getValueObject().addListener (this);
    attacher.attachToSlider (unitTree, head + "g0", 1.0f, juce::NormalisableRange<double> (0.0, 1.0), outputHolder);
    outputHolder.getValueObject().addListener (this);

    // Each binding tells the connect row, which hands the stored states to the bars and the
    // shape strip.
    for (int j = 0; j < StepConnectButtonPanel::numButtons; ++j)
        attacher.attachToButton (unitTree, StepConnectButtonPanel::connectPropertyName (head, j), false, connectPanel.getButton (j), true);

    std::array<int, Mslider::numSteps> shapes {};
    for (int k = 0; k < Mslider::numSteps; ++k)
    {
        auto& selector = shapeStrip.getSelector (k);
        selector.prepareParams (unitTree, attacher, head, k);
        // Reads each selector's index right after its binding, so all sixteen shapes go to the
        // bars in one call without waiting for the selectors' delayed notifications.
        shapes[(size_t) k] = selector.currentIndex;
    }
    multiSlider.setStepShapeList (shapes);
    // Sets both factors directly, since the timers only run after a change is reported.
    multiSlider.setGateFactor ((float) gateHolder.getValue());
    multiSlider.setOutputFactor ((float) outputHolder.getValue());

    attacher.attachToButton (unitTree, head + "w0", false, closeButton, false);
    closeButton.onClick = [this] { requestClose(); };

    if (attacher.undoManager != nullptr)
        attacher.undoManager->beginNewTransaction();
}

std::unique_ptr<juce::XmlElement> StepSeq_AdvancedPanel::getXmlStateForSaveingPreset (const juce::String& name) const
{
    return QoUnitPresetFiles::unitTreeToPreset (unitTree, name);
}

void StepSeq_AdvancedPanel::valueChanged (juce::Value& value)
{
    // JUCE hands listeners a copy of the Value, so the sender is recognised by its shared source
    // and not by its address.
    if (value.refersToSameSourceAs (biToggle.getToggleStateValue()))
        multiSlider.setBiFlag (biToggle.getToggleState());
    else if (value.refersToSameSourceAs (gateHolder.getValueObject()))
        startTimer (gateTimer, followMs);
    else if (value.refersToSameSourceAs (outputHolder.getValueObject()))
        startTimer (outputTimer, followMs);
}

void StepSeq_AdvancedPanel::timerCallback (int timerId)
{
    // Makes each timer fire once per request; the value is read here and not when the change
    // arrived.
    stopTimer (timerId);
    if (timerId == gateTimer)
        multiSlider.setGateFactor ((float) gateHolder.getValue());
    else if (timerId == outputTimer)
        multiSlider.setOutputFactor ((float) outputHolder.getValue());
}

// Called by the shape selectors, which find this panel as their QoStepShapeContext parent.
void StepSeq_AdvancedPanel::stepShapeChanged (int step, int shape)
{
    multiSlider.setStepShape (step, shape);
}

void StepSeq_AdvancedPanel::requestClose()
{
    // Destroys this window: nothing of it may run after the call.
    if (auto* main = findParentComponentOfClass<Plugin_MainPanel>())
        if (main->getEditorWindow (Plugin_MainPanel::stepSeqWindow) == this)
            main->closeEditorWindow (Plugin_MainPanel::stepSeqWindow);
}

void StepSeq_AdvancedPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    background.setBounds (0, 0, W, H);

    // Margins scale with the height but stay within 1 to 18 pixels: a height of 400 would give 20
    // and is held to 18.
    const int m = juce::jlimit (1, 18, (int) ((float) H * 0.05f));
    const int iw = juce::jmax (W - 2 * m, 0);
    const int ih = juce::jmax (H - 2 * m, 0);
    const int g = juce::jlimit (1, 18, (int) ((float) H * 0.04f));

    // Right column: preset bar above the Close button.
    const int rc = juce::jmin (iw, (int) ((float) iw * 0.14f));
    const int lw = iw - rc;
    // The gap is taken out of the right column, and never exceeds it, so cw cannot become negative
    // in a very narrow window.
    const int cg = juce::jmin (rc, juce::jlimit (1, 12, (int) ((float) rc * 0.1f)));
    const int cw = rc - cg;
    const int cx = m + lw + cg;

    const int bh = juce::jmin (ih, (int) ((float) cw * 0.28f));
    const int ch0 = bh - juce::jmin (bh, g);
    // The button is a square whose side is the smaller of column width and row height. It is
    // measured from the window's bottom right corner, inset by 40 % of the row height.
    const int cw0 = juce::jmin (cw, ch0);
    const int p = (int) ((float) ch0 * 0.4f);
    closeButton.setBounds (W - cw0 - p, H - ch0 - p, cw0, ch0);

    const int rest = ih - bh;
    const int t = juce::jmin (rest, (int) ((float) rest * 0.05f));
    const int r2 = rest - t;
    // Kept as a member because the preset bar may not exist yet.
    presetBarArea = { cx, m + t, cw, r2 - juce::jmin (r2, (int) ((float) ch0 * 0.18f)) };
    if (presetBar != nullptr)
        presetBar->setBounds (presetBarArea);

    // The multi-slider's width is chosen so that its 16 columns divide its inner width exactly.
    const int sa = juce::jmin (ih, (int) ((float) ih * 0.63f));
    int wm = lw, xm = m;
    bool matched = false;
    // Narrows the width a pixel at a time. With lw = 700, wm stops at 692, as 704 is divisible by
    // 16; the bounds are then 690 wide, and less one pixel per side 688, or 16 columns of 43. A
    // start of 15 falls to 10 and stays there without a match, so the loop's limit ends the search
    // and the full width is used.
    for (int i = 0; i < 256 && ! matched; ++i)
    {
        matched = (wm + 12) % 16 == 0;
        if (! matched)
            wm = juce::jmax (wm, 11) - 1;
    }
    // Centres the narrowed bars in the left column: for lw = 700 and wm = 692 they move 4 pixels
    // right.
    if (matched)
        xm = m + lw / 2 - wm / 2;
    else
        wm = lw;

    const int rh = juce::jmin (sa, (int) ((float) sa * 0.102f));
    const int g2 = juce::jmin (sa - rh, juce::jlimit (1, 8, (int) ((float) rh * 0.23f)));
    const int hm = sa - rh - g2;
    multiSlider.setBounds (xm + 1, m + rh + g2 + 1, juce::jmax (wm, 2) - 2, juce::jmax (hm, 2) - 2);
    // Takes x and width from the bars, so it must follow their setBounds.
    rangeSlider.setBounds (multiSlider.getX(), m, juce::jmax (multiSlider.getWidth(), 0), rh);

    const int below = ih - sa;
    const int a = juce::jmin (below, (int) ((float) hm * 0.05f));
    const int l2 = below - a;
    const int hc = juce::jmin (l2, (int) ((float) l2 * 0.2f));
    // Spans the full left width and centres its own columns. With lw = 700 they too are 43 pixels
    // wide, the first one starting at m + 6.
    connectPanel.setBounds (m + 1, m + sa + a + 1, juce::jmax (lw, 2) - 2, juce::jmax (hc, 2) - 2);

    const int y0 = m + sa + a + hc + juce::jmin (l2 - hc, (int) ((float) hc * 0.25f));
    const int b = (int) ((float) H * 0.98f);
    // The strip ends at 98 % of the height. Holding its top to that limit keeps b - y from going
    // negative when the rows above use up the space.
    const int y = juce::jmin (b, y0);
    shapeStrip.setBounds (m + 1, y + 1, juce::jmax (lw, 2) - 2, juce::jmax (b - y, 2) - 2);
}
