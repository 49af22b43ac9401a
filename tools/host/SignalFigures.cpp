/*
 * Measures a signal in one pass over back-to-back windows of its mono mix, then formats the result
 * as text. Each window adds its power to the overall level and, if loud enough, goes through an
 * FFT for its centroid. A centroid of 0 marks a quiet window, and describe() relies on that mark
 * to leave it out of the group means.
 */
#include "SignalFigures.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace
{
// The floor of 1.0e-5 keeps log10 away from zero, so silence reads as -100 dB.
double toDb (double rms) { return 20.0 * std::log10 (juce::jmax (rms, 1.0e-5)); }

/** The mix of both channels, so that a centroid describes what a listener hears in the middle. */
std::vector<float> monoMix (const juce::AudioBuffer<float>& signal)
{
    std::vector<float> mono ((size_t) signal.getNumSamples(), 0.0f);
    // Dividing by the channel count keeps a signal that is equal in both channels at its own
    // level; jmax avoids a division by zero without channels.
    const auto gain = 1.0f / (float) juce::jmax (1, signal.getNumChannels());
    for (int ch = 0; ch < signal.getNumChannels(); ++ch)
        juce::FloatVectorOperations::addWithMultiply (mono.data(), signal.getReadPointer (ch), gain, (int) mono.size());
    return mono;
}
} // namespace

SignalFigures SignalFigures::measure (const juce::AudioBuffer<float>& signal, double sampleRate)
{
    SignalFigures figures;
    const auto mono = monoMix (signal);
    const auto window = (int) (windowSeconds * sampleRate);
    // The next power of two that holds the window: 12000 samples at 48 kHz need order 14, an FFT
    // of 16384, the rest being zeros.
    const auto order = (int) std::ceil (std::log2 ((double) window));
    juce::dsp::FFT fft (order);
    juce::dsp::WindowingFunction<float> hann ((size_t) window, juce::dsp::WindowingFunction<float>::hann, false);
    // The frequency-only transform works in place and needs room for twice its size.
    std::vector<float> bins ((size_t) fft.getSize() * 2);

    double totalPower = 0.0;
    for (size_t start = 0; start + (size_t) window <= mono.size(); start += (size_t) window)
    {
        double power = 0.0;
        for (int i = 0; i < window; ++i)
            power += (double) mono[start + (size_t) i] * mono[start + (size_t) i];
        totalPower += power;
        // Silence leaves here, before the division by sum below could become 0 / 0.
        if (toDb (std::sqrt (power / window)) < quietDb)
        {
            figures.centroidHz.push_back (0.0);
            continue;
        }

        // The last transform's results must go, above all beyond the window, where the padding has
        // to be zero.
        std::fill (bins.begin(), bins.end(), 0.0f);
        std::copy_n (mono.begin() + (std::ptrdiff_t) start, window, bins.begin());
        hann.multiplyWithWindowingTable (bins.data(), (size_t) window);
        fft.performFrequencyOnlyForwardTransform (bins.data(), true);

        double weighted = 0.0, sum = 0.0;
        // Starts at 1 to leave out DC. At 48 kHz bin k stands for k * 48000 / 16384, about 2.93 Hz
        // each. The window's scale cancels in weighted / sum.
        for (int k = 1; k <= fft.getSize() / 2; ++k)
        {
            weighted += k * sampleRate / fft.getSize() * bins[(size_t) k];
            sum += bins[(size_t) k];
        }
        const auto centroid = weighted / sum;
        figures.centroidHz.push_back (centroid);
        // Here 0 means no centroid yet; a plain minimum would stay at 0 for good.
        figures.lowestHz = figures.lowestHz == 0.0 ? centroid : juce::jmin (figures.lowestHz, centroid);
        figures.highestHz = juce::jmax (figures.highestHz, centroid);
    }

    figures.levelDb = toDb (std::sqrt (totalPower / juce::jmax<size_t> (1, mono.size())));
    return figures;
}

juce::String SignalFigures::describe (const juce::String& name, double groupSeconds, const juce::String& groupName) const
{
    juce::String groups;
    // Groups of 2 s hold 8 windows of 0.25 s; at least 1, or the loop below would never advance.
    const auto perGroup = juce::jmax (1, (int) std::lround (groupSeconds / windowSeconds));
    for (size_t first = 0; first < centroidHz.size(); first += (size_t) perGroup)
    {
        double sum = 0.0;
        int count = 0;
        for (auto i = first; i < juce::jmin (centroidHz.size(), first + (size_t) perGroup); ++i)
            if (centroidHz[i] > 0.0)
                sum += centroidHz[i], ++count;
        // A group with only quiet windows prints no figure.
        if (count > 0)
            groups << " " << juce::roundToInt (sum / count);
    }

    return name.paddedRight (' ', 7) + juce::String (levelDb, 1) + " dBFS; spectral centroid from "
         + juce::String (juce::roundToInt (lowestHz)) + " to " + juce::String (juce::roundToInt (highestHz))
         + " Hz over " + juce::String (juce::roundToInt (windowSeconds * 1000.0)) + " ms windows (highest / lowest "
         + juce::String (lowestHz > 0.0 ? highestHz / lowestHz : 0.0, 2) + "), per " + groupName + " (Hz):" + groups;
}
