/*
 * Offers two joined buttons and passes the chosen index to the enclosing macro panel, which shows
 * the matching controls. A click applies the index directly; a change of the bound value relights
 * the buttons first and applies the mode from a one-shot timer.
 */
#include "gui/mod/KnobBtnSelButton.h"

#include "gui/mod/MacroUnitPanel.h"

KnobBtnSelButton::KnobBtnSelButton()
    : QoSelectorButtons ({ "Knob", "Button" }, {})
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    setButtonLook (dirButtonLaf.get());
    setButtonColours (c[T::selectorOnBg], c[T::selectorOffBg], c[T::selectorOffText], c[T::selectorOnText].darker (0.4f));
    for (auto& b : buttons)
    {
        b->getProperties().set ("fontsize", (double) 0.74f);
        b->getProperties().set ("outlinecolor", c[T::selectorOnBg].darker (0.5f).toString());
    }
    connectEdges (false);
}

KnobBtnSelButton::~KnobBtnSelButton()
{
    clearButtonLooks();
    stopTimer (visibilityTimer);
}

void KnobBtnSelButton::resized()
{
    layoutRow (0.49f, 2, 1);
}

void KnobBtnSelButton::followBoundValue()
{
    relight();
    startTimer (visibilityTimer, visibilityDelayMs);
}

void KnobBtnSelButton::timerCallback (int timerId)
{
    // Other ids belong to the base class, which must still receive them.
    if (timerId != visibilityTimer)
        return QoSelectorButtons::timerCallback (timerId);

    stopTimer (visibilityTimer);
    applyModeToMacro();
}

void KnobBtnSelButton::applyModeToMacro()
{
    // Without a MacroUnitPanel above it, the selector changes nothing here.
    if (auto* macro = findParentComponentOfClass<MacroUnitPanel>())
        macro->applyMode (currentIndex);
}
