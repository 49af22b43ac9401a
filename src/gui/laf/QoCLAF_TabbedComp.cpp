/*
 * Sizes and paints the tabs of a tabbed bar for its four orientations. Text is handled in a frame
 * of its own, with length along the bar and depth across it: textBoxOf measures that box and
 * textTransform moves it onto the button, so both text painters can draw at the origin. The width
 * and extra-component methods only do layout, and the rest paint. drawTabButton lays out its
 * caption itself and does not go through drawTabButtonText.
 */
#include "gui/laf/QoCLAF_TabbedComp.h"

namespace
{
using Orientation = juce::TabbedButtonBar::Orientation;

// The text area's length along the bar and its depth across it.
struct TextBox
{
    juce::Rectangle<float> area;
    float length, depth;
};

// On a vertical bar the area's height becomes the length: a text area 30 wide and 100 high gives
// length 100 and depth 30.
TextBox textBoxOf (juce::TabBarButton& button)
{
    const auto area = button.getTextArea().toFloat();
    if (button.getTabbedButtonBar().isVertical())
        return { area, area.getHeight(), area.getWidth() };
    return { area, area.getWidth(), area.getHeight() };
}

// Tabs at the right read downwards; tabs at the left are drawn unturned at the button's origin,
// as no bar of the editor puts its tabs there.
juce::AffineTransform textTransform (Orientation orientation, juce::Rectangle<float> area)
{
    switch (orientation)
    {
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom:
            return juce::AffineTransform::translation (area.getX(), area.getY());
        case juce::TabbedButtonBar::TabsAtRight:
            // A quarter turn clockwise sends the box to the left of the origin, so it is moved to
            // the area's right edge. For an area at (0,10), 30 wide and 100 high, the box corner
            // (0,0) lands on (30,10) and (100,30) on (0,110).
            return juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi).translated (area.getRight(), area.getY());
        case juce::TabbedButtonBar::TabsAtLeft:
        default:
            return {};
    }
}
} // namespace

int QoCLAF_TabbedComp::getTabButtonSpaceAroundImage()
{
    return 0;
}

int QoCLAF_TabbedComp::getTabButtonOverlap (int)
{
    // A negative overlap is a gap. getTabButtonBestWidth adds this value twice, so it also takes
    // two pixels off each tab's width.
    return -1;
}

int QoCLAF_TabbedComp::getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth)
{
    int width = juce::Font ((float) tabDepth * 0.6f).getStringWidth (button.getButtonText().trim())
                + 2 * getTabButtonOverlap (tabDepth);

    // The tab's length runs downwards on a vertical bar, so there the extra component's height is
    // what adds to it.
    if (auto* extra = button.getExtraComponent())
        width += button.getTabbedButtonBar().isVertical() ? extra->getHeight() : extra->getWidth();

    // At a depth of 30 the result is held to 66 to 300: text 80 pixels wide gives 78, while text
    // 40 wide gives 38 and is raised to 66.
    return juce::jlimit (juce::roundToInt (2.2f * (float) tabDepth), 10 * tabDepth, width);
}

// The removeFrom calls cut the strip for the extra component out of textArea, which is passed by
// reference, so the caller's text area shrinks by the same amount and the two do not overlap.
juce::Rectangle<int> QoCLAF_TabbedComp::getTabButtonExtraComponentBounds (const juce::TabBarButton& button,
                                                                          juce::Rectangle<int>& textArea,
                                                                          juce::Component& extra)
{
    const bool before = button.getExtraComponentPlacement() == juce::TabBarButton::beforeText;
    switch (button.getTabbedButtonBar().getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom:
            if (before)
                return textArea.removeFromLeft (extra.getWidth());
            // After the text the component also loses a tenth of the height at the top and at the
            // bottom: at a height of 30 it gets 24. Taking the strip off the right leaves
            // textArea's height unchanged.
            return textArea.removeFromRight (extra.getWidth()).reduced (0, (int) (0.1f * (float) textArea.getHeight()));
        case juce::TabbedButtonBar::TabsAtLeft:
            return before ? textArea.removeFromBottom (extra.getHeight()) : textArea.removeFromTop (extra.getHeight());
        case juce::TabbedButtonBar::TabsAtRight:
            return before ? textArea.removeFromTop (extra.getHeight()) : textArea.removeFromBottom (extra.getHeight());
        default:
            // An unknown orientation yields empty bounds and leaves the text area whole.
            return {};
    }
}

void QoCLAF_TabbedComp::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto active = button.getActiveArea();
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    const auto tabColour = button.getTabBackgroundColour();
    const bool front = button.getToggleState();

    const juce::Colour back (0xff202020);
    g.setColour (front ? (isMouseOver ? tabColour.darker (0.15f) : tabColour) : (isMouseOver ? back.brighter (0.1f) : back));
    g.fillRect (active);

    // Open on the side that faces the content.
    g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    // Each call cuts its edge off r, so later edges start inside the earlier ones and no corner
    // pixel is painted twice. The one condition that fails belongs to the side facing the content.
    auto r = active;
    if (orientation != juce::TabbedButtonBar::TabsAtBottom) g.fillRect (r.removeFromTop (1));
    if (orientation != juce::TabbedButtonBar::TabsAtTop)    g.fillRect (r.removeFromBottom (1));
    if (orientation != juce::TabbedButtonBar::TabsAtRight)  g.fillRect (r.removeFromLeft (1));
    if (orientation != juce::TabbedButtonBar::TabsAtLeft)   g.fillRect (r.removeFromRight (1));

    // Disabled is tested first, so hovering does not bring a disabled tab back to full strength.
    const float alpha = ! button.isEnabled() ? 0.3f : (isMouseOver || isMouseDown ? 1.0f : 0.8f);
    auto textColour = tabColour.contrasting (1.0f).withMultipliedAlpha (alpha);
    if (auto* bar = button.findParentComponentOfClass<juce::TabbedButtonBar>())
    {
        // A text colour set on the bar wins over one set on this look-and-feel. Either replaces
        // the computed colour entirely, including its alpha, so the dimming above shows only in
        // the contrasting fallback.
        const auto id = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId : juce::TabbedButtonBar::tabTextColourId;
        if (bar->isColourSpecified (id))
            textColour = bar->findColour (id);
        else if (isColourSpecified (id))
            textColour = findColour (id);
    }

    const auto box = textBoxOf (button);
    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (button.getButtonText().trim(), juce::Font ("Medium", 0.75f * box.depth, juce::Font::bold), textColour);
    juce::TextLayout layout;
    layout.createLayout (text, box.length);

    // The transform affects everything drawn on g afterwards, so the background and outline, which
    // use button coordinates, have to be painted first.
    g.addTransform (textTransform (orientation, box.area));
    layout.draw (g, { box.length, box.depth });
}

void QoCLAF_TabbedComp::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool, bool)
{
    const auto box = textBoxOf (button);
    juce::Font font ("SemiBold", 0.9f * box.area.getHeight(), juce::Font::bold);
    // The underline marks keyboard focus on the button itself; passing false leaves out focus held
    // by a child component.
    font.setUnderline (button.hasKeyboardFocus (false));

    g.setColour (juce::Colour (button.isFrontTab() ? 0xffd0d0d0 : 0xff909090));
    g.setFont (font);
    g.addTransform (textTransform (button.getTabbedButtonBar().getOrientation(), box.area));
    // One line only, which may be squeezed to half its normal width before it is shortened.
    g.drawFittedText (button.getButtonText().trim(), 0, 0, (int) box.length, (int) box.depth,
                      juce::Justification::centred, 1, 0.5f);
}

void QoCLAF_TabbedComp::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    const auto fw = (float) w, fh = (float) h;
    juce::Point<float> from, to;
    juce::Rectangle<int> shadow, line;

    // Each case sets the gradient's dark end at the edge facing the content and its clear end 15
    // percent into the bar. For tabs at the top and h 40, the shadow covers y 34 to 40 and the
    // line sits at y 39. Points left unset stay at the origin, which is the dark end for bars at
    // the bottom and right.
    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtLeft:
        {
            const int top = (int) (0.85f * fh);
            from = { 0.0f, fh };
            to = { 0.0f, 0.85f * fh };
            shadow = { 0, top, w, h - top };
            line = { 0, h - 1, w, 1 };
            break;
        }
        case juce::TabbedButtonBar::TabsAtBottom:
            to = { 0.0f, 0.15f * fh };
            shadow = { 0, 0, w, (int) (0.15f * fh) };
            line = { 0, 0, w, 1 };
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            to = { 0.15f * fw, 0.0f };
            shadow = { 0, 0, (int) (0.15f * fw), h };
            line = { 0, 0, 1, h };
            break;
        default:
            break;
    }

    const auto shade = juce::Colours::black.withAlpha (bar.isEnabled() ? 0.08f : 0.04f);
    g.setGradientFill (juce::ColourGradient (shade, from, juce::Colours::transparentBlack, to, false));
    g.fillRect (shadow.expanded (2, 2));

    // The line comes after the shadow so that the shadow does not tint it.
    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    g.fillRect (line);
}
