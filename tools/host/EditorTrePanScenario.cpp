#include "EditorTrePanScenario.h"

#include "EditorFxSteps.h"
#include "ScreenProbe.h"
#include "XScreen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using namespace EditorFxSteps;

// The add menu's MOD column (the second), from the menu content's top-left: Trem/Pan is its
// eighth entry, 32 pixels a row below CHORUS.
const juce::Point<int> trePanInMenu { 126, 285 };
// TREPAN, 185 pixels wide right of M-FILTER: its "sync" toggle and its Rate box.
const juce::Point<int> trePanSync { 220, 572 };
const juce::Point<int> trePanRate { 226, 629 };
// Its power button, its waveform selector's "Tri" (top right) and its waveform display.
const juce::Point<int> trePanPower { 186, 572 };
const juce::Point<int> trePanTri { 268, 573 };
const juce::Rectangle<int> trePanDisplay { 282, 566, 73, 31 };

constexpr double tempo = 120.0;
// "1/4" at 120 BPM: a cycle a beat. The free rate's default, 0.5, as the engine turns it into
// hertz: 0.05 + 19.95 (96^0.5 − 1) / 95.
constexpr double syncedHz = tempo / 60.0;
const double freeHz = 0.05 + 19.95 * (std::sqrt (96.0) - 1.0) / 95.0;

bool report (const char* what, bool ok, const juce::String& detail) { return EditorFxSteps::report ("trepan", what, ok, detail); }

/** How many pixels of the display's area are as light as its curves (grey and light grey on
    its near-black box). */
int curvePixels (juce::Rectangle<int> area)
{
    const auto image = XScreen::grab (area);
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += image.getPixelAt (x, y).getBrightness() > 0.4f ? 1 : 0;
    return n;
}

/** The left channel's level in windows of 2 ms from a second in. */
std::vector<double> levelEnvelope (const juce::AudioBuffer<float>& output)
{
    constexpr int window = (int) (rate / 500.0);
    std::vector<double> levels;
    for (int start = (int) rate; start + window <= output.getNumSamples(); start += window)
        levels.push_back ((double) output.getRMSLevel (0, start, window));
    return levels;
}

/** How often the envelope repeats a second: the first lag past the zero lag whose
    autocorrelation peaks above half the zero lag's, refined between its neighbours. */
double envelopeHz (const std::vector<double>& levels)
{
    double mean = 0.0;
    for (auto l : levels)
        mean += l / (double) levels.size();
    const auto correlation = [&] (int lag)
    {
        double sum = 0.0;
        for (size_t i = 0; i + (size_t) lag < levels.size(); ++i)
            sum += (levels[i] - mean) * (levels[i + (size_t) lag] - mean);
        return sum / (double) (levels.size() - (size_t) lag);
    };

    const auto zero = correlation (0);
    const int longest = (int) levels.size() / 2;
    for (int lag = 2; lag < longest; ++lag)
    {
        const auto before = correlation (lag - 1), here = correlation (lag), after = correlation (lag + 1);
        if (here > 0.5 * zero && here >= before && here > after)
        {
            const auto shift = 0.5 * (before - after) / (before - 2.0 * here + after);
            return 500.0 / ((double) lag + shift);
        }
    }
    return 0.0;
}

/** The envelope's rate and its swing (highest over lowest level) over four seconds. */
bool measuresRate (SineThrough& renderSine, const char* what, double expectedHz, double tolerance)
{
    const auto levels = levelEnvelope (renderSine (5.0));
    const auto hz = envelopeHz (levels);
    const auto [low, high] = std::minmax_element (levels.begin(), levels.end());
    const auto swing = juce::Decibels::gainToDecibels (*high / juce::jmax (*low, 1.0e-9));
    return report (what, std::abs (hz - expectedHz) <= tolerance * expectedHz && swing > 12.0,
                   juce::String (hz, 3) + " Hz for " + juce::String (expectedHz, 3) + ", swing " + dB (swing));
}

bool trePanRates (juce::Component& editor, SineThrough& renderSine)
{
    renderSine.renderer.playTransport (tempo);
    const auto synced = measuresRate (renderSine, "synced 1/4 at 120 BPM swings the level twice a second", syncedHz, 0.02);

    XScreen::click (editor.getScreenPosition() + trePanSync);
    ScreenProbe::settle (300);
    const auto free = measuresRate (renderSine, "sync clicked off: the free rate of 1.89 Hz", freeHz, 0.02);

    drag (editor.getScreenPosition() + trePanRate, { 0, -60 });
    const auto hz = envelopeHz (levelEnvelope (renderSine (5.0)));
    const auto faster = report ("Rate dragged up swings faster", hz > 1.5 * freeHz, juce::String (hz, 3) + " Hz");
    return synced && free && faster;
}

/** Power off hides the display; on again, with "Tri" clicked, once the engine has processed
    blocks the display draws the triangle. */
bool displayFollows (juce::Component& editor, SineThrough& renderSine)
{
    const auto origin = editor.getScreenPosition();
    const auto area = trePanDisplay + origin;
    XScreen::click (origin + trePanPower);
    ScreenProbe::settle (300);
    const auto hidden = curvePixels (area);
    const auto off = report ("power off hides the display", hidden == 0, juce::String (hidden) + " curve pixels");
    XScreen::click (origin + trePanPower);
    renderSine (0.5);
    ScreenProbe::settle (300);
    const auto shown = curvePixels (area);
    const auto on = report ("power on shows it again", shown > 20, juce::String (shown) + " curve pixels");
    const auto before = XScreen::grab (area);
    XScreen::click (editor.getScreenPosition() + trePanTri);
    ScreenProbe::settle (300);
    renderSine (0.5);
    ScreenProbe::settle (300);
    const auto changed = ScreenProbe::changedArea (before, XScreen::grab (area), area);
    return report ("\"Tri\" clicked: the display redraws while audio runs", changed.getWidth() > area.getWidth() / 2,
                   "changed area " + changed.toString())
           && off && on;
}

/** The editor as it is now, when the command line names a picture. */
void savePicture (const juce::StringArray& args, juce::Component& editor)
{
    const auto at = args.indexOf ("--out");
    if (at < 1 || at + 1 >= args.size())
        return;
    const auto out = juce::File::getCurrentWorkingDirectory().getChildFile (args[at + 1]);
    out.deleteFile();
    juce::FileOutputStream stream (out);
    juce::PNGImageFormat().writeImageToStream (XScreen::grab (editor.getScreenBounds()), stream);
}
} // namespace

namespace EditorTrePanScenario
{
int run (const juce::StringArray& args)
{
    return runInEditor (args, [&args] (juce::Component& editor, SineThrough& renderSine, double)
    {
        const auto ok = insertThroughAddMenu ("trepan", editor, trePanInMenu, "TREPAN inserted") && trePanRates (editor, renderSine)
                        && displayFollows (editor, renderSine);
        savePicture (args, editor);
        return ok;
    });
}
} // namespace EditorTrePanScenario
