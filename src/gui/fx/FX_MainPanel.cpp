/*
 * Lays out and scrolls the editor's row of effect units. resized() computes one list of rectangles
 * that alternates insert slots and units, places the content's components from it, sizes the
 * content and then restores the scroll position from the state tree. In the other direction a slow
 * timer, or a call to updateViewPosFactor(), writes the position back as a share of the content
 * width. Since both directions use that share, the view keeps its relative place when the panel
 * changes size.
 */
#include "gui/fx/FX_MainPanel.h"

#include "gui/editor/Plugin_MainPanel.h"

namespace
{
constexpr juce::uint32 rackScrollThumbColour = 0xffaaaaaa;
}

FX_MainPanel::FX_MainPanel (juce::AudioProcessorValueTreeState& apvts, juce::ValueTree tree, FxDataHandler& fxData,
                            QoParamAttacher& attacherToUse)
    : attacher (attacherToUse), content (*this, apvts, tree, fxData, attacherToUse), rackTree (tree)
{
    addAndMakeVisible (sidePanel);
    sidePanel.prepareParams (rackTree, attacher, "F_Z0_a0");
    sidePanel.rackLabel.setText ("FX", juce::dontSendNotification);
    sidePanel.powerButton.setTooltip ("FX rack on/off");

    addAndMakeVisible (viewport);
    // false leaves ownership here: content is a member, so the viewport must not delete it.
    viewport.setViewedComponent (&content, false);

    auto& bar = viewport.getHorizontalScrollBar();
    bar.setAutoHide (false);
    bar.addListener (this);
    bar.setLookAndFeel (scrollBarLaf);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (rackScrollThumbColour));
    // Wheel events over the bar reach mouseWheelMove() through this registration.
    bar.addMouseListener (this, false);
    bar.setColour (juce::ScrollBar::backgroundColourId, theme->colour[QoVorbel4_ColorTheme::sidePanelBg].brighter (0.12f));

    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);

    // Polling begins only after the delay, so the first check comes about 3 s (2000 + 1000 ms)
    // after construction and cannot overwrite the stored position before then.
    startScrollWatch.start (scrollWatchDelayMs, [this] { startTimer (scrollWatchTimer, scrollWatchPeriodMs); });
}

FX_MainPanel::~FX_MainPanel()
{
    stopTimer (scrollWatchTimer);
    // The bar belongs to the viewport member, which outlives this body, so both listener links and
    // the look-and-feel are detached while all of them still exist.
    auto& bar = viewport.getHorizontalScrollBar();
    bar.removeListener (this);
    bar.removeMouseListener (this);
    bar.setLookAndFeel (nullptr);
}

void FX_MainPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    viewport.useMouseWheelMoveIfNeeded (e.getEventRelativeTo (&viewport), wheel);
}

void FX_MainPanel::resized()
{
    // One pixel stays free on each side. A panel of 1002 x 402 gives W = 1000, H = 400, a side
    // strip of 25 and a view area 975 wide.
    const int W = juce::jmax (getWidth(), 2) - 2;
    const int H = juce::jmax (getHeight(), 2) - 2;
    const int side = juce::jmin (W, (int) ((float) W * 0.025f));
    sidePanel.setBounds (1, 1, side, H);
    viewArea = { 1 + side, 1, W - side, H };

    // The bar's height is taken off whether or not the bar shows, so units don't change size when
    // it appears. H = 400 gives 18 for the bar and 382 for the content.
    const int thickness = juce::jmax ((int) ((float) H * 0.045f), 2);
    const int contentH = juce::jmax (H - thickness, 0);

    // Insert slot 0, entry 0, insert slot 1, ... insert slot p.
    auto& rects = content.slotRects;
    rects.clear();
    const int margin = juce::jmax ((int) ((float) contentH * 0.03f), 2);
    const int rowH = juce::jmax (contentH - 2 * margin, 0);
    const int insertW = juce::jmax ((int) ((float) viewArea.getWidth() * 0.0086022f), 0);
    const int numEntries = content.unitPanels.size();
    // n units need n + 1 insert slots around them, hence 2n + 1 rectangles: even indices are
    // insert slots, odd index 2k + 1 is unit k.
    const int numSlots = content.addComps.empty() && numEntries == 0 ? 0 : 2 * numEntries + 1;

    // Widths follow the content height, not the view width: factor 1.04 at 382 gives 397. A null
    // entry counts as minimised, which keeps the index pairing intact.
    auto entryWidth = [&] (int k)
    {
        const auto* panel = content.unitPanels[k];
        const bool narrow = panel == nullptr || panel->minimizeButton.getToggleState();
        const float factor = narrow ? content.minimisedWidthFactor : panel->getWidthFactor();
        return juce::jmax ((int) (factor * (float) contentH), 0);
    };

    int x = margin;
    for (int slot = 0; slot < numSlots; ++slot)
    {
        const int w = slot % 2 == 0 ? insertW : entryWidth (slot / 2);
        rects.push_back ({ x, margin, w, rowH });
        x += w + margin;
    }

    const int inset = (int) ((float) rowH * 0.2f);
    for (size_t k = 0; k < content.addComps.size() && 2 * k < rects.size(); ++k)
    {
        const auto& r = rects[2 * k];
        content.addComps[k]->setBounds (r.getX(), margin + inset, insertW, juce::jmax (rowH - 2 * inset, 0));
    }

    for (int k = 0; k < numEntries && 2 * k + 1 < (int) rects.size(); ++k)
        if (auto* panel = content.unitPanels[k])
            panel->setBounds (rects[(size_t) (2 * k + 1)]);

    content.insertSlotWidth = rects.empty() ? 0 : rects.front().getWidth();

    viewport.setBounds (viewArea);
    viewport.setScrollBarThickness (thickness);

    const int tail = juce::jmax ((int) ((float) viewArea.getWidth() * 0.015f), 5);
    const int total = juce::jmax ((rects.empty() ? 0 : rects.back().getRight()) + tail, 0);

    // An overflowing row gives up the bar's height, so the content still fits vertically above the
    // horizontal bar. A shorter row fills the whole view area.
    if (total > viewArea.getWidth())
        content.setSize (total, viewArea.getHeight() - juce::jmin (viewArea.getHeight(), thickness));
    else
        content.setSize (viewArea.getWidth(), viewArea.getHeight());

    // Must follow setSize(), because the stored share is multiplied by the new width: 0.25 of 2000
    // puts the view at 500.
    if (content.getWidth() >= 1 && viewport.getViewedComponent() == &content)
        viewport.setViewPosition ((int) (storedViewPosFactor() * content.getWidth()), 0);
}

double FX_MainPanel::storedViewPosFactor() const
{
    return rackTree[viewPosId].toString().getDoubleValue();
}

void FX_MainPanel::updateViewPosFactor()
{
    if (! rackTree.isValid() || content.getWidth() < 1)
        return;

    rackTree.setProperty (viewPosId, (double) viewport.getViewPositionX() / (double) content.getWidth(), nullptr);
}

void FX_MainPanel::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar != nullptr)
        viewport.getHorizontalScrollBar().setCurrentRangeStart (newRangeStart, juce::sendNotification);
}

void FX_MainPanel::timerCallback (int timerId)
{
    if (timerId != scrollWatchTimer || content.getWidth() < 1)
        return;

    // Catches scrolling that did not call updateViewPosFactor(), and leaves the tree untouched
    // while the position stands still.
    const auto current = (double) viewport.getViewPositionX() / (double) content.getWidth();
    if (current != storedViewPosFactor())
        updateViewPosFactor();
}

void FX_MainPanel::rackPwrStateChanged()
{
    content.checkRackPwrState();

    // Outside a Plugin_MainPanel, or without a filter section, only the rack content follows the
    // power.
    if (auto* mainPanel = findParentComponentOfClass<Plugin_MainPanel>())
        if (auto* filterSection = mainPanel->getFilterSection())
            filterSection->getFilterSectionComponent().setEnabled (isRackOn());
}

void FX_MainPanel::bringUnitIntoView (int fxId)
{
    const auto* panel = content.findPanel (fxId);
    if (panel == nullptr)
        return;

    const int left = panel->getX(), right = panel->getRight();
    // resized() puts units at x = 4 or more, so a smaller left edge means the unit has not been
    // laid out yet.
    if (left < 1 || right < 1)
        return;

    const int m = content.insertSlotWidth;
    const int viewX = viewport.getViewPositionX();
    int newX = 0;

    // Cut off at the left: the unit's left edge decides. With left = 438 and slots of 8 the view
    // moves to 422.
    if (viewX > left)
    {
        newX = left - 2 * m;
    }
    else
    {
        if (viewX + viewport.getWidth() >= right || content.getWidth() < 1)
            return;
        // Cut off at the right: the view's right end goes two slot widths past the unit. right =
        // 1400, slots of 8 and a visible range of 975 give 441.
        newX = right + 2 * m - (int) viewport.getHorizontalScrollBar().getCurrentRangeSize();
    }

    viewport.setViewPosition (juce::jmax (newX, 0), 0);
}
