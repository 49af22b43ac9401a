#include "EditorFilterFxScenario.h"

#include "EditorFxSteps.h"
#include "ScreenProbe.h"
#include "SignalFigures.h"
#include "XScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
using namespace EditorFxSteps;

// The add menu's FILTER column (the third), from the menu content's top-left: BIQUAD first,
// 3BAND EQ third and TILT EQ fifth.
const juce::Point<int> biquadInMenu { 196, 61 };
const juce::Point<int> threeBandInMenu { 196, 125 };
const juce::Point<int> tiltInMenu { 196, 189 };
// BIQUAD, 159 pixels wide right of M-FILTER: its response display and the value box of its
// Cutoff knob.
const juce::Rectangle<int> biquadDisplay { 202, 572, 136, 50 };
const juce::Point<int> biquadCutoffBox { 221, 683 };
// The tilt pad's marker is 0.15 of the pad's height wide; presses 0.4 of that height above and
// below its centre set Tilt to about 0.9 and 0.1.
constexpr int tiltMarkerSpan = 12;
constexpr int tiltPressOffset = 24;
// The two tones: one below the default cutoff of about 630 Hz, one three octaves above it.
constexpr double lowToneHz = 200.0, highToneHz = 5000.0;

bool report (const char* what, bool ok, const juce::String& detail) { return EditorFxSteps::report ("filter fx", what, ok, detail); }

/** The pixels of the editor's area (editor coordinates) light in all three channels, as the
    response curve is drawn; the position handle is yellow and the grid darker. */
int lightPixels (juce::Component& editor, juce::Rectangle<int> area)
{
    const auto image = XScreen::grab (area + editor.getScreenPosition());
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            count += juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) > 180 ? 1 : 0;
        }
    return count;
}

/** The mean spectral centroid of the plug-in's output for the second half of a one-second
    two-tone at −12 dBFS each. */
double twoToneCentroidHz (OfflineRenderer& renderer)
{
    juce::AudioBuffer<float> input (2, (int) rate);
    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        const auto t = (double) i / rate;
        const auto s = 0.25 * (std::sin (juce::MathConstants<double>::twoPi * lowToneHz * t)
                               + std::sin (juce::MathConstants<double>::twoPi * highToneHz * t));
        for (int ch = 0; ch < 2; ++ch)
            input.setSample (ch, i, (float) s);
    }
    const auto figures = SignalFigures::measure (renderer.render (input), rate);
    double sum = 0.0;
    int n = 0;
    for (size_t k = figures.centroidHz.size() / 2; k < figures.centroidHz.size(); ++k, ++n)
        sum += figures.centroidHz[k];
    return n > 0 ? sum / n : 0.0;
}

bool curveShowsAtOnce (juce::Component& editor)
{
    // No audio has run since the insertion: the curve comes from the unit's settings alone.
    ScreenProbe::settle (400);
    const auto light = lightPixels (editor, biquadDisplay);
    return report ("BIQUAD panel shows its response before any audio", light > 40, juce::String (light) + " curve pixels");
}

bool cutoffMovesTheSpectrum (juce::Component& editor, SineThrough& renderSine)
{
    const auto closed = twoToneCentroidHz (renderSine.renderer);
    const auto lowPass = report ("low-pass at its default cutoff keeps the low tone", closed < 700.0,
                                 "centroid " + juce::String (juce::roundToInt (closed)) + " Hz");

    const auto curveBefore = lightPixels (editor, biquadDisplay);
    drag (editor.getScreenPosition() + biquadCutoffBox, { 140, -140 });
    const auto open = twoToneCentroidHz (renderSine.renderer);
    const auto moved = report ("Cutoff dragged to the top lets the high tone through", open > 4.0 * closed,
                               "centroid " + juce::String (juce::roundToInt (open)) + " Hz, " + juce::String (juce::roundToInt (closed)) + " Hz before");
    ScreenProbe::settle (400);
    const auto curveAfter = lightPixels (editor, biquadDisplay);
    const auto redrawn = report ("the curve follows", curveAfter != curveBefore,
                                 juce::String (curveAfter) + " curve pixels, " + juce::String (curveBefore) + " before");
    return lowPass && moved && redrawn;
}

/** The centre of the leftmost position marker (yellow) in the rack's row, editor coordinates;
    none when no marker shows. */
std::optional<juce::Point<int>> leftmostMarker (juce::Component& editor)
{
    const juce::Rectangle<int> row { 176, 559, 984, 150 };
    const auto image = XScreen::grab (row + editor.getScreenPosition());
    std::vector<juce::Point<int>> found;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getRed() > 230 && c.getGreen() > 180 && c.getGreen() < 225 && c.getBlue() < 130)
                found.push_back (row.getPosition() + juce::Point<int> (x, y));
        }
    if (found.empty())
        return std::nullopt;
    const auto left = std::min_element (found.begin(), found.end(), [] (auto a, auto b) { return a.x < b.x; })->x;
    juce::Rectangle<int> marker;
    for (auto p : found)
        if (p.x < left + tiltMarkerSpan)
            marker = marker.isEmpty() ? juce::Rectangle<int> (p, p + juce::Point<int> (1, 1)) : marker.getUnion ({ p.x, p.y, 1, 1 });
    return marker.getCentre();
}

/** How far the tilt pad's curve rises from its left part to its right part, in pixels: the mean
    height of its grey pixels in the left third of the area around the pad's centre (editor
    coordinates) less the mean in the right third. The grid is darker and the marker yellow. */
double curveRise (juce::Component& editor, juce::Point<int> padCentre)
{
    const auto area = juce::Rectangle<int> (120, 56).withCentre (padCentre);
    const auto image = XScreen::grab (area + editor.getScreenPosition());
    const auto third = image.getWidth() / 3;
    double sums[2] = {}, counts[2] = {};
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            const auto lo = juce::jmin (c.getRed(), c.getGreen(), c.getBlue());
            const auto hi = juce::jmax (c.getRed(), c.getGreen(), c.getBlue());
            const auto side = x < third ? 0 : x >= image.getWidth() - third ? 1 : -1;
            if (side >= 0 && lo > 110 && hi - lo < 20)
            {
                sums[side] += y;
                counts[side] += 1.0;
            }
        }
    if (counts[0] == 0.0 || counts[1] == 0.0)
        return 0.0;
    return sums[0] / counts[0] - sums[1] / counts[1];
}

/** A press on the tilt pad above its centre raises the high tone against the low one, and one
    below lowers it: the spectrum's centroid follows the pointer, and so does the pad's curve
    before any audio has run on the new setting. */
bool tiltPadTiltsTheSpectrum (juce::Component& editor, SineThrough& renderSine)
{
    const auto centre = leftmostMarker (editor);
    if (! report ("TILT EQ marker in the middle of its pad", centre.has_value(), centre ? centre->toString() : "none"))
        return false;

    const auto pressAt = [&editor] (juce::Point<int> p)
    {
        XScreen::click (editor.getScreenPosition() + p);
        ScreenProbe::settle (300);
    };
    const auto flat = curveRise (editor, *centre);
    pressAt (*centre - juce::Point<int> (0, tiltPressOffset));
    const auto risen = curveRise (editor, *centre);
    const auto followed = report ("the pad's curve tilts up with the press, with no audio run since",
                                  std::abs (flat) < 3.0 && risen > 10.0,
                                  "rise " + juce::String (risen, 1) + " px, " + juce::String (flat, 1) + " px before");
    const auto up = twoToneCentroidHz (renderSine.renderer);
    const auto marker = leftmostMarker (editor);
    pressAt (*centre + juce::Point<int> (0, tiltPressOffset));
    const auto down = twoToneCentroidHz (renderSine.renderer);
    const auto markerMoved = report ("the marker follows the press", marker.has_value() && marker->y < centre->y - tiltPressOffset / 2,
                                     marker ? marker->toString() : "none");
    const auto tilted = report ("pressing high, then low on the pad tilts the output", up > 1.5 * down,
                                "centroid " + juce::String (juce::roundToInt (up)) + " Hz, then " + juce::String (juce::roundToInt (down)) + " Hz");
    return followed && markerMoved && tilted;
}

/** The two EQ units inserted before the biquad, the tilt pad pressed, and the editor's picture
    written to the file after --out, when there is one. */
bool eqUnitsShow (juce::Component& editor, SineThrough& renderSine, const juce::StringArray& args)
{
    const auto ok = insertThroughAddMenu ("filter fx", editor, tiltInMenu, "TILT EQ inserted") && tiltPadTiltsTheSpectrum (editor, renderSine)
                    && insertThroughAddMenu ("filter fx", editor, threeBandInMenu, "3BAND EQ inserted");
    const auto out = args.indexOf ("--out");
    if (ok && out > 0 && out + 1 < args.size())
    {
        ScreenProbe::settle (1000);
        const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (args[out + 1]));
        file.deleteFile();
        juce::FileOutputStream stream (file);
        return report ("editor picture", stream.openedOk()
                                             && juce::PNGImageFormat().writeImageToStream (XScreen::grab (editor.getScreenBounds()), stream),
                       file.getFullPathName());
    }
    return ok;
}
} // namespace

namespace EditorFilterFxScenario
{
int run (const juce::StringArray& args)
{
    return runInEditor (args, [&args] (juce::Component& editor, SineThrough& renderSine, double)
    {
        return insertThroughAddMenu ("filter fx", editor, biquadInMenu, "BIQUAD inserted") && curveShowsAtOnce (editor)
               && cutoffMovesTheSpectrum (editor, renderSine) && eqUnitsShow (editor, renderSine, args);
    });
}
} // namespace EditorFilterFxScenario
