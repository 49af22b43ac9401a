/*
 * Splits one strip of height into two knob rows using whole pixels, then places each caption and
 * knob pair. Both arrays must hold 2 * columns elements.
 */
#include "gui/fx/FxKnobGrid.h"

namespace FxKnobGrid
{
void layOut (juce::Label* captions, QoModulatableKnob* knobs, int columns, int x0, int columnWidth, int spacing,
             int top, int height)
{
    const auto share = [] (float factor, int n) { return (int) (factor * (float) n); };
    // With height 200, r1 is 98 (98.4 truncated), r2 is 98 and y2 is top + 102, leaving 4 pixels
    // between the rows.
    const int r1 = juce::jmin (height, share (0.492f, height));
    const int r2 = juce::jmin (height - r1, r1);
    const int y2 = top + r1 + (height - r1 - r2);
    const int l1 = juce::jmin (r1, share (0.28f, r1)), l2 = juce::jmin (r2, share (0.28f, r2));
    // With l1 = 27 the gap is 2 pixels. The outer jmin matters in tiny layouts: with l1 = 0 the
    // lower limit of 1 would make the caption height negative.
    const int gap = juce::jmin (l1, juce::jlimit (1, 8, share (0.1f, l1)));

    for (int k = 0; k < 2 * columns; ++k)
    {
        const int x = x0 + (k % columns) * (columnWidth + spacing);
        if (k < columns)
        {
            captions[k].setBounds (x, top, columnWidth, l1 - gap);
            knobs[k].setBounds (x, top + l1, columnWidth, r1 - l1);
        }
        else
        {
            captions[k].setBounds (x, y2, columnWidth, l2);
            knobs[k].setBounds (x, y2 + l2, columnWidth, r2 - l2);
        }
    }
}
} // namespace FxKnobGrid
