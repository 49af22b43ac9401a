/*
 * Paints both routing diagrams in one background pass, one above the other, with the toggle state
 * choosing which is lit. The geometry is derived in steps from the button's size: box, inner area,
 * row heights, then the parts of each row as fractions of the line length. Within a row the lines
 * go first and the filter boxes cover them.
 */
#include "gui/laf/buttons/QoCLAF_FiltRouteButton.h"

#include "gui/laf/QoLafProperties.h"
#include "gui/laf/buttons/QoButtonDrawing.h"

namespace
{
const juce::Colour litLine (0xffd0d0d0), dimLine (0xff606060);

void drawFilterBox (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour fillColour, const juce::String& caption, juce::Colour captionColour)
{
    g.setColour (fillColour);
    g.fillRect (box);
    QoCLAF_Base::drawText (g, caption, "SemiBold", box, 0.9f, captionColour, juce::Justification::centred);
}
} // namespace

juce::Colour QoCLAF_FiltRouteButton::dimmed (juce::Colour c) noexcept
{
    // The cast drops the fraction: 84, 192 and 240 become 33, 76 and 96.
    const auto scaled = [] (juce::uint8 v) { return (juce::uint8) ((float) v * 0.4f); };
    return juce::Colour (scaled (c.getRed()), scaled (c.getGreen()), scaled (c.getBlue()), c.getAlpha());
}

void QoCLAF_FiltRouteButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    using namespace QoButtonDrawing;

    // This is the colour of the captions, not their text.
    const auto caption = QoLafProps::readColour (button, QoLafProps::bgcolor, juce::Colours::black);
    // Leaves a pixel free on each side; the floor at zero keeps tiny buttons from giving negative
    // sizes.
    const auto W = juce::jmax (0.0f, (float) button.getWidth() - 2.0f), H = juce::jmax (0.0f, (float) button.getHeight() - 2.0f);

    const auto box = roundedBox ({ 1.0f, 1.0f, W, H }, 2.0f);
    fill (g, box, colour (button, juce::TextButton::buttonColourId));
    stroke (g, box, juce::Colour (0xff080808), 0.5f);

    if (! button.isEnabled())
        return;

    if (highlighted)
    {
        g.setColour (juce::Colour (0xffb0b0b0));
        g.drawRoundedRectangle ({ 2.0f, 2.0f, juce::jmax (0.0f, W - 2.0f), juce::jmax (0.0f, H - 2.0f) }, 2.0f, 1.0f);
    }

    const bool parallel = button.getToggleState();
    const auto x0 = 1.0f + 0.05f * H, y0 = 1.0f + 0.1f * H;
    // F and A are the width and height left for the diagrams.
    const auto F = juce::jmax (0.0f, W - 0.1f * H), A = juce::jmax (0.0f, H - 0.2f * H);
    // R and D are the heights of the serial and parallel rows. With H = 100, A is 80 and both rows
    // are 37.6, which leaves 4.8 between them.
    const auto R = juce::jmin (A, 0.47f * A), D = juce::jmin (A - R, R);
    const auto xs = x0 + 0.1f * F, L = juce::jmax (0.0f, 0.8f * F);

    // Serial row: F1 and F2 on one line.
    {
        // The serial row uses the middle 48 % of its height, with the line through the centre of
        // the boxes.
        const auto y1 = y0 + 0.26f * R, r1 = juce::jmax (0.0f, R - 0.52f * R), yc = y1 + r1 / 2.0f;
        g.setColour (parallel ? dimLine : litLine);
        g.drawLine (xs, yc, xs + L, yc);

        // s centres the pair: for L = 100 the boxes are 33 wide with a gap of 15, so s is 9.5 and
        // they span 9.5..42.5 and 57.5..90.5.
        const auto b = 0.33f * L, gap = 0.15f * L, s = (L - 2.0f * b - gap) / 2.0f;
        drawFilterBox (g, { xs + s, y1, b, r1 }, parallel ? dimmed (filter1Colour) : filter1Colour, "F1", caption);
        drawFilterBox (g, { xs + s + b + gap, y1, b, r1 }, parallel ? dimmed (filter2Colour) : filter2Colour, "F2", caption);
    }

    // Parallel row: split, F1 over F2, join.
    {
        // Measured up from the bottom of the area, with 0.1 R of padding above and below.
        const auto y2 = y0 + A - D + 0.1f * R, r2 = juce::jmax (0.0f, D - 0.2f * R);
        // The split and join stand at xl and xr; xm0 and xm1 are the left and right sides of the
        // boxes, so the branches end exactly there.
        const auto xl = xs + 0.15f * L, xr = xs + 0.85f * L, xm0 = xs + 0.3f * L, xm1 = xs + 0.7f * L;
        const auto yt = y2 + 0.25f * r2, yb = y2 + 0.75f * r2, ym = y2 + 0.5f * r2;

        g.setColour (parallel ? litLine : dimLine);
        g.drawLine (xl, yt, xl, yb);
        g.drawLine (xr, yt, xr, yb);
        g.drawLine (xs, ym, xl, ym);
        g.drawLine (xr, ym, xs + L, ym);
        g.drawLine (xl, yt, xm0, yt);
        g.drawLine (xl, yb, xm0, yb);
        g.drawLine (xm1, yt, xr, yt);
        g.drawLine (xm1, yb, xr, yb);

        // The boxes cover 0..0.45 and 0.55..1 of the row, so the branches at 0.25 and 0.75 meet
        // their sides. The width of 0.4 L matches xm1 - xm0.
        const auto bh = 0.45f * r2, bw = 0.4f * L;
        drawFilterBox (g, { xm0, y2, bw, bh }, parallel ? filter1Colour : dimmed (filter1Colour), "F1", caption);
        drawFilterBox (g, { xm0, y2 + r2 - bh, bw, bh }, parallel ? filter2Colour : dimmed (filter2Colour), "F2", caption);
    }
}
