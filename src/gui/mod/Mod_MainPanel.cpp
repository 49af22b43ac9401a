/*
 * Lays out the rack frame and keeps its scroll position across layouts. The resized method builds
 * the rectangles of the strip in centerContent.slotRects, places slots and units from them, sizes
 * the content and then restores the view from the fraction in modTree. A timer compares that
 * fraction with the current view and stores it when they differ. Because the timer starts with a
 * delay, early layouts can restore the saved position before it is overwritten.
 */
#include "gui/mod/Mod_MainPanel.h"

namespace
{
int trunc (float x) { return (int) x; }

/** The scroll bar's track: the rack's side-strip colour lightened towards white. */
juce::Colour trackColour (juce::Colour c)
{
    // Shrinks the distance to white by about a tenth, so 0 becomes 27, 100 becomes 116 and 255
    // stays 255; alpha is kept.
    const auto lift = [] (juce::uint8 v) { return (juce::uint8) trunc (255.0f - (255.0f - (float) v) * 0.89285713f); };
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}
} // namespace

// The content receives the parameter tree rather than the member, since modTree and sidePanel are
// declared after centerContent and do not exist yet while it is constructed.
Mod_MainPanel::Mod_MainPanel (juce::AudioProcessorValueTreeState&, juce::ValueTree tree, ModDataHandler& data,
                              QoParamAttacher& attacher)
    : centerContent (*this, tree, data, attacher), modTree (tree)
{
    addAndMakeVisible (sidePanel);
    sidePanel.prepareParams (modTree, attacher, "M_Z0_a0");

    addAndMakeVisible (viewport);
    // The false keeps ownership here: the content is a member and the viewport must not delete it.
    viewport.setViewedComponent (&centerContent, false);

    auto& bar = viewport.getHorizontalScrollBar();
    bar.setAutoHide (false);
    bar.addListener (this);
    bar.setLookAndFeel (scrollbarLaf);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffaaaaaa));
    // Wheel events over the bar arrive in mouseWheelMove, which hands them to the viewport.
    bar.addMouseListener (this, false);
    bar.setColour (juce::ScrollBar::backgroundColourId, trackColour (theme->colour[QoVorbel4_ColorTheme::sidePanelBg]));
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);

    viewPosStart.start (viewPosStartDelayMs, [this] { startTimer (viewPosTimer, viewPosIntervalMs); });
}

Mod_MainPanel::~Mod_MainPanel()
{
    stopTimer (viewPosTimer);
    auto& bar = viewport.getHorizontalScrollBar();
    bar.removeListener (this);
    bar.removeMouseListener (this);
    bar.setLookAndFeel (nullptr);
    // The content is destroyed before the viewport, being declared after it, so it is detached
    // first.
    viewport.setViewedComponent (nullptr, false);
}

void Mod_MainPanel::resized()
{
    // Leaves a border of 1 pixel on each side and cannot go below 0. A width of 1000 gives w2 =
    // 998, a side strip of 24 and a view of 974 starting at x = 25.
    const auto w2 = juce::jmax (getWidth(), 2) - 2;
    const auto h2 = juce::jmax (getHeight(), 2) - 2;

    const auto sideW = juce::jmin (w2, trunc ((float) w2 * 0.025f));
    sidePanel.setBounds (1, 1, sideW, h2);
    viewArea = { sideW + 1, 1, w2 - sideW, h2 };

    // The bar's height is taken off whether or not the strip needs scrolling, so units keep their
    // height when the bar appears. For h2 = 500: barH = 22, stripH = 478, gap = 14, slotH = 450.
    const auto barH = juce::jmax (trunc ((float) h2 * 0.045f), 2);
    const auto stripH = juce::jmax (h2 - barH, 0);
    const auto gap = juce::jmax (trunc ((float) stripH * 0.03f), 2);
    const auto slotH = juce::jmax (stripH - 2 * gap, 0);
    const auto slotW = juce::jmax (trunc ((float) viewArea.getWidth() * 0.0086022f), 0);

    // Insert slots and units alternate: slot, unit, slot, ..., slot.
    auto& rects = centerContent.slotRects;
    rects.clear();
    const auto& units = centerContent.getUnits();
    const auto n = units.size() + (int) centerContent.getAddComps().size();
    int right = 0;
    for (int j = 0; j < n; ++j)
    {
        auto width = slotW;
        if (j % 2 == 1)
        {
            const auto* unit = units[(j - 1) / 2];
            // Unit widths follow the strip's height, so units keep their shape as the rack grows.
            // A factor of 0.7135678 at stripH = 478 gives 341 pixels; a missing unit is given the
            // minimised width.
            const auto f = unit == nullptr || unit->minimizeButton.getToggleState() ? Mod_CenterContent::minimisedWidthFactor
                                                                                      : unit->getWidthFactor();
            width = juce::jmax (trunc (f * (float) stripH), 0);
        }
        // With a gap of 14 and a slot width of 8, the first slot spans 14 to 22, a unit of 341
        // spans 36 to 377 and the next slot starts at 391.
        const juce::Rectangle<int> r (j == 0 ? gap : right + gap, gap, width, slotH);
        rects.addWithoutMerging (r);
        right = r.getRight();
    }

    const auto& slots = centerContent.getAddComps();
    if (! slots.empty())
        for (int i = 0; i < rects.getNumRectangles(); ++i)
        {
            const auto r = rects.getRectangle (i);
            if (i % 2 == 0)
            {
                const auto e = trunc ((float) r.getHeight() * 0.2f);
                if (auto* slot = i / 2 < (int) slots.size() ? slots[(size_t) (i / 2)].get() : nullptr)
                    slot->setBounds (r.getX(), r.getY() + e, juce::jmax (r.getWidth(), 0), juce::jmax (r.getHeight() - 2 * e, 0));
            }
            else if (auto* unit = units[i / 2])
            {
                unit->setBounds (r);
            }
        }
    if (rects.getNumRectangles() > 0)
        centerContent.addCompWidth = rects.getRectangle (0).getWidth();

    viewport.setBounds (viewArea);
    viewport.setScrollBarThickness (barH);

    const auto stripW = juce::jmax (right + juce::jmax (trunc ((float) viewArea.getWidth() * 0.015f), 5), 0);
    // A strip wider than the view gives up the bar's height, so that no vertical scrolling arises;
    // a narrower one fills the view.
    if (stripW > viewArea.getWidth())
        centerContent.setSize (stripW, viewArea.getHeight() - juce::jmin (viewArea.getHeight(), barH));
    else
        centerContent.setSize (viewArea.getWidth(), viewArea.getHeight());

    if (centerContent.getWidth() >= 1)
    {
        // A property that is not there reads as an empty string and thus as 0, the left end. The
        // fraction scales with the content: 300 of 1200 is stored as 0.25 and comes back as 500 of
        // 2000.
        const auto f = modTree[viewPosId].toString().getDoubleValue();
        viewport.setViewPosition ((int) (f * centerContent.getWidth()), 0);
    }
}

void Mod_MainPanel::updateViewPosFactor()
{
    if (modTree.isValid() && centerContent.getWidth() >= 1)
        modTree.setProperty (viewPosId, (double) viewport.getViewPositionX() / (double) centerContent.getWidth(), nullptr);
}

void Mod_MainPanel::timerCallback (int timerId)
{
    // Without a content width the division below would be by zero.
    if (timerId != viewPosTimer || centerContent.getWidth() < 1)
        return;

    const auto stored = modTree[viewPosId].toString().getDoubleValue();
    const auto current = (double) viewport.getViewPositionX() / (double) centerContent.getWidth();
    if (stored != current)
        updateViewPosFactor();
}

void Mod_MainPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    viewport.useMouseWheelMoveIfNeeded (e, wheel);
}

void Mod_MainPanel::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    // The bar already stands at this position when it reports the move, so setting it again
    // changes nothing and does not call back endlessly.
    if (bar != nullptr)
        viewport.getHorizontalScrollBar().setCurrentRangeStart (newRangeStart, juce::sendNotification);
}
