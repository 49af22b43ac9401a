/*
 * Shows the selected pattern as a small picture of the grid and runs the toggle that opens the
 * grid editor window. Resizing computes a table of cell rectangles, from which the grid lines are
 * drawn once and the blocks again whenever the pattern or its content changes. The pattern index
 * and the open toggle both report through valueChanged, which redraws the picture or opens and
 * closes the window. Until setBindings has supplied the tree and the parameter objects, there are
 * no blocks to draw and no window can be opened.
 */
#include "gui/ctrlseq/TrigSeq_CenterPanel.h"

#include "gui/ctrlseq/TrigSeqAdvPanel.h"
#include "gui/ctrlseq/TrigSeqTexts.h"
#include "gui/editor/Plugin_MainPanel.h"
#include "gui/mod/ModEditorWindows.h"
#include "model/ctrlseq/CtrlSeqGateText.h"

TrigSeq_CenterPanel::TrigSeq_CenterPanel (GateCtrlSeqData& d)
    : stepLed (d), data (d)
{
    const auto accent = theme->colour[38];
    // Later children are painted in front, so the blocks cover the grid lines.
    addAndMakeVisible (gridLines);
    addAndMakeVisible (blockDrawable);
    gridLines.setFill (juce::Colour (0xff555555));
    blockDrawable.setFill (accent.brighter (0.1f));

    addAndMakeVisible (patternSelector);
    addAndMakeVisible (stepLed);

    addAndMakeVisible (openButton);
    openButton.setButtonText ("Open");
    openButton.setLookAndFeel (openLaf);
    openButton.setClickingTogglesState (true);
    openButton.setTooltip ("Opens the grid editor window");
    openButton.getProperties().set ("outlinecolor", "0");
    openButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff101010));
    openButton.setColour (juce::TextButton::buttonColourId, theme->colour[QoVorbel4_ColorTheme::controlBg]);
    openButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff505050));
    openButton.setColour (juce::TextButton::textColourOnId, accent.brighter (0.2f));

    // A window that was open when the state was saved opens again with the editor.
    reopenCall.start (reopenDelayMs, [this] { advButtonClicked(); });
}

TrigSeq_CenterPanel::~TrigSeq_CenterPanel()
{
    openButton.getToggleStateValue().removeListener (this);
    patternSelector.indexSlider.getValueObject().removeListener (this);
    openButton.setLookAndFeel (nullptr);
}

void TrigSeq_CenterPanel::setBindings (juce::ValueTree trigseq, juce::AudioProcessorValueTreeState& state,
                                       QoParamAttacher& binder)
{
    tree = trigseq;
    // The state and the attacher are kept as plain pointers, not owned; they must outlive this
    // panel, because a window opened much later is bound through them.
    apvts = &state;
    attacher = &binder;
    binder.attachToButton (tree, TrigSeqTexts::windowOpenId, false, openButton, true);
    openButton.getToggleStateValue().addListener (this);
    patternSelector.indexSlider.getValueObject().addListener (this);
}

void TrigSeq_CenterPanel::resized()
{
    const auto w = getWidth(), h = getHeight();
    // Works down from the top: a header row with the Open button and the pattern selector, the
    // step indicator, then the cells. Each gap is capped by the space left, so nothing turns
    // negative. At 324 × 152 the margins are 3 and 4, the button is 24 × 31, and the selector runs
    // from 45 to the inner right edge at 321.
    const auto mx = juce::jmax (1, (int) (0.01f * (float) w)), my = juce::jmax (1, (int) (0.03f * (float) h));
    const auto W = juce::jmax (0, w - 2 * mx), H = juce::jmax (0, h - 2 * my);

    const auto th = juce::jmin (H, (int) (0.22f * (float) H));
    const auto ow = juce::jmin (W, (int) (0.8f * (float) th));
    openButton.setBounds (mx, my, ow, th);
    const auto g = juce::jmin (W - ow, (int) (0.18f * (float) ow));
    const auto w2 = W - ow - g;
    const auto g2 = juce::jmin (w2, (int) (0.05f * (float) w2));
    patternSelector.setBounds (mx + ow + g + g2, my, w2 - g2, th);

    const auto rest = H - th;
    const auto hr = (float) (rest - juce::jmin (rest, (int) (0.01f * (float) rest)));
    const auto a = juce::jmin (hr, 0.06f * hr);
    const auto b = juce::jmin (hr - a, 0.06f * (hr - a));
    const auto top = (float) (my + th);
    stepLed.setBounds (juce::roundToInt ((float) mx), juce::roundToInt (top + a), juce::roundToInt ((float) W),
                       juce::roundToInt (juce::jmax (0.0f, b - 1.0f)));

    const auto yg = top + a + b;
    const auto gh = hr - a - b;
    const auto rh = juce::jmin (gh, gh / (float) numTracks);
    const auto cw = (float) W / (float) numSteps;

    juce::RectangleList<float> firstRow;
    auto x = (float) mx;
    for (int step = 0; step < numSteps; ++step)
    {
        // The width is capped by what is left of the row, so accumulated rounding cannot push the
        // last cell over the right edge.
        const auto width = juce::jmin ((float) mx + (float) W - x, cw);
        firstRow.add ({ x, yg, width, rh });
        x += width;
    }
    for (int t = 0; t < numTracks; ++t)
    {
        // The other rows are shifted copies of the first, which keeps the columns exactly aligned.
        cells[(size_t) t] = firstRow;
        cells[(size_t) t].offsetAll (0.0f, (float) t * rh);
    }

    const auto cellOf = [this] (int track, int step)
    {
        const auto& row = cells[(size_t) track];
        // A step outside the row yields an empty rectangle instead of an invalid access.
        return juce::isPositiveAndBelow (step, row.getNumRectangles()) ? row.getRectangle (step) : juce::Rectangle<float>();
    };
    gridBounds = juce::Rectangle<float>::leftTopRightBottom (cellOf (0, 0).getX(), cellOf (0, 0).getY(),
                                                            cellOf (numTracks - 1, numSteps - 1).getRight(),
                                                            cellOf (numTracks - 1, numSteps - 1).getBottom());

    juce::Path frame, lines;
    frame.addRectangle (gridBounds);
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (lines, frame);
    for (int t = 1; t < numTracks; ++t)
    {
        // A quarter pixel is half the line's thickness, so the line lies entirely within the row
        // above and ends at the cell boundary. The column lines are set back in the same way.
        const auto y = cellOf (t, 0).getY() - 0.25f;
        lines.addLineSegment ({ cellOf (t, 0).getX(), y, cellOf (t, numSteps - 1).getRight(), y }, 0.5f);
    }
    const auto gridTop = cellOf (0, 0).getY(), gridBottom = cellOf (numTracks - 1, 0).getBottom();
    // The last column is left out, since its right edge is already part of the frame.
    for (int column = 0; column < numSteps - 1; ++column)
    {
        const auto right = cellOf (0, column).getRight() - 0.25f;
        lines.addLineSegment ({ right, gridTop, right, gridBottom }, 0.5f);
    }
    gridLines.setPath (lines);

    // The block shapes are built from the cell rectangles, so new cells make the old shapes stale.
    updateGridPath();
}

void TrigSeq_CenterPanel::updateGridPath()
{
    juce::Path blocks;
    const auto node = tree.getChildWithName (TrigSeqTexts::gridNodeName (patternSelector.getPatternIndex()));

    // Each property holds one block. Its text alone gives the track and steps; the property's name
    // is used just to fetch it. Text that does not parse is skipped.
    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto stored = CtrlSeqGateText::parse (node[node.getPropertyName (i)].toString());
        if (! stored)
            continue;

        // Only steps within the grid are drawn, as the grid editor keeps them.
        const auto& row = cells[(size_t) stored->track];
        // The stored end is exclusive and becomes the last covered step: a block from -2 to 4 is
        // drawn over steps 0 to 3, while one from 6 to 6 is empty and dropped.
        const auto start = juce::jmax (0, stored->steps.getStart());
        const auto end = juce::jmin (stored->steps.getEnd(), numSteps) - 1;
        if (end < start)
            continue;
        const auto first = juce::isPositiveAndBelow (start, row.getNumRectangles()) ? row.getRectangle (start)
                                                                                      : juce::Rectangle<float>();
        const auto right = juce::isPositiveAndBelow (end, row.getNumRectangles()) ? row.getRectangle (end).getRight() : 0.0f;
        // Before the first layout the rows have no cells, so both edges come out as 0 and the
        // width is clamped to 0.
        const auto left = juce::jmin (first.getX(), right);
        // Half a pixel is taken off on each side, so adjoining blocks remain visibly separate.
        blocks.addRoundedRectangle (left + 0.5f, first.getY() + 0.5f, juce::jmax (right - left - 1.0f, 0.0f),
                                    juce::jmax (first.getHeight() - 1.0f, 0.0f), 2.0f);
    }

    blockDrawable.setPath (blocks);
}

void TrigSeq_CenterPanel::valueChanged (juce::Value& value)
{
    // The pattern also changes by automation, undo or the window's own selector. An open grid
    // window reloads too: its edits would otherwise be written into the new pattern.
    if (value.refersToSameSourceAs (patternSelector.indexSlider.getValueObject()))
    {
        if (auto* main = findParentComponentOfClass<QoCtrlSeqDisplayContext>())
            main->ctrlSeqPatternChanged();
        else
            updateGridPath();
        // Returns here because a pattern change must not go on to open or close the window.
        return;
    }

    if (! value.refersToSameSourceAs (openButton.getToggleStateValue()))
        return;

    advButtonClicked();
    // The blocks may have been edited while the window was open, so the picture is rebuilt when it
    // closes.
    if (! openButton.getToggleState())
        updateGridPath();
}

void TrigSeq_CenterPanel::advButtonClicked()
{
    // Reached from the toggle and from the delayed reopening. JUCE's isEnabled also takes the
    // parents into account, so a disabled strip closes the window even if the toggle is on.
    const auto open = openButton.getToggleState() && isEnabled();
    auto* main = findParentComponentOfClass<Plugin_MainPanel>();
    if (main == nullptr)
        return;

    if (! open)
    {
        main->closeEditorWindow (Plugin_MainPanel::trigSeqWindow);
        return;
    }

    // One editor window at a time: the others close through their owners' toggles, so that
    // their flags, Open buttons and hidden controls follow.
    const auto ownIsOpen = main->getEditorWindow (Plugin_MainPanel::trigSeqWindow) != nullptr;
    // Nothing opens if the other windows could not be cleared away, or before setBindings has set
    // the two pointers.
    if (! ModEditorWindows::makeRoom (*main, Plugin_MainPanel::trigSeqWindow, ownIsOpen) || apvts == nullptr
        || attacher == nullptr)
        return;

    auto window = std::make_unique<TrigSeqAdvPanel> (data);
    // Taken before the move, which leaves the pointer empty. The reference stays usable because
    // the main panel now holds the window, and the binding follows once it is in place there.
    auto& opened = *window;
    main->openEditorWindow (Plugin_MainPanel::trigSeqWindow, std::move (window));
    opened.prepareParams (tree, *apvts, *attacher);
}
