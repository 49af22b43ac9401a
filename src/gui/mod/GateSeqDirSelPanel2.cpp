/*
 * Builds a popup menu entry that holds a grid of direction buttons and passes the chosen index to
 * its owner. The constructor makes one button per direction with a picture from directionIcon, and
 * a click runs chooseDirection, which sets the owner's value and then closes the menu. The ten
 * pictures come from four base drawings, varied by mirroring and rotation. The panel keeps a
 * reference to the owner, which must outlive it.
 */
#include "gui/mod/GateSeqDirSelPanel2.h"

#include "gui/mod/Mod_GateSeqPanel.h"

namespace
{
using T = QoVorbel4_ColorTheme;
using P = juce::Point<float>;

/** One icon drawing: a stroked polyline and its arrow head. */
struct IconRow
{
    std::vector<P> line;
    float strokeWidth;
    std::array<P, 3> head;
};

// Neighbouring indices share a drawing: 0 and 1 use row 0, 4 and 5 use row 2. The cap at 3 makes 6
// to 9 all use the last one. The table is built on the first call, so the returned reference stays
// valid.
const IconRow& iconRowOf (int index)
{
    static const IconRow rows[] {
        { { { 15, 20 }, { 85, 20 }, { 15, 50 }, { 85, 50 }, { 15, 80 }, { 85, 80 } }, 4.0f,
          { P { 85, 80 }, P { 72.4f, 87.8f }, P { 72.4f, 72.2f } } },
        { { { 15, 20 }, { 15, 80 }, { 50, 20 }, { 50, 80 }, { 85, 20 }, { 85, 80 } }, 4.0f,
          { P { 85, 80 }, P { 71, 68 }, P { 99, 68 } } },
        { { { 15, 20 }, { 85, 20 }, { 85, 40 }, { 15, 40 }, { 15, 60 }, { 85, 60 }, { 85, 80 }, { 15, 80 } }, 4.0f,
          { P { 15, 80 }, P { 29, 68 }, P { 29, 92 } } },
        { { { 23.75f, 8.75f }, { 76.25f, 8.75f }, { 76.25f, 61.25f }, { 23.75f, 61.25f }, { 23.75f, 26.25f },
            { 58.75f, 26.25f }, { 58.75f, 43.75f }, { 32.5f, 43.75f } }, 3.0f,
          { P { 32.5f, 43.75f }, P { 41.6f, 35 }, P { 41.6f, 52.5f } } },
    };
    return rows[juce::jmin (index / 2, 3)];
}
} // namespace

juce::Path GateSeqDirSelPanel2::directionIcon (int index)
{
    const auto& row = iconRowOf (index);

    juce::Path line;
    line.startNewSubPath (row.line.front());
    for (size_t i = 1; i < row.line.size(); ++i)
        line.lineTo (row.line[i]);

    juce::Path icon;
    // Turns the line into a filled outline, because the button fills its shape. The arrow head can
    // then join the same path and is mirrored and turned along with it.
    juce::PathStrokeType (row.strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (icon, line);
    icon.addTriangle (row.head[0], row.head[1], row.head[2]);

    const auto mirrored = index == 1 || index == 3 || index == 5 || index == 7 || index == 8;
    if (mirrored)
        icon.applyTransform (juce::AffineTransform (-1.0f, 0.0f, 70.0f, 0.0f, 1.0f, 0.0f));

    if (index == 8 || index == 9)
    {
        // Taken after the mirroring, so the quarter turn keeps the icon in place. With y pointing
        // down, index 8 turns anticlockwise and index 9 clockwise.
        const auto centre = icon.getBounds().getCentre();
        const auto angle = (index == 8 ? -0.5f : 0.5f) * juce::MathConstants<float>::pi;
        icon.applyTransform (juce::AffineTransform::rotation (angle, centre.x, centre.y));
    }
    return icon;
}

GateSeqDirSelPanel2::GateSeqDirSelPanel2 (int idealWidth, int idealHeight, Mod_GateSeqPanel& o)
    : juce::PopupMenu::CustomComponent (false), idealW (idealWidth), idealH (idealHeight), owner (o)
{
    const auto& tc = theme->colour;
    const auto unitColour = tc[T::gateSeqColour];

    for (int i = 0; i < numDirections; ++i)
    {
        auto& button = buttons[(size_t) i];
        button = std::make_unique<juce::ShapeButton> ("", tc[T::controlBg], tc[T::controlBg], tc[T::controlBg]);
        addAndMakeVisible (*button);
        // Replaces the three equal colours given to the constructor with separate normal, hover
        // and pressed shades.
        button->setColours (unitColour.darker (0.75f), unitColour.brighter (0.3f), unitColour);
        button->setShape (directionIcon (i), true, true, false);
        // The index is captured by value, since the loop variable is gone by the time of the
        // click.
        button->onClick = [this, i] { chooseDirection (i); };
    }
}

GateSeqDirSelPanel2::~GateSeqDirSelPanel2() = default;

void GateSeqDirSelPanel2::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = idealW;
    idealHeight = idealH;
}

void GateSeqDirSelPanel2::chooseDirection (int index)
{
    // The value is set before the item is triggered, because triggering dismisses the menu that
    // holds this panel.
    owner.directionValue.setValue ((double) juce::jlimit (0, numDirections - 1, index), juce::sendNotification);
    triggerMenuItem();
}

// Lays out five rows of two buttons. At 100 by 220, m is 5, A is 210, RH is 33 and RG is 10, so
// the block starts at y = 7 and the rows follow 43 apart, the last ending at 212.
void GateSeqDirSelPanel2::resized()
{
    const auto W = getWidth(), H = getHeight();
    const auto m = (int) (0.055f * (float) W);
    const auto A = juce::jmax (H - 2 * m, 0);
    const auto RH = (int) (0.16f * (float) A), RG = (int) (0.05f * (float) A);
    // Half of what the rows and gaps leave over goes above them, which centres the block despite
    // the truncated sizes.
    const auto Y0 = m + (int) (0.5 * (A - 4 * RG - 5 * RH));
    const auto IW = juce::jmax (W, 2) - 2;
    const auto LW = juce::jmin (IW, (int) (0.48f * (float) IW));

    for (int row = 0; row < numDirections / 2; ++row)
    {
        const auto y = Y0 + row * (RG + RH);
        buttons[(size_t) (2 * row)]->setBounds (1, y, LW, RH);
        // The right button takes the rest of the inner width, so no pixel is lost to truncation:
        // with IW 98 the left one is 47 wide and this one 51, starting at x = 48.
        buttons[(size_t) (2 * row + 1)]->setBounds (LW + 1, y, IW - LW, RH);
    }
}
