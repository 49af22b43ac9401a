#include "dsp/QoRingMod.h"

#include "dsp/QoVectorOps.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float carrierRampSeconds = 0.0003f;
constexpr float carrierOffsetRampSeconds = 0.0005f;
constexpr float resetCarrier = 0.3f;
constexpr float resetOffsetHz = 0.5f;
constexpr float ringOutputGain = 0.4f;
constexpr float minCarrierHz = 1.0f;

/** 1 Hz at 0 up to 10001 Hz at 1, exponential (7500^x). */
float carrierCurve (float x) { return 1.0f + 10000.0f * (std::exp (8.922658f * x) - 1.0f) / 7499.0f; }

/** ±500 Hz at the ends, exponential (150^|2x − 1|), a dead zone around the middle. */
float offsetCurveHz (float x)
{
    if (x > 0.495f && x < 0.505f)
        return 0.0f;
    const auto g = (std::exp (5.0106354f * std::abs (2.0f * x - 1.0f)) - 1.0f) / 149.0f;
    return x > 0.5f ? 500.0f * g : -500.0f * g;
}
} // namespace

QoRingMod::QoRingMod()
{
    freqCurve.initialise (carrierCurve, 0.0f, 1.0f, 256);
    offsetCurve.initialise (offsetCurveHz, 0.0f, 1.0f, 128);
    // Set before any reset snaps the mixer's gains, so they never ramp from another blend.
    sidebandMixer.setWetMixProportion (0.5f);
}

void QoRingMod::reset()
{
    QoQuadratureModulator::reset();
    carrierFreq.reset ((int) std::floor (sampleRate * carrierRampSeconds));
    carrierFreq.setCurrentAndTargetValue (resetCarrier);
    lrOffsetHz.reset ((int) std::floor (sampleRate * carrierOffsetRampSeconds));
    lrOffsetHz.setCurrentAndTargetValue (resetOffsetHz);
}

void QoRingMod::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto block = processedChannels (context);
    const auto n = (int) block.getNumSamples();
    const auto carrier = freqCurve.processSample (carrierFreq.getNextValue());
    const auto offset = lrOffsetHz.getNextValue();

    runCarrier (phasorLeft, carrier, 0, n);
    if (offset == 0.0f)
    {
        // The right phase keeps running so that an offset starts from where it would be.
        runCarrier (phasorRight, carrier, 2, n);
        shareLeftCarrier();
    }
    else
    {
        runCarrier (phasorRight, std::max (carrier + offset, minCarrierHz), 2, n);
    }

    modulate (block);
    lowerSideband (block);
    sidebandMixer.pushDrySamples (block);
    // Both sidebands enter at √0.5; the upper one twice over, so it sounds 6 dB above the lower.
    upperSideband (block);
    block.multiplyBy (2.0f);
    sidebandMixer.mixWetSamples (block);
    block.multiplyBy (ringOutputGain);
}
