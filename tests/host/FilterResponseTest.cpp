// The built plug-in filters audio in a real host: stepped sines through the VST3 or LV2 bundle,
// loaded by the test host's own loading road, against the analytic response of the SVF design.
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "support/SineFit.h"
#include "support/SvfEngineFigures.h"

#include <gtest/gtest.h>

namespace
{
using filtertest::Complex;
using filtertest::toDb;

juce::File bundle;

constexpr double rate = 48000.0;
constexpr int blockSize = 256;
// Quiet enough for the drive stage and the core's tanh to stay in their linear range.
constexpr double amplitude = 1.0e-3;
// The default cutoff glide ("SVF Smooth" 0.3) settles well within this.
constexpr double settleSeconds = 1.0;
constexpr double measureSeconds = 0.5;

class HostedFilter
{
public:
    HostedFilter()
    {
        juce::String error;
        plugin = loader.load (bundle, rate, blockSize, error);
        if (plugin == nullptr)
            throw std::runtime_error (error.toStdString());
        renderer = std::make_unique<OfflineRenderer> (*plugin, rate, blockSize);
        renderer->prepare (500);
    }

    /** Moves a parameter, found by its name, as host automation does. */
    void setParameter (const juce::String& name, float normalisedValue)
    {
        auto* parameter = PluginLoader::findParameterNamed (*plugin, name);
        ASSERT_NE (parameter, nullptr) << "no parameter named " << name;
        parameter->setValueNotifyingHost (normalisedValue);
    }

    /** The complex gain of the left and right outputs for a sine on both inputs. */
    std::array<Complex, 2> measure (double frequency)
    {
        const auto settle = (int) (settleSeconds * rate);
        const auto total = settle + (int) (measureSeconds * rate);
        const auto omega = 2.0 * filtertest::pi * frequency / rate;

        juce::AudioBuffer<float> input (2, total);
        for (int i = 0; i < total; ++i)
            for (int ch = 0; ch < 2; ++ch)
                input.setSample (ch, i, (float) (amplitude * std::sin (omega * i)));

        const auto output = renderer->render (input);

        std::array<filtertest::SineFit, 2> fits;
        for (int i = settle; i < total; ++i)
        {
            const auto s = std::sin (omega * i), c = std::cos (omega * i);
            for (int ch = 0; ch < 2; ++ch)
                fits[(size_t) ch].add (s, c, (double) output.getSample (ch, i));
        }
        return { fits[0].gain (amplitude), fits[1].gain (amplitude) };
    }

private:
    PluginLoader loader;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<OfflineRenderer> renderer;
};

struct Setting
{
    const char* what;
    float cutoffPosition, resoPosition, morph;
    double mappedCutoff;
};

/** The hosted filter's magnitude at each frequency, against the design's, within toleranceDb. */
void expectResponse (HostedFilter& filter, const Setting& setting, std::initializer_list<double> frequencies,
                     double toleranceDb)
{
    const auto q = filtersectiontest::qForResonance (filtersectiontest::resonanceAt (setting.resoPosition));
    for (const auto f : frequencies)
    {
        const auto expected = std::abs (filtersectiontest::svfEngineResponse (setting.morph, setting.mappedCutoff, q, f, rate));
        const auto measured = filter.measure (f);
        for (const auto& gain : measured)
            EXPECT_NEAR (toDb (std::abs (gain)), toDb (expected), toleranceDb) << setting.what << " at " << f << " Hz";
    }
}

TEST (HostedPlugin, DefaultStateRunsTheOpenSvfLowPass)
{
    // Cutoff position 1 maps to 22 kHz and is realised an octave higher in the oversampled core,
    // so the default state passes the audio band with the drive stage's small-signal gain.
    HostedFilter filter;
    expectResponse (filter, { "default state", 1.0f, 0.0f, 0.0f, 22000.0 }, { 100.0, 1000.0, 5000.0, 10000.0, 15000.0 },
                    0.01);
}

TEST (HostedPlugin, AutomatedSvfSettingsFilterAsDesigned)
{
    HostedFilter filter;
    const auto position = [] (double mappedCutoff) { return filtersectiontest::cutoffPositionFor (mappedCutoff, rate); };
    const Setting settings[] = {
        { "low-pass, realised 2 kHz", position (1000.0), 0.0f, 0.0f, 1000.0 },
        { "resonant band-pass, realised 1 kHz", position (500.0), 64.0f / 127.0f, 0.5f, 500.0 },
        { "resonant high-pass, realised 4 kHz", position (2000.0), 100.0f / 127.0f, 1.0f, 2000.0 },
    };

    for (const auto& setting : settings)
    {
        filter.setParameter ("SVF Cutoff", setting.cutoffPosition);
        filter.setParameter ("SVF Reso", setting.resoPosition);
        filter.setParameter ("SVF Morph", setting.morph);
        expectResponse (filter, setting, { 250.0, 1000.0, 2000.0, 4000.0, 8000.0 }, 0.01);
    }
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    if (argc != 2)
    {
        std::cerr << "usage: qo_host_filter_response <bundle> [gtest options]\n";
        return 2;
    }
    bundle = juce::File (juce::String::fromUTF8 (argv[1]));
    return RUN_ALL_TESTS();
}
