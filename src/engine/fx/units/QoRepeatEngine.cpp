/*
 * Captures a stretch of input into one of two players and loops it under a window. With the power
 * on, process first has readControls update the trigger, speeds and mix, which may start a
 * capture; runAudio then records, completes captures, sums the playing loops and mixes them with
 * the input, and releaseUnlessHeld comes last to let the players go once the trigger is gone. The
 * flags engaged and playing are separate: a player is engaged while it is triggered, but goes on
 * playing after release until the fade to the live input is over.
 */
#include "engine/fx/units/QoRepeatEngine.h"

#include "dsp/QoFastMath.h"
#include "dsp/filters/QoFilterLimits.h"
#include "engine/fx/CalcUtils.h"
#include "engine/fx/units/QoTimeFxLimits.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/fx/FxDataHandler.h"

#include <algorithm>
#include <cmath>

namespace repeatengine
{
constexpr int minLengthSamples = 1024;
constexpr float minLengthSeconds = 0.005f;
constexpr float minPassSeconds = 0.003f;
constexpr float minPhasorRate = 1000.0f;
constexpr double switchRampSeconds = 0.01;
constexpr double playerGainSeconds = 0.05;
constexpr double incrementRampSeconds = 0.01;
constexpr double filterControlSeconds = 0.0004;
constexpr float mixExponent = 2.1f;
/** The synced note lengths (1/128 .. 1/1 note) in seconds at 1 bpm. */
constexpr float syncedLengths[] { 1.875f, 3.75f, 7.5f, 15.0f, 30.0f, 60.0f, 120.0f, 240.0f };

// The same floored rate must serve the increment's ramp in prepare and the increment's size in
// readControls.
float phasorRateFor (float sampleRate) noexcept { return std::max (sampleRate, minPhasorRate); }

/** Loop speed factor of the speed control: 0.25× at 0, 1× at the middle, 4× at 1. */
float speedFactor (float s) noexcept
{
    if (s == 0.5f)
        return 1.0f;
    // Two straight lines that meet at 1 in the middle: 0.25 gives 0.25 + 0.375 = 0.625, and 0.75
    // gives 1 + 1.5 = 2.5.
    return s < 0.5f ? 0.25f + 1.5f * s : 1.0f + 6.0f * (s - 0.5f);
}
} // namespace repeatengine

QoRepeatEngine::QoRepeatEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse)
    : QoRepeatEngine (id, fxDataToUse, modDataToUse, seqDataToUse, fxDataToUse.rpt, Capture::forward)
{
}

QoRepeatEngine::QoRepeatEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse,
                                GateCtrlSeqData& seqDataToUse, ReverseData& recordToUse, Capture direction)
    : QoFxEngineBase (id, fxDataToUse, modDataToUse, seqDataToUse), record (recordToUse), captureDirection (direction)
{
    panner.setRule (juce::dsp::PannerRule::balanced);
    repeatSwitch.setMixingRule ((int) juce::dsp::DryWetMixingRule::balanced);
    unitMix.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    lowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);

    // A linear ramp from exactly 0 at the first entry to exactly 1 at the last, index 127.
    for (size_t i = 0; i < fadeIn.size(); ++i)
        fadeIn[i] = (float) i / (float) (fadeInLength - 1);

    lengthCurve.initialise ([] (float x) { return 0.005f + 0.995f * qo::qodsp::padeExp20Curve (x); }, 0.0f, 1.0f, 128);
    // A raised cosine that is 0 at both ends of a pass, which hides the seam where the loop wraps.
    // The small exponent keeps it near 1 for most of the pass: a tenth of the way in, 0.095
    // becomes about 0.70.
    window.initialise ([] (float x)
                       { return std::pow (0.5f * (1.0f - std::cos (juce::MathConstants<float>::twoPi * x)), 0.15f); },
                       0.0f, 1.0f, 256);
}

void QoRepeatEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    using namespace repeatengine;
    using qoTimeFx::capacityGuard, qoTimeFx::capacitySeconds;
    QoFxEngineBase::prepare (newSpec);
    prepareSliders();
    sampleRate = (float) newSpec.sampleRate;

    repeatSwitch.prepare (newSpec);
    repeatSwitch.setRampSeconds ((float) switchRampSeconds);
    unitMix.prepare (newSpec);

    const auto maxBlock = (int) newSpec.maximumBlockSize;
    // The lower bound of 1024 samples lets the shortest permitted capture fit even at a very low
    // sample rate.
    const auto capacity = std::max ((int) (sampleRate * capacitySeconds), minLengthSamples) + capacityGuard;
    for (auto& player : players)
    {
        player.phases.setSize (1, maxBlock);
        player.capture.setSize (captureChannels, capacity);
        player.capture.clear();
        player.phasor.increment.reset (phasorRateFor (sampleRate), incrementRampSeconds);
        player.gain.reset (newSpec.sampleRate, playerGainSeconds);
    }

    highPass.prepare (newSpec);
    lowPass.prepare (newSpec);
    gainBuffer.setSize (1, maxBlock);
    volume.prepare (newSpec);
    volume.setRampDurationSeconds (paramRampTime);
    panner.prepare (newSpec);

    // setLoopFilters takes one step per block, so these are counts of blocks: 48000 Hz gives
    // floor(19.2) = 19.
    const auto controlSteps = (int) std::floor (filterControlSeconds * newSpec.sampleRate);
    lowPassControl.reset (controlSteps);
    highPassControl.reset (controlSteps);
    lowPassControl.setCurrentAndTargetValue (record.lpCutoff);
    highPassControl.setCurrentAndTargetValue (record.hpCutoff);

    // The tempo and its bound are stored before reset, which recomputes the bound only when the
    // tempo differs from the stored one.
    tempo = seqData.bpm.load (std::memory_order_relaxed);
    maxLength = qoTimeFx::maxSecondsAt (tempo);
    reset();
    prepared = true;
}

void QoRepeatEngine::reset()
{
    QoFxEngineBase::reset();
    repeatSwitch.setWetMixProportion (0.0f);
    repeatSwitch.reset();
    unitMix.reset();
    // Centre is set first because the panner's reset snaps its ramps to the latest target.
    panner.setPan (0.0f);
    panner.reset();
    volume.reset();

    for (auto& player : players)
    {
        restartPhasor (player);
        player.phases.clear();
        player.remaining = player.writePos = 0;
        player.engaged = player.playing = false;
        player.gain.setCurrentAndTargetValue (1.0f);
    }

    highPass.reset();
    lowPass.reset();
    gainBuffer.clear();
    lowPassControl.setCurrentAndTargetValue (lowPassControl.getTargetValue());
    highPassControl.setCurrentAndTargetValue (highPassControl.getTargetValue());
    switchPending = false;
    currentPlayer = 0;

    // A new tempo moves only the bound; the buffers already hold the longest repeat.
    if (const auto bpm = seqData.bpm.load (std::memory_order_relaxed); bpm != tempo)
    {
        tempo = bpm;
        maxLength = qoTimeFx::maxSecondsAt (tempo);
    }
}

float QoRepeatEngine::calcRecLeng (int n) const noexcept
{
    const auto modulation = getModAmount (record.time, n, 1);
    float seconds = 0.0f;

    if (record.syncOn)
    {
        // The floor of 10 bpm also keeps a zero tempo from dividing by zero.
        const auto invBpm = 1.0f / std::max (seqData.bpm.load (std::memory_order_relaxed), 10.0f);
        const auto index = juce::jlimit (0, 7, (int) record.syncDivision.value);
        // At 120 bpm, index 5 with a clock factor of 1 gives 60 / 120 = 0.5 s, a quarter note;
        // modulation of 0.5 adds 0.5 · 30 / 120 = 0.125 s.
        seconds = repeatengine::syncedLengths[index] * CalcUtils::clockFactor (record.clockType) * invBpm
                  + modulation * 30.0f * invBpm;
    }
    else
    {
        // The control is held inside the table's 0..1 range first; modulation is added after the
        // curve, half a second per unit, so it acts linearly.
        seconds = lengthCurve.processSample (juce::jlimit (0.00001f, 0.999999f, record.time.value)) + 0.5f * modulation;
    }

    // Modulation can push the sum below zero or past what the tempo allows, so the limit comes
    // last, for both modes.
    return juce::jlimit (repeatengine::minLengthSeconds, maxLength, seconds);
}

bool QoRepeatEngine::isSequenced() const noexcept
{
    const auto track = record.ctrlSeqTrack;
    // Tracks count from 1, and a number outside the range means manual mode.
    return seqData.power.load (std::memory_order_relaxed) && track >= 1 && track <= ctrlseq::numTracks;
}

ctrlseq::TrackGate QoRepeatEngine::trackGate() const noexcept
{
    // Call this only when isSequenced is true: track 0 would index before the start of the array.
    return seqData.trackGates[(size_t) (record.ctrlSeqTrack - 1)].load (std::memory_order_relaxed);
}

void QoRepeatEngine::restartPhasor (Player& player) noexcept
{
    auto& phasor = player.phasor;
    phasor.phase = 0.0f;
    // Jumps to the target rate so that a pass does not begin with the tail of an earlier speed
    // glide.
    phasor.increment.setCurrentAndTargetValue (phasor.increment.getTargetValue());
    phasor.lanePhase = QoFloat4::broadcast (0.0f);
    phasor.laneStep = QoFloat4::broadcast (0.0f);
}

void QoRepeatEngine::clearCapture (Player& player) noexcept
{
    // A pass reads indices 0 .. length only.
    const auto used = std::min (player.length + 2, player.capture.getNumSamples());
    for (int c = 0; c < captureChannels; ++c)
        juce::FloatVectorOperations::clear (player.capture.getWritePointer (c), used);
}

void QoRepeatEngine::beginCapture (Player& player, int n) noexcept
{
    const auto seconds = calcRecLeng (n);
    const auto capacity = player.capture.getNumSamples();

    // At 48000 Hz, 0.5 s gives 24000 samples, while 0.005 s gives 240 and is raised to 1024.
    // Stopping at capacity − 2 keeps index length, which play reads, inside the buffer. The clear
    // that follows matters because a forward capture never writes that index and a backward one
    // never writes index 0.
    player.length = std::min (std::max ((int) (seconds * sampleRate), repeatengine::minLengthSamples), capacity - 2);
    clearCapture (player);

    player.engaged = true;
    player.playing = false;
    player.remaining = player.length;
    player.writePos = 0;
    // The speed at which the loop replays its stretch: a 0.5 s repeat makes 2 passes per second.
    player.passRate = 1.0f / std::max (seconds, repeatengine::minPassSeconds);
    restartPhasor (player);
}

void QoRepeatEngine::trigger (int n, const ctrlseq::TrackGate& gate, bool sequenced) noexcept
{
    auto& current = players[(size_t) currentPlayer];
    auto& other = players[(size_t) (1 - currentPlayer)];
    // The offset only decides whether to capture afresh; the capture itself starts at the first
    // sample of the block.
    const auto offset = std::min (gate.openingOffset(), n - 2);

    if (sequenced && offset >= 0 && current.engaged)
    {
        // A new gate while a loop runs: the other player captures afresh; the loop keeps
        // sounding until that capture is complete.
        switchPending = true;
        beginCapture (other, n);
        current.writePos = 0;
        return;
    }

    // The engaged flag keeps a held trigger from restarting the capture in every block;
    // releaseUnlessHeld clears it.
    if (! current.engaged && (sequenced ? gate.gateOn : triggerLatch))
    {
        clearCapture (other);
        beginCapture (current, n);
        // No loop is sounding in the current player's place yet, so the gains jump; the repeat
        // switch provides the fade. The other player must sit at 0 here so that a later crossfade
        // can raise it from silence.
        other.gain.setCurrentAndTargetValue (0.0f);
        current.gain.setCurrentAndTargetValue (1.0f);
    }
}

void QoRepeatEngine::setLoopFilters (float lowPassValue, float highPassValue) noexcept
{
    const auto ceiling = QoFilterLimits::nyquistGuard (sampleRate);

    // 50 Hz .. 20 kHz and 20 Hz .. 5 kHz, exponential in the control.
    lowPassControl.setTargetValue (lowPassValue);
    // The constants are ln(20000 / 50) and ln 50, so a control of 0.5 gives 1000 Hz; the ceiling
    // keeps the cutoff valid at low sample rates.
    lowPass.setCutoffFrequency (std::min (std::exp (5.991464f * lowPassControl.getNextValue() + 3.912023f), ceiling));
    highPassControl.setTargetValue (highPassValue);
    // Here they are ln(5000 / 20) and ln 20, so 0.5 gives about 316 Hz.
    highPass.setCutoffFrequency (std::min (std::exp (5.5214605f * highPassControl.getNextValue() + 2.9957323f), ceiling));
}

void QoRepeatEngine::readControls (int n, const ctrlseq::TrackGate& gate, bool sequenced) noexcept
{
    using namespace repeatengine;
    const auto modulated = [this, n] (const MyParam<float>& param, int curve) { return param.value + getModAmount (param, n, curve); };

    // Kept as a member because releaseUnlessHeld reads it at the end of the block; with the power
    // off it holds its last value, so a held repeat goes on while the output fades.
    triggerLatch = qoTimeFx::clampControl (modulated (record.trigger, 0)) >= 0.5f;
    // Has to precede the increments below, since a capture begun here changes the passRate they
    // are computed from.
    trigger (n, gate, sequenced);

    const auto factor = speedFactor (juce::jlimit (0.0f, 1.0f, modulated (record.playSpeed, 1)));
    const auto phasorRate = phasorRateFor (sampleRate);
    // The increment is the share of a pass covered per sample: 2 passes per second at 48000 Hz and
    // speed 1 take 24000 samples per pass, which is the length of a 0.5 s capture, so it sounds at
    // its original speed.
    for (auto& player : players)
        player.phasor.increment.setTargetValue (std::abs (factor * player.passRate) / phasorRate);

    setLoopFilters (record.lpCutoff, record.hpCutoff);
    // A control of 0.5 is unity gain and 1 doubles the level.
    volume.setGainLinear (2.0f * juce::jlimit (0.0f, 1.0f, modulated (record.volume, 0)));

    // The exponent gives finer control at the dry end: 0.5 becomes about 0.23.
    const auto mix = std::pow (juce::jlimit (0.0f, 1.0f, modulated (record.mix, 0)), mixExponent);
    unitMix.setWetMixProportion (juce::jlimit (qoTimeFx::controlLow, 1.0f, mix));
    panner.setPan (juce::jlimit (-1.0f, 1.0f, 2.0f * std::max (modulated (record.pan, 0), 0.00001f) - 1.0f));
}

void QoRepeatEngine::capture (Player& player, const juce::dsp::AudioBlock<float>& input, int chunk) noexcept
{
    const auto channels = std::min ((int) input.getNumChannels(), captureChannels);
    for (int c = 0; c < channels; ++c)
    {
        const auto* source = input.getChannelPointer ((size_t) c);
        auto* destination = player.capture.getWritePointer (c);
        if (captureDirection == Capture::forward)
        {
            // The chunk is never longer than remaining, so the write ends at index length − 1 at
            // the latest.
            juce::FloatVectorOperations::copy (destination + player.writePos, source, chunk);
        }
        else
        {
            // Sample j after the trigger lands at index length − j: the stretch reversed at
            // indices 1 .. length, index 0 left silent.
            for (int i = 0; i < chunk; ++i)
                destination[player.remaining - i] = source[i];
        }
    }

    // Moves on only after both channels are stored, as the loop above takes its position from
    // these counters. Backwards with length 1024 and blocks of 512, the first chunk fills indices
    // 1024 down to 513 and the second 512 down to 1.
    player.remaining -= chunk;
    player.writePos += chunk;
}

void QoRepeatEngine::completeCapture (int index, int chunk, int n, int channels) noexcept
{
    auto& player = players[(size_t) index];
    // The loop takes over at the sample after the last captured one: with 100 samples left in a
    // block of 512, it plays from sample 100 on.
    player.startOffset = chunk;

    // Every pass starts from silence.
    for (int c = 0; c < std::min (channels, captureChannels); ++c)
        juce::FloatVectorOperations::multiply (player.capture.getWritePointer (c), fadeIn.data(), fadeInLength);

    // The phasor stands still during the capture, so its increment may still be that of the
    // previous repeat; the restart snaps it to the new target.
    restartPhasor (player);
    juce::dsp::AudioBlock<float> phases (player.phases);
    auto rest = phases.getSubBlock ((size_t) chunk);
    player.phasor.process (rest, n - chunk);

    player.playing = true;
    repeatSwitch.setWetMixProportion (1.0f);

    if (switchPending)
    {
        // The swap comes first, so the indices below already name the new loop, which fades up,
        // and the old one, which fades down.
        currentPlayer = 1 - currentPlayer;
        switchPending = false;
        players[(size_t) currentPlayer].gain.setTargetValue (1.0f);
        players[(size_t) (1 - currentPlayer)].gain.setTargetValue (0.0f);
    }
}

void QoRepeatEngine::play (Player& player, juce::dsp::AudioBlock<float> block) noexcept
{
    const auto n = (int) block.getNumSamples();
    const auto from = player.startOffset;
    const auto* phase = player.phases.getReadPointer (0);
    auto* gain = gainBuffer.getWritePointer (0);
    const auto length = player.length;

    // Crossfade gain and window are combined once per sample and shared by the channels, so the
    // gain ramp advances once only.
    for (int i = from; i < n; ++i)
        gain[i] = player.gain.getNextValue() * window.processSample (phase[i]);

    // The read position is every channel's: found once per sample.
    const auto channels = std::min ((int) block.getNumChannels(), captureChannels);
    std::array<const float*, captureChannels> sources {};
    std::array<float*, captureChannels> outs {};
    for (int c = 0; c < channels; ++c)
    {
        sources[(size_t) c] = player.capture.getReadPointer (c);
        outs[(size_t) c] = block.getChannelPointer ((size_t) c);
    }

    for (int i = from; i < n; ++i)
    {
        const auto position = phase[i] * (float) length;
        const auto k = std::min ((int) position, length);
        // The neighbour after index length is index 0, which closes the loop: a phase of exactly 1
        // gives k = length and a fraction of 0.
        const auto next = k + 1 > length ? 0 : k + 1;
        const auto t = position - (float) k;
        for (size_t c = 0; c < (size_t) channels; ++c)
        {
            const auto* source = sources[c];
            // Adds to the block, which runAudio has cleared, so both loops sum during a crossfade.
            outs[c][i] += gain[i] * (source[k] + t * (source[next] - source[k]));
        }
    }
}

void QoRepeatEngine::runAudio (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto n = (int) block.getNumSamples();
    const auto channels = (int) block.getNumChannels();
    // Both mixers need the live input before the block is overwritten.
    repeatSwitch.pushDrySamples (block);
    unitMix.pushDrySamples (block);

    for (auto& player : players)
    {
        juce::dsp::AudioBlock<float> phases (player.phases);
        // Players already looping get their phases for the whole block here; one that finishes its
        // capture below has its phases filled by completeCapture.
        if (player.playing)
            player.phasor.process (phases, n);
        else
            phases.clear();
    }

    for (int index = 0; index < 2; ++index)
    {
        auto& player = players[(size_t) index];
        player.startOffset = 0;
        auto chunk = 0;
        if (player.engaged && player.remaining >= 1)
        {
            chunk = std::min (player.remaining, n);
            // Reads the live input, so it has to come before the block is cleared for the loops.
            capture (player, block, chunk);
        }
        if (player.engaged && ! player.playing && player.remaining < 1)
            completeCapture (index, chunk, n, channels);
    }

    block.clear();
    for (auto& player : players)
        if (player.playing)
            play (player, block);

    const juce::dsp::ProcessContextReplacing<float> context (block);
    highPass.processThen (lowPass, context);

    for (int index = 0; index < 2; ++index)
    {
        auto& player = players[(size_t) index];
        // Frees the old player once its fade-out has ended, ready for the next gate. One that is
        // still capturing is not playing and is left alone.
        if (player.playing && index != currentPlayer && ! player.gain.isSmoothing() && player.gain.getCurrentValue() == 0.0f)
            player.engaged = player.playing = false;
    }

    // The panner works on stereo only, so other layouts skip it.
    if (channels == 2)
        panner.process (context);
    volume.process (context);
    // The order nests the mixes: the repeat switch chooses between input and loop, then the unit
    // mix blends that result with the input.
    repeatSwitch.mixWetSamples (block);
    unitMix.mixWetSamples (block);
}

void QoRepeatEngine::releaseUnlessHeld (const ctrlseq::TrackGate& gate, bool sequenced) noexcept
{
    if (sequenced ? gate.gateOn : triggerLatch)
        return;

    repeatSwitch.setWetMixProportion (0.0f);
    // Dropping engaged abandons an unfinished capture and lets the next trigger start one, while
    // playing stays set so that the loop still sounds under the fade.
    for (auto& player : players)
        player.engaged = false;

    if (! repeatSwitch.isRamping())
    {
        for (auto& player : players)
            player.playing = false;
        panner.setPan (0.0f);
    }
}

void QoRepeatEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    if (block.getNumSamples() < 1)
        return;

    const auto sequenced = isSequenced();
    const auto gate = sequenced ? trackGate() : ctrlseq::TrackGate { false, -1 };

    if (record.power)
    {
        // The first block after switching on starts from a full reset, so nothing is left of the
        // repeat that ran on while off.
        if (wasOff)
        {
            reset();
            wasOff = false;
        }
        readControls ((int) block.getNumSamples(), gate, sequenced);
    }
    else
    {
        // A running repeat goes on inside while the output fades to the input.
        wasOff = true;
        unitMix.setWetMixProportion (0.0f);
    }

    runAudio (block);
    // Runs after the audio, so a release begins its fade in the next block.
    releaseUnlessHeld (gate, sequenced);
}
