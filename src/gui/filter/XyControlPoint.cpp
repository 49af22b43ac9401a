#include "gui/filter/XyControlPoint.h"

#include "gui/filter/Formant_XyPanel.h"

namespace
{
const juce::Colour fillColour (0xffface64);
} // namespace

XyControlPoint::XyControlPoint()
{
    setMouseCursor (juce::MouseCursor::NoCursor);
}

bool XyControlPoint::isPointerOver() const
{
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        if (source.getComponentUnderMouse() == this && (source.isDragging() || ! source.isTouch()))
            return true;
    return false;
}

void XyControlPoint::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}

void XyControlPoint::mouseExit (const juce::MouseEvent&)
{
    if (! isPointerOver())
        repaint();
}

void XyControlPoint::mouseDown (const juce::MouseEvent& e)
{
    const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
    if (mods.isPopupMenu() || e.mods.isPopupMenu() || e.mods.isCtrlDown())
        return;
    if (auto* pad = findParentComponentOfClass<Formant_XyPanel>())
        pad->startDrag (*this, e.getEventRelativeTo (pad));
}

void XyControlPoint::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* pad = findParentComponentOfClass<Formant_XyPanel>())
        pad->mouseDrag (e);
}

void XyControlPoint::mouseUp (const juce::MouseEvent& e)
{
    if (auto* pad = findParentComponentOfClass<Formant_XyPanel>())
        pad->mouseUp (e.getEventRelativeTo (pad));
}

void XyControlPoint::resized()
{
    dotArea = juce::Rectangle<float> (1.0f, 1.0f, (float) (juce::jmax (getWidth(), 2) - 2),
                                      (float) (juce::jmax (getHeight(), 2) - 2));
}

void XyControlPoint::paint (juce::Graphics& g)
{
    const auto w = dotArea.getWidth();
    if (isPointerOver())
    {
        const auto s = 0.26f * w;
        g.setColour (fillColour);
        g.fillEllipse (dotArea.reduced (juce::jmin (s, 0.5f * w)));
        g.setColour (fillColour.brighter (0.7f).withAlpha ((juce::uint8) 0xcc));
        g.drawEllipse (dotArea.reduced (juce::jmin (1.0f, 0.5f * w)), juce::jmax (0.1f * w, 1.0f));
        return;
    }
    g.setColour (fillColour);
    g.fillEllipse (dotArea);
    g.setColour (theme->colour[7]);
    g.drawEllipse (dotArea, juce::jmax (0.15f * w, 1.0f));
}
