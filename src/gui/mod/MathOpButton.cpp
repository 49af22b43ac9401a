/*
 * Gives a three-way operator selector its look and layout: the constructor styles the radio
 * buttons held by the base class, prepareParams ties them to a tree property, and resized sets
 * them in one row.
 */
#include "gui/mod/MathOpButton.h"

MathOpButton::MathOpButton()
    : QoSelectorButtons ({ "+", "-", "*" },
                         { "Sums two sources", "Subtract the below source form the above", "Multiplies two sources" })
{
    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;

    setButtonLook (dirButtonLaf.get());
    setButtonColours (c[T::selectorOnBg], c[T::selectorOffBg], c[T::selectorOffText], c[T::selectorOnText].darker (0.4f));
    for (auto& b : buttons)
    {
        b->getProperties().set ("fontsize", (double) 1.4f);
        b->getProperties().set ("outlinecolor", c[T::selectorOnBg].darker (0.5f).toString());
    }
    // Must follow the loop, which would otherwise put the minus sign back to 1.4.
    getButton (1).getProperties().set ("fontsize", (double) 1.5f);
    connectEdges (false);
}

MathOpButton::~MathOpButton()
{
    // The buttons live in the base class and outlast dirButtonLaf, so they must let go of it here.
    clearButtonLooks();
}

void MathOpButton::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& propertyId)
{
    bindToTree (unitTree, attacher, propertyId, 0.0f, 2.0);
}

void MathOpButton::resized()
{
    layoutRow (0.33f, 2, 1);
}
