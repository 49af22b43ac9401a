/*
 * Paints two panels into one image in two stages: axes, titles and legend through a graphics
 * context, then the spectra pixel by pixel. Ticks get their places from Layout::pixelAt(), while
 * drawPanel() inverts the same logarithmic scale with hzAtRow(), so a change to one needs the
 * other to match. Levels pass from decibels through levelOf() to heat(), which the legend uses
 * too, so the bar shows the very colours of the panels.
 */
#include "Spectrogram.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <vector>

namespace spectrogram
{
namespace
{
constexpr int fftOrder = 12; // 85 ms at 48 kHz: 12 Hz between bins, 21 ms between columns
const juce::Colour background (0xff1c1d1f);
const juce::Colour ink (0xffd8d8d8);

/** Black, red, yellow, white: every colour channel rises with the level. */
juce::Colour heat (float level)
{
    // The three channels rise one after the other, each over a third of the range: at level 0.5
    // red is full, green is halfway and blue is still 0.
    const auto channel = [level] (float from) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((3.0f * level - from) * 255.0f)); };
    return juce::Colour (channel (0.0f), channel (1.0f), channel (2.0f));
}

float levelOf (float db)
{
    // With the limits -90 and -10, a level of -50 dB gives 40 / 80 = 0.5; levels outside are
    // clamped to the ends.
    return juce::jlimit (0.0f, 1.0f, (db - Layout::lowestDb) / (Layout::highestDb - Layout::lowestDb));
}

// Row 0 is the lowest, and the 0.5 takes the row's middle. Over 400 rows each lies about 1.6 %
// above the one below, the first at about 30.2 Hz.
double hzAtRow (int row, int rows) { return Layout::lowestHz * std::pow (Layout::highestHz / Layout::lowestHz, (row + 0.5) / rows); }

/** One panel's columns: for each, the FFT of a Hann-windowed stretch centred on the column's
    moment; each pixel the strongest bin within its band of frequencies, in dB against a
    full-scale sine. */
void drawPanel (juce::Image& image, juce::Rectangle<int> area, const juce::AudioBuffer<float>& signal, double rate)
{
    juce::dsp::FFT fft (fftOrder);
    const auto size = fft.getSize();
    juce::dsp::WindowingFunction<float> hann ((size_t) size, juce::dsp::WindowingFunction<float>::hann, false);
    std::vector<float> bins ((size_t) size * 2);
    // For 4096 points this is 1024: half the sine's amplitude lies at the negative frequency, and
    // the Hann window averages one half. It holds only while the window is left unnormalised, as
    // the false above asks.
    const auto fullScale = (float) size / 4.0f; // a unit sine's peak bin through a Hann window
    const auto numSamples = signal.getNumSamples();
    const auto gain = 1.0f / (float) juce::jmax (1, signal.getNumChannels());

    for (int column = 0; column < area.getWidth(); ++column)
    {
        // In a 10 s signal at 48 kHz and 580 columns, column 0 is centred on sample 413, so the
        // first 1635 places of its stretch lie before the signal.
        const auto centre = (int) ((column + 0.5) / area.getWidth() * numSamples);
        std::fill (bins.begin(), bins.end(), 0.0f);
        for (int i = 0; i < size; ++i)
        {
            const auto n = centre - size / 2 + i;
            // Places outside the signal stay at the zero set above.
            if (n >= 0 && n < numSamples)
                for (int ch = 0; ch < signal.getNumChannels(); ++ch)
                    bins[(size_t) i] += gain * signal.getSample (ch, n);
        }
        hann.multiplyWithWindowingTable (bins.data(), (size_t) size);
        fft.performFrequencyOnlyForwardTransform (bins.data(), true);

        for (int row = 0; row < area.getHeight(); ++row)
        {
            // The clamp keeps the index within the transform's valid half, even when the sample
            // rate is too low to reach the top of the axis.
            const auto binOf = [&] (double hz) { return juce::jlimit (0, size / 2, (int) std::lround (hz * size / rate)); };
            // The band runs between the midpoints to the neighbouring rows. At 48 kHz the bottom
            // row falls on bin 3 alone, while the top row spans bins 1679 to 1707; taking the
            // strongest keeps a narrow tone visible there.
            const auto first = binOf (hzAtRow (row - 1, area.getHeight()) * 0.5 + hzAtRow (row, area.getHeight()) * 0.5);
            const auto last = juce::jmax (first, binOf (hzAtRow (row, area.getHeight()) * 0.5 + hzAtRow (row + 1, area.getHeight()) * 0.5));
            // The end is exclusive, hence the + 1; first <= last means there is at least one bin
            // to look at.
            const auto peak = *std::max_element (bins.begin() + first, bins.begin() + last + 1);
            const auto db = juce::Decibels::gainToDecibels (peak / fullScale, -200.0f);
            // Image rows count downwards, so row 0 goes to the bottom line of the area, as in
            // Layout::pixelAt().
            image.setPixelAt (area.getX() + column, area.getBottom() - 1 - row, heat (levelOf (db)));
        }
    }
}

juce::String hzText (double hz) { return hz >= 1000.0 ? juce::String (hz / 1000.0) + "k" : juce::String ((int) hz); }

void drawAxes (juce::Graphics& g, int panel, double seconds, const juce::String& title)
{
    const auto area = Layout::plot (panel);
    g.setColour (ink);
    // The frame lies one pixel outside the plot, where drawPanel() doesn't paint over it.
    g.drawRect (area.expanded (1), 1);
    g.setFont (juce::Font (16.0f, juce::Font::bold));
    g.drawText (title, area.getX(), 14, area.getWidth(), 24, juce::Justification::centredLeft);

    g.setFont (juce::Font (13.0f));
    const auto step = seconds > 12.0 ? 2 : 1;
    for (int s = 0; s <= (int) seconds; s += step)
    {
        // A tick at the signal's very end lands one pixel right of the plot, on the frame.
        const auto x = Layout::pixelAt (panel, seconds, s, Layout::lowestHz).x;
        g.drawVerticalLine (x, (float) area.getBottom() + 1, (float) area.getBottom() + 6);
        g.drawText (juce::String (s), x - 20, area.getBottom() + 7, 40, 16, juce::Justification::centred);
    }
    g.drawText ("time (s)", area.getX(), area.getBottom() + 24, area.getWidth(), 18, juce::Justification::centred);

    for (const auto hz : { 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 })
    {
        const auto y = Layout::pixelAt (panel, seconds, 0.0, hz).y;
        g.drawHorizontalLine (y, (float) area.getX() - 6, (float) area.getX() - 1);
        g.drawText (hzText (hz), area.getX() - 44, y - 8, 36, 16, juce::Justification::centredRight);
    }

    // The frequency axis's title, upright along the axis.
    juce::Graphics::ScopedSaveState saved (g);
    // A quarter turn anticlockwise about the middle of the text box below, so the text reads
    // upwards; the saved state undoes it on return, before the legend is drawn.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, (float) area.getX() - 70, (float) area.getCentreY()));
    g.drawText ("frequency (Hz)", area.getX() - 70 - 100, area.getCentreY() - 9, 200, 18, juce::Justification::centred);
}

void drawLegend (juce::Graphics& g)
{
    const juce::Rectangle<int> bar (Layout::plot (1).getRight() - 240, Layout::height - 26, 240, 12);
    // Each of the 240 columns stands for a third of a decibel of the 80 dB range.
    for (int x = 0; x < bar.getWidth(); ++x)
    {
        g.setColour (heat ((x + 0.5f) / (float) bar.getWidth()));
        g.fillRect (bar.getX() + x, bar.getY(), 1, bar.getHeight());
    }
    g.setColour (ink);
    g.setFont (juce::Font (13.0f));
    g.drawText ("level (dBFS)  " + juce::String ((int) Layout::lowestDb), bar.getX() - 160, bar.getY() - 3, 155, 18,
                juce::Justification::centredRight);
    g.drawText (juce::String ((int) Layout::highestDb), bar.getRight() + 4, bar.getY() - 3, 40, 18, juce::Justification::centredLeft);
}
} // namespace

juce::Image draw (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, double sampleRate)
{
    juce::Image image (juce::Image::RGB, Layout::width, Layout::height, true);
    const auto seconds = input.getNumSamples() / sampleRate;
    {
        // The enclosing block ends this context before drawPanel() sets pixels in the image
        // directly.
        juce::Graphics g (image);
        g.fillAll (background);
        drawAxes (g, 0, seconds, "Input: the demo loop");
        drawAxes (g, 1, seconds, "Output: through QO-Vorbel4 in the demo state");
        drawLegend (g);
    }
    drawPanel (image, Layout::plot (0), input, sampleRate);
    drawPanel (image, Layout::plot (1), output, sampleRate);
    return image;
}
} // namespace spectrogram
