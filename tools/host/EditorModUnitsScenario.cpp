#include "EditorModUnitsScenario.h"

#include "HostedState.h"
#include "ShownEditor.h"
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "XScreen.h"

#include <iostream>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// Places at the design size 1160 x 760 (editor coordinates): the rack's units start at x 54,
// 17 apart, each its width factor times 166 wide; their upper part holds the display. The
// audio runs in real time, a tenth of a second at a time, so that the displays tick meanwhile.
const juce::Rectangle<int> lfo1Display (54, 374, 125, 60);
const juce::Rectangle<int> rnd1Display (196, 374, 135, 60);
const juce::Rectangle<int> env1Display (348, 374, 124, 45);
const juce::Rectangle<int> xy1Unit (489, 374, 116, 158);
const juce::Rectangle<int> twod1Display (622, 374, 110, 110);
const juce::Colour padBackground (0xff1f1f1f);

void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool check (const char* what, bool ok, const juce::String& detail)
{
    std::cout << "modunits " << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}

int changedPixels (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid())
        return -1;
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

/** The pad's bounds (editor coordinates), from its dark frame around the unit's middle: the
    frame is drawn one pixel inside the pad. */
juce::Rectangle<int> findPad (juce::Component& editor)
{
    const auto image = XScreen::grab (xy1Unit + editor.getScreenPosition());
    if (! image.isValid())
        return {};
    // The pad's 0xff1f1f1f against the unit's lighter body; clear of the centre cross.
    const auto isPad = [&] (int x, int y) { return image.getPixelAt (x, y).getBrightness() < 0.18f; };
    const int cx = image.getWidth() / 2 + 6;
    int top = -1;
    for (int y = 0; y < image.getHeight() && top < 0; ++y)
        if (isPad (cx, y) && isPad (cx, y + 1) && isPad (cx, y + 2))
            top = y;
    if (top < 0)
        return {};
    const int cy = top + 20;
    int left = cx, right = cx;
    while (left > 0 && isPad (left - 1, cy)) --left;
    while (right < image.getWidth() - 1 && isPad (right + 1, cy)) ++right;
    // The pad is as tall as it is wide plus 3.5 % of its height (1 to 6 px).
    const int width = right + 2 - (left - 1);
    const int height = width + juce::jlimit (1, 6, (int) (0.035f * (float) (width + 2)));
    return juce::Rectangle<int> (left - 1, top - 1, width, height) + xy1Unit.getPosition();
}

double xyProperty (juce::AudioPluginInstance& plugin, const char* letter)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    auto document = hostedstate::document (state);
    auto* unit = document != nullptr ? hostedstate::findTag (*document, "M_D0_") : nullptr;
    return unit != nullptr ? unit->getDoubleAttribute (juce::String ("M_D0_") + letter, -1.0) : -1.0;
}

/** Noise on both channels, the same each call. */
juce::AudioBuffer<float> noise (double seconds)
{
    juce::AudioBuffer<float> buffer (2, (int) (seconds * rate));
    juce::Random random (7);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto x = 0.25f * (2.0f * random.nextFloat() - 1.0f);
        buffer.setSample (0, i, x);
        buffer.setSample (1, i, x);
    }
    return buffer;
}

/** Level (dB) of the last 0.2 s of the output's 8 kHz band against the input's, after two
    passes of a constant-peak band-pass of Q 2. */
double highBandDb (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out)
{
    const auto bandRms = [] (const juce::AudioBuffer<float>& b)
    {
        juce::IIRFilter f1, f2;
        const auto c = juce::IIRCoefficients::makeBandPass (rate, 8000.0, 2.0);
        f1.setCoefficients (c);
        f2.setCoefficients (c);
        double sum = 0.0;
        const int from = b.getNumSamples() - (int) (0.2 * rate);
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            const auto y = f2.processSingleSampleRaw (f1.processSingleSampleRaw (b.getSample (0, i)));
            if (i >= from)
                sum += (double) y * y;
        }
        return std::sqrt (sum / (0.2 * rate));
    };
    return 20.0 * std::log10 (juce::jmax (1.0e-9, bandRms (out)) / juce::jmax (1.0e-9, bandRms (in)));
}
} // namespace

namespace EditorModUnitsScenario
{
int run (const juce::StringArray& args)
{
    const auto bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[1]);
    PluginLoader loader;
    juce::String error;
    auto plugin = loader.load (bundle, rate, blockSize, error);
    if (plugin == nullptr)
    {
        std::cerr << "error: " << error << "\n";
        return 1;
    }

    // A saved rack of LFO 1, random 1, envelope follower 1, XY pad 1 and 2D LFO 1; the SVF
    // low-pass low, its cutoff assignment A on the pad's X output at full depth.
    const auto loaded = hostedstate::loadEdited (*plugin, [] (juce::XmlElement& document)
    {
        auto* mod = hostedstate::findTag (document, "modmain");
        auto* filter = hostedstate::findTag (document, "filtermain");
        if (mod == nullptr || filter == nullptr)
            return false;
        mod->setAttribute ("M_Z0_b0", "MOD:10 90 130 170 330");
        document.setAttribute ("A1_a0", 0.3);
        filter->setAttribute ("A1_a1", 17);
        filter->setAttribute ("A1_a2", 1.0);
        return true;
    });
    if (! loaded)
        return 1;
    OfflineRenderer renderer (*plugin, rate, blockSize);
    renderer.prepare (400);

    const ShownEditor window (*plugin);
    auto* editor = window.getEditor();
    if (editor == nullptr)
        return 1;
    settle (1000);

    // The displays follow the engines while audio runs (the message loop turning meanwhile).
    const auto origin = editor->getScreenPosition();
    const juce::Rectangle<int> displays[] { lfo1Display, rnd1Display, env1Display, twod1Display };
    const char* names[] { "LFO1", "RND1", "ENV1", "2DLFO1" };
    juce::Image before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = XScreen::grab (displays[i] + origin);
    const auto chunk = noise (0.1);
    for (int i = 0; i < 15; ++i)
    {
        renderer.render (chunk);
        settle (100);
    }
    auto ok = true;
    for (int i = 0; i < 4; ++i)
    {
        const auto changed = changedPixels (before[i], XScreen::grab (displays[i] + origin));
        ok &= check ("display moves", changed > 20, juce::String (names[i]) + ": " + juce::String (changed) + " pixels changed");
    }

    const auto outIndex = args.indexOf ("--out");
    if (outIndex > 0 && outIndex + 1 < args.size())
    {
        const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (args[outIndex + 1]));
        out.deleteFile();
        juce::FileOutputStream stream (out);
        juce::PNGImageFormat().writeImageToStream (XScreen::grab (editor->getScreenBounds()), stream);
    }

    const auto pad = findPad (*editor);
    if (! check ("pad found", pad.getWidth() > 40 && pad.getHeight() > 40, pad.toString()))
        return 1;

    XScreen::click (origin + pad.getPosition());
    settle (300);
    const auto x0 = xyProperty (*plugin, "c0"), y0 = xyProperty (*plugin, "d0");
    ok &= check ("press at the top-left corner", x0 == 0.0 && y0 == 1.0, "X " + juce::String (x0) + ", Y " + juce::String (y0));
    const auto input = noise (0.8);
    const auto shut = highBandDb (input, renderer.render (input));

    XScreen::drag (origin + pad.getCentre(), origin + pad.getBottomRight() + juce::Point<int> (30, 30), 12);
    settle (300);
    const auto x1 = xyProperty (*plugin, "c0"), y1 = xyProperty (*plugin, "d0");
    ok &= check ("drag past the right and bottom edges", x1 == 1.0 && y1 == 0.0, "X " + juce::String (x1) + ", Y " + juce::String (y1));
    const auto open = highBandDb (input, renderer.render (input));
    ok &= check ("8 kHz band follows X", open > shut + 15.0,
                 "X 0: " + juce::String (shut, 1) + " dB, X 1: " + juce::String (open, 1) + " dB");

    return ok ? 0 : 1;
}
} // namespace EditorModUnitsScenario
