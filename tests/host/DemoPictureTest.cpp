// The demo's spectrogram as a reader sees it, read back from the PNG the demo wrote: its axes
// carry their labels, and the output panel shows the filter sweep. The state's low-pass sweeps up
// and down every two bars at 120 bpm, shut at the start of bars 1 and 3 and open at the start of
// bars 2 and 4; around those moments the output is darker than the input above the cutoff and
// about as bright below it.
#include "AudioFiles.h"
#include "Spectrogram.h"

#include <gtest/gtest.h>

namespace
{
juce::File folder;

using spectrogram::Layout;

struct Picture
{
    juce::Image image;
    double seconds = 0.0;
};

Picture load()
{
    Picture picture;
    picture.image = juce::ImageFileFormat::loadFrom (folder.getChildFile ("demo-spectrogram.png"));
    juce::AudioBuffer<float> input;
    double rate = 0.0;
    if (audiofiles::read (folder.getChildFile ("demo-input.wav"), input, rate) && rate > 0.0)
        picture.seconds = input.getNumSamples() / rate;
    return picture;
}

/** Pixels of area brighter than the axes' ink is at least. */
int inkPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getPerceivedBrightness() > 0.6f ? 1 : 0;
    return count;
}

/** The mean perceived brightness of a panel around a moment and a frequency: 9 columns (about
    a fifth of a second) by 5 rows. */
float brightness (const Picture& picture, int panel, double time, double hz)
{
    const auto centre = Layout::pixelAt (panel, picture.seconds, time, hz);
    float sum = 0.0f;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            sum += picture.image.getPixelAt (centre.x + dx, centre.y + dy).getPerceivedBrightness();
    return sum / 45.0f;
}

TEST (DemoSpectrogram, BothPanelsHaveTitlesAndLabelledAxes)
{
    const auto picture = load();
    ASSERT_TRUE (picture.image.isValid());
    EXPECT_EQ (picture.image.getWidth(), Layout::width);
    EXPECT_EQ (picture.image.getHeight(), Layout::height);

    for (int panel = 0; panel < 2; ++panel)
    {
        SCOPED_TRACE (panel);
        const auto plot = Layout::plot (panel);
        EXPECT_GT (inkPixels (picture.image, { plot.getX(), 10, plot.getWidth(), 34 }), 100) << "title";
        EXPECT_GT (inkPixels (picture.image, { plot.getX() - 46, plot.getY() - 8, 40, plot.getHeight() + 16 }), 100)
            << "frequency ticks";
        EXPECT_GT (inkPixels (picture.image, { plot.getX() - 80, plot.getCentreY() - 60, 20, 120 }), 50) << "frequency title";
        EXPECT_GT (inkPixels (picture.image, { plot.getX() - 20, plot.getBottom() + 6, plot.getWidth() + 40, 18 }), 50)
            << "time ticks";
        EXPECT_GT (inkPixels (picture.image, { plot.getX(), plot.getBottom() + 24, plot.getWidth(), 18 }), 30) << "time title";
    }
}

TEST (DemoSpectrogram, OutputDarkensAboveTheSweepsCutoffOnly)
{
    const auto picture = load();
    ASSERT_TRUE (picture.image.isValid());
    ASSERT_GT (picture.seconds, 8.0);

    // Moments a beat or less after a bar line, with a frequency well below and one well above
    // the cutoff there.
    struct Moment
    {
        const char* name;
        double seconds, belowHz, aboveHz;
    };
    const Moment moments[] = {
        { "shut, bar 1 (after the start-up gate)", 0.5, 100.0, 3000.0 },
        { "open, bar 2", 2.5, 1000.0, 15000.0 },
        { "shut, bar 3", 4.25, 100.0, 3000.0 },
        { "open, bar 4", 6.5, 1000.0, 15000.0 },
    };

    for (const auto& m : moments)
    {
        SCOPED_TRACE (m.name);
        const auto darkening = [&] (double hz) { return brightness (picture, 0, m.seconds, hz) - brightness (picture, 1, m.seconds, hz); };
        const auto above = darkening (m.aboveHz), below = darkening (m.belowHz);
        EXPECT_GT (above - below, 0.2f) << "darkened by " << above << " above the cutoff, by " << below << " below it";
    }
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    if (argc != 2)
    {
        std::cerr << "usage: qo_host_demo_picture <folder the demo wrote> [gtest options]\n";
        return 2;
    }
    folder = juce::File (juce::String::fromUTF8 (argv[1]));
    return RUN_ALL_TESTS();
}
