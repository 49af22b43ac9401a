/*
 * Shows a step's shape as seven exclusive buttons and reports it to the nearest QoStepShapeContext
 * parent. Clicks report at once through indexClicked, while value changes go through the base
 * class first and then a timer, by which time currentIndex has followed. prepareParams must run
 * before reports are meaningful, as it sets the step they name.
 */
#include "gui/widgets/StepShapeButton.h"

#include "gui/base/QoGuiContracts.h"

StepShapeButton::StepShapeButton()
    : QoSelectorButtons ({ "0", "1", "2", "3", "4", "5", "6" },
                         { "Flat shape", "Down shape", "Down curve shape", "Down curve2 shape", "Up shape",
                           "Up curve shape", "Up curve2 shape" }),
      boxColour (theme->colour[QoVorbel4_ColorTheme::controlBg])
{
    setButtonLook (*buttonLaf);
    setButtonColours (theme->colour[QoVorbel4_ColorTheme::accent].brighter (0.2f), boxColour, juce::Colour (0xff999999),
                      juce::Colour (0xff101010));

    using B = juce::Button;
    // Marks the sides where a neighbour touches: 0 spans the top, 1 to 3 run down the left and 4
    // to 6 down the right. The last button of each column has no bottom connection.
    const int edges[numShapes] = { B::ConnectedOnBottom,
                                   B::ConnectedOnRight | B::ConnectedOnTop | B::ConnectedOnBottom,
                                   B::ConnectedOnRight | B::ConnectedOnTop | B::ConnectedOnBottom,
                                   B::ConnectedOnRight | B::ConnectedOnTop,
                                   B::ConnectedOnLeft | B::ConnectedOnTop | B::ConnectedOnBottom,
                                   B::ConnectedOnLeft | B::ConnectedOnTop | B::ConnectedOnBottom,
                                   B::ConnectedOnLeft | B::ConnectedOnTop };
    for (int i = 0; i < numShapes; ++i)
    {
        getButton (i).getProperties().set ("outlinecolor", juce::String::toHexString ((int) boxColour.brighter (0.2f).getARGB()));
        getButton (i).setConnectedEdges (edges[i]);
    }
}

StepShapeButton::~StepShapeButton()
{
    // The buttons belong to the base class and outlive buttonLaf, a member of this class, so they
    // must let go of it here.
    clearButtonLooks();
    stopTimer (notifyTimer);
}

juce::String StepShapeButton::shapePropertyName (const juce::String& head, int step)
{
    // Keeps the suffix to one letter and one digit: step 9 gives "s9", step 12 gives "t2".
    return step < 10 ? head + "s" + juce::String (step) : head + "t" + juce::String (step - 10);
}

void StepShapeButton::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& head, int step)
{
    stepIndex = step;
    bindToTree (unitTree, attacher, shapePropertyName (head, step), 0.0f, 7.0);
}

void StepShapeButton::resized()
{
    const int W = juce::jmax (getWidth(), 2) - 2;
    const int H = juce::jmax (getHeight(), 2) - 2;
    // Four rows share the height and the remainder is split above and below: H = 100 gives r = 24
    // and y0 = 3.
    const int r = (int) ((float) H * 0.241f);
    const int y0 = (int) ((H - 4 * r) * 0.5) + 1;
    const int R = (int) ((float) W * 0.5f);
    const int xRight = juce::jmax (getWidth(), 2) - R - 1;

    getButton (0).setBounds (1, y0, W, r);
    for (int k = 1; k <= 3; ++k)
    {
        // The left column takes the odd pixel. For W = 41, R is 20 and the left buttons are 21
        // wide, ending exactly where xRight begins.
        getButton (k).setBounds (1, y0 + k * r, W - R, r);
        getButton (k + 3).setBounds (xRight, y0 + k * r, R, r);
    }
}

void StepShapeButton::valueChanged (juce::Value& value)
{
    QoSelectorButtons::valueChanged (value);
    // Each further change restarts the wait, so only the settled shape is reported.
    startTimer (notifyTimer, notifyDelayMs);
}

void StepShapeButton::timerCallback (int timerId)
{
    if (timerId == notifyTimer)
    {
        stopTimer (notifyTimer);
        notifyStepEditor();
        return;
    }
    // Other ids belong to the base class, whose delayed following of the value would stop without
    // this call.
    QoSelectorButtons::timerCallback (timerId);
}

void StepShapeButton::indexClicked()
{
    notifyStepEditor();
}

void StepShapeButton::notifyStepEditor()
{
    // Stored state may hold any number: only a real step and shape reach the editor.
    if (stepIndex < 0 || stepIndex >= numSteps)
        return;

    // A stored index of 7 is reported as 6, the last shape; currentIndex itself stays unchanged.
    if (auto* editor = findParentComponentOfClass<QoStepShapeContext>())
        editor->stepShapeChanged (stepIndex, juce::jlimit (0, numShapes - 1, currentIndex));
}
