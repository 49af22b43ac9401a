/*
 * Shows sixteen sliders as a bar row and routes mouse events to them through one router. The
 * connect states drive the layout: resized() hides merged steps, widens the bar that absorbs them
 * and rebuilds the hit rectangles that hitTest() searches for the router. Gate, output, shape and
 * merge data travel to the drawing code as slider properties. Separately, a slow timer and the
 * component callbacks decide whether the fast timer runs, which moves the highlight to the playing
 * step.
 */
#include "gui/widgets/Mslider.h"

#include "gui/base/QoPollTimers.h"

// The unit index is clamped to the existing records, as showPlayingStep() indexes them unchecked.
// stepColour has to stay declared before beatColour, which is computed from it.
Mslider::Mslider (ModDataHandler& modDataToUse, int unitIndexToUse)
    : stepColour (theme->colour[QoVorbel4_ColorTheme::stepSeqColour]), beatColour (stepColour.brighter (0.2f)),
      modData (modDataToUse), unitIndex (juce::jlimit (0, (int) modDataToUse.stepSeq.size() - 1, unitIndexToUse))
{
    for (int k = 0; k < numSteps; ++k)
    {
        auto& s = stepSliders[(size_t) k];
        addAndMakeVisible (s);
        s.setName (juce::String (k + 1));
        s.setLookAndFeel (mSliderLaf);
        s.setSliderStyle (juce::Slider::LinearBarVertical);
        s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        s.setInterceptsMouseClicks (false, false);
        s.setVelocityModeParameters (1.0, 1, 0.05, true, juce::ModifierKeys::ctrlAltCommandModifiers);
        s.getProperties().set ("gate", 1.0);
        s.getProperties().set ("shape", 0);
        s.setColour (juce::Slider::thumbColourId, normalColour (k));
    }
    // Hiding an ancestor triggers none of the callbacks that apply the run rule, so this timer
    // reapplies it once a second for the component's whole life.
    startTimer (runCheckTimer, runCheckMs);
}

Mslider::~Mslider()
{
    stopTimer (pollTimer);
    stopTimer (1);
    stopTimer (runCheckTimer);
    for (auto& s : stepSliders)
        s.setLookAndFeel (nullptr);
}

juce::String Mslider::stepPropertyName (const juce::String& head, int step)
{
    // With head "x", step 9 is "xl9", step 10 is "xm0" and step 15 is "xm5". These are tree
    // property names, so changing the scheme would detach stored values.
    return step < 10 ? head + "l" + juce::String (step) : head + "m" + juce::String (step - 10);
}

void Mslider::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    for (int k = 0; k < numSteps; ++k)
        attacher.attachToSlider (unitTree, stepPropertyName (head, k), 0.0f, juce::NormalisableRange<double> (0.0, 1.0),
                                 stepSliders[(size_t) k]);
}

void Mslider::setOnAll (const juce::Identifier& name, const juce::var& value)
{
    for (auto& s : stepSliders)
    {
        s.getProperties().set (name, value);
        // Setting a component property does not redraw it by itself.
        s.repaint();
    }
}

void Mslider::setGateFactor (float gate) { setOnAll ("gate", (double) gate); }
void Mslider::setOutputFactor (float output) { setOnAll ("output", (double) output); }
void Mslider::setBiFlag (bool bipolar) { setOnAll ("biflag", bipolar ? 1 : 0); }

void Mslider::setStepShape (int step, int shape)
{
    if (step < 0 || step >= numSteps || shape < 0 || shape > 6)
        return;
    stepSliders[(size_t) step].getProperties().set ("shape", shape);
    stepSliders[(size_t) step].repaint();
}

void Mslider::setStepShapeList (const std::array<int, numSteps>& shapes)
{
    // Out-of-range shapes are clamped here, whereas setStepShape() ignores them: a 9 in the list
    // becomes 6, but passed directly it changes nothing.
    for (int k = 0; k < numSteps; ++k)
        setStepShape (k, juce::jlimit (0, 6, shapes[(size_t) k]));
}

void Mslider::setStepConnectStates (std::array<bool, numSteps - 1> states)
{
    connectStates = states;
    for (int k = 0; k < numSteps; ++k)
    {
        // Counts the steps joined on after step k. With only entries 0 and 1 set, steps 0, 1 and 2
        // get 2, 1 and 0.
        int run = 0;
        while (k + run < numSteps - 1 && connectStates[(size_t) (k + run)])
            ++run;
        stepSliders[(size_t) k].getProperties().set ("numconnect", (double) run);
    }
    // Visibility, bar widths and hit rectangles all depend on the new states, even though the size
    // is unchanged.
    resized();
}

void Mslider::resized()
{
    const int iw = juce::jmax (getWidth(), 2) - 2;
    const int ih = juce::jmax (getHeight(), 2) - 2;
    // A sixteenth of the inner width, rounded down, with the remainder centred. An inner width of
    // 200 gives s = 12 and x0 = (200 − 192) / 2 + 1 = 5; if steps 0 to 2 are merged, their bar
    // starts at 5 and is 36 wide.
    const int s = (int) ((float) iw * 0.0625f);
    const int x0 = (int) ((iw - numSteps * s) * 0.5) + 1;

    hitRects.clear();
    rectStepIndex.clear();
    for (int k = 0; k < numSteps; ++k)
    {
        auto& slider = stepSliders[(size_t) k];
        const bool shown = k == 0 || ! connectStates[(size_t) (k - 1)];
        slider.setVisible (shown);
        if (! shown)
            continue;

        int merged = 0;
        while (k + merged < numSteps - 1 && connectStates[(size_t) (k + merged)])
            ++merged;

        const juce::Rectangle<int> bar (x0 + k * s, 1, s * (1 + merged), ih);
        slider.setBounds (bar);
        // Rectangle i must belong to rectStepIndex[i]; a merging add could fuse neighbouring bars
        // and break that pairing.
        hitRects.addWithoutMerging (bar);
        rectStepIndex.push_back (k);
    }

    // Both ends lie one pixel inside the outer bars, because a rectangle does not contain its
    // right edge and hitTest() would find no step there.
    router.setDragRow (ih / 2 + 1, hitRects.getRectangle (0).getX() + 1,
                       hitRects.getRectangle (hitRects.getNumRectangles() - 1).getRight() - 1);
}

int Mslider::hitTest (juce::Point<int> p) const
{
    for (int i = 0; i < hitRects.getNumRectangles(); ++i)
    {
        const int step = rectStepIndex[(size_t) i];
        // A merged bar yields its first step, so an edit on it changes that step's slider only.
        if (hitRects.getRectangle (i).contains (p) && step >= 0 && step < numSteps && stepSliders[(size_t) step].isVisible())
            return step;
    }
    return -1;
}

void Mslider::mouseDown (const juce::MouseEvent& e) { router.mouseDown (e); }
void Mslider::mouseDrag (const juce::MouseEvent& e) { router.mouseDrag (e); }
void Mslider::mouseUp (const juce::MouseEvent& e) { router.mouseUp (e); }
void Mslider::mouseExit (const juce::MouseEvent& e) { router.mouseExit (e, stepSliders.data(), numSteps); }
void Mslider::mouseDoubleClick (const juce::MouseEvent& e) { router.mouseDoubleClick (e); }

void Mslider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    router.mouseWheelMove (e, wheel);
}

juce::Colour Mslider::normalColour (int step) const
{
    return step % 4 == 0 ? beatColour : stepColour.darker (0.1f);
}

void Mslider::visibilityChanged() { applyRunRule(); }
void Mslider::parentHierarchyChanged() { applyRunRule(); }
void Mslider::enablementChanged() { applyRunRule(); }

void Mslider::applyRunRule()
{
    QoPollTimers::runWhileShowing (*this, *this, { pollTimer }, pollMs);
}

void Mslider::timerCallback (int timerId)
{
    if (timerId == runCheckTimer)
        applyRunRule();
    else if (timerId == pollTimer)
        showPlayingStep();
}

void Mslider::showPlayingStep()
{
    // Relaxed order is enough, as no other data is read on the strength of this number.
    const int playing = modData.stepSeq[(size_t) unitIndex].dispStep.load (std::memory_order_relaxed);
    if (playing == shownPosition)
        return;

    if (highlightedStep >= 0)
        stepSliders[(size_t) highlightedStep].setColour (juce::Slider::thumbColourId, normalColour (highlightedStep));
    // The highlight is clamped but shownPosition keeps the raw number. A reported 20 lights step
    // 15 and is remembered as 20, so the next poll sees no change and returns early.
    highlightedStep = juce::jlimit (0, numSteps - 1, playing);
    stepSliders[(size_t) highlightedStep].setColour (juce::Slider::thumbColourId, playingColour);
    shownPosition = playing;
}
