/*
 * Works out the sequencer step, the tuning and the input filter once per piece of a block, then
 * runs the audio through them. Within a piece the order matters: the sequencer leaves its result
 * in currentStep, the tuning turns that into notes, and only then is the input filtered and handed
 * to the resonators that are on. Each of those works on its own scratch copy of the input, and the
 * copies are summed back into the block. Phase, cycle count and ramps carry over between pieces;
 * reset() clears the sequencer's place, and restart() also asks for a new lock to the host
 * position.
 */
#include "engine/filter/Filter_ResonatorEngine.h"

#include "dsp/QoFastMath.h"
#include "engine/fx/CalcUtils.h"
#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"

#include <algorithm>
#include <cmath>

namespace resonatorengine
{
constexpr float minPos = 0.0000001f, maxPos = 0.9999999f, maxPos6 = 0.999999f;
constexpr float decaySpan = 2.49999f, minDecay = 0.00001f;
constexpr float wetScale = 0.12f;
constexpr float minBpm = 10.0f;
constexpr int maxSpeed = 13;
constexpr int maxSize = 15;
constexpr int maxRoot = 72, maxNote = 127;
constexpr float rootOffset = 12.0f;
constexpr float rootModRange = 36.0f;
constexpr float unison = 24.0f, intervalModRange = 24.0f;
constexpr float inputFilterQ = 0.707f;
constexpr float inputFilterStartHz = 10000.0f;
constexpr double phasorRampSeconds = 0.005;
constexpr double inputRampBlocksPerSecond = 0.0004; // the ramps step once per block
constexpr double stepRampBlocksPerSecond = 0.0003;
constexpr double gainRampSeconds = 0.05;

/** The remainder of a by b in 0..b − 1 (b > 0), also for a negative a. */
int wrap (int a, int b) noexcept
{
    // The % operator keeps the sign of a, so −2 % 4 gives −2, which the next line lifts to 2.
    const auto r = a % b;
    return r < 0 ? r + b : r;
}

/** 10^(dB / 20) of a gain control: −12 dB at 0, +12 dB at 1. */
float controlGain (float position) noexcept
{
    return juce::Decibels::decibelsToGain (24.0f * position - 12.0f);
}
} // namespace resonatorengine

Filter_ResonatorEngine::Filter_ResonatorEngine (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse,
                                                FxDataHandler& fxDataToUse, GateCtrlSeqData& seqDataToUse,
                                                Filter_ResonatorDisplay& displayToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, seqDataToUse),
      display (displayToUse),
      inputFrequencyRamp (resonatorengine::inputFilterStartHz)
{
    outputGain.setGainLinear (1.0f);
    outputGain.setRampDurationSeconds (resonatorengine::gainRampSeconds);
    // Built in the constructor, so inputFrequency() can be read before prepare() has run.
    inputFrequencyTable.initialise ([] (float x) { return 50.0f + 9950.0f * qo::qodsp::padeExp20Curve (x); }, 0.0f,
                                    1.0f, 128);
    rng.setSeedRandomly();
}

Filter_ResonatorEngine::~Filter_ResonatorEngine() = default;

// A size of 3 means four steps, so wrapping and folding use length = size + 1. The size must not
// be negative, or the remainder would be taken by zero.
int Filter_ResonatorEngine::stepAt (int direction, int count, int size, juce::Random& randomSource) noexcept
{
    using resonatorengine::wrap;
    const auto length = size + 1;

    switch (direction)
    {
        case backward:
            // Starts at the last step: with size 3, counts 0 to 5 give 3, 2, 1, 0, 3, 2.
            return wrap (size - count, length);
        case pingPong:
        {
            // The ends sound once, so size 3 has a period of 6: 0, 1, 2, 3, 2, 1. A single step
            // would give a period of 0, which cannot divide, hence the early return.
            const auto period = 2 * length - 2;
            if (period < 1)
                return 0;
            const auto m = wrap (count, period);
            return m <= size ? m : period - m;
        }
        case pingPongRepeatedEnds:
        {
            // Both ends sound twice: size 3 has a period of 8, and m = 4 folds to 8 − 1 − 4 = 3,
            // giving 0, 1, 2, 3, 3, 2, 1, 0.
            const auto period = 2 * length;
            const auto m = wrap (count, period);
            return m <= size ? m : period - 1 - m;
        }
        case random:
            // Ignores the count, so asking again for the same count can give another step; the
            // caller must ask once per step.
            return randomSource.nextInt (length);
        case forward:
        default:
            return wrap (count, length);
    }
}

void Filter_ResonatorEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    using namespace resonatorengine;
    spec = newSpec;
    const auto rate = spec.sampleRate;
    scratch.prepare ((size_t) spec.maximumBlockSize);
    for (auto& unit : units)
        unit.prepare (spec);
    inputFilter.prepare (rate);
    seqPhasor.prepare (rate, phasorRampSeconds);
    lockRequested = true;

    // The lengths are counted in getNextValue() calls, one per piece: at 48 kHz, 19 for the filter
    // frequency and 14 for the step offset.
    inputFrequencyRamp.reset ((int) std::floor (rate * inputRampBlocksPerSecond));
    stepOffsetRamp.reset ((int) std::floor (rate * stepRampBlocksPerSecond));
    outputGain.prepare (spec);
    reset();
}

void Filter_ResonatorEngine::reset()
{
    for (auto& unit : units)
        unit.reset();
    inputFrequencyRamp.setCurrentAndTargetValue (inputFrequencyRamp.getTargetValue());
    stepOffsetRamp.setCurrentAndTargetValue (0.0f);
    inputFilter.s1.fill (0.0f);
    inputFilter.s2.fill (0.0f);
    outputGain.reset();

    // No end phase lies below 0, so the first block after a reset is not mistaken for a wrapped
    // cycle.
    lastBlockEndPhase = 0.0f;
    currentStep = -1;
    // The next block takes its step afresh, whatever step index it lands on.
    lastStepIndex = -1;
    cycleCount = 0;
    seqPhasor.phase = 0.0f;
    scratch.clearPhases();
}

void Filter_ResonatorEngine::restart()
{
    // The start values go in before reset(), which makes the ramps jump to their targets; set
    // afterwards, the gain would glide there instead.
    inputFrequencyRamp.setCurrentAndTargetValue (resonatorengine::inputFilterStartHz);
    outputGain.setGainLinear (1.0f);
    lockRequested = true;
    refreshRequested = true;
    reset();
}

void Filter_ResonatorEngine::clearAhead (int numSamples) noexcept
{
    for (auto& unit : units)
        unit.resonator().clearAhead (numSamples * clearAheadPerSample);
}

bool Filter_ResonatorEngine::isClearedAhead() const noexcept
{
    // Units that are switched off count too, since clearAhead() works on all of them.
    return std::all_of (units.begin(), units.end(), [] (const ResonatorUnitProc& unit) { return unit.resonator().isClearedAhead(); });
}

void Filter_ResonatorEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    scratch.forEachPiece (context, [this] (juce::dsp::AudioBlock<float> piece) { processPiece (piece); });
}

void Filter_ResonatorEngine::runSequencer (int n) noexcept
{
    using namespace resonatorengine;
    const auto& data = filterData;

    if (! data.seqPower)
    {
        currentStep = -1;
        return;
    }

    auto& phasor = seqPhasor;
    const auto bpm = std::max (seqData.bpm.load (std::memory_order_relaxed), minBpm);
    phasor.setTempo (bpm);
    // The speed comes from stored settings: held to the divisions the rate table knows.
    const auto speed = juce::jlimit (0, maxSpeed, data.seqSpeed);
    const auto cycleHz = std::abs (CalcUtils::getStaepSqSyncedRateHz (speed, std::max (data.seqClockType, 0), bpm));
    phasor.increment.setTargetValue (cycleHz * phasor.inverseSampleRate);

    // While the host plays, phase and count are taken from its position again each time, so they
    // cannot drift; when it stops, the phasor runs on from where it was. At 2.25 cycles the phase
    // becomes 0.25 and the count 2.
    if (seqData.isPlaying.load (std::memory_order_relaxed) || lockRequested)
    {
        const auto cycles = phasor.cyclesAtPosition (seqData.ppqPosition.load (std::memory_order_relaxed));
        const auto magnitude = std::abs (cycles);
        phasor.phase = (float) (magnitude - std::floor (magnitude));
        cycleCount = (int) cycles;
        lockRequested = false;
    }

    auto& phases = scratch.phaseBlock();
    phasor.process (phases, n);
    const auto endPhase = phases.getSample (0, n - 1);
    // A lower end phase than last time means the phasor wrapped, so a new cycle has begun.
    if (endPhase < lastBlockEndPhase)
        ++cycleCount;
    lastBlockEndPhase = endPhase;

    // The step is judged at the end of the piece. The limit keeps an end phase that rounds up to 1
    // from giving index 16.
    const auto stepIndex = juce::jlimit (0, numSteps - 1, (int) (numSteps * endPhase));
    // Leaving here while the index stands still makes the random direction draw once per step. A
    // changed size or direction is therefore heard from the next step on.
    if (stepIndex == lastStepIndex)
        return;

    lastStepIndex = stepIndex;
    const auto size = juce::jlimit (0, maxSize, data.seqSize);
    // The count runs on across cycles, so sequences shorter than 16 steps do not restart with each
    // cycle: in cycle 2 at index 4 it is 36, which for five steps forward gives step 1.
    currentStep = stepAt (data.seqDir, numSteps * cycleCount + stepIndex, size, rng);
}

void Filter_ResonatorEngine::tuneResonators (int n) noexcept
{
    using namespace resonatorengine;
    const auto& data = filterData;

    const auto decay = decaySpan * readControl (data.resonatorDecay, n, minPos, maxPos6) + minDecay;
    const auto colour = readControl (data.resonatorColor, n, minPos, maxPos6);

    // Switching the sequencer off drops the transposition at once, while a new step is approached
    // over several pieces. As the root is floored to whole notes, a large jump passes through
    // semitones in between.
    if (currentStep < 0)
        stepOffsetRamp.setCurrentAndTargetValue (0.0f);
    else
        stepOffsetRamp.setTargetValue ((float) data.seqSteps[(size_t) currentStep]);
    const auto stepOffset = stepOffsetRamp.getNextValue();

    int root = 0;
    // Unit 0 has to come first, because the others add their interval to its root. It is tuned
    // even when it is off, so the others keep their reference.
    for (size_t u = 0; u < units.size(); ++u)
    {
        const auto& params = data.resonatorUnits[u];
        auto& unit = units[u];
        unitOn[u] = params.power;

        auto& resonator = unit.resonator();
        resonator.setDecay (decay);
        resonator.setDamping (colour);
        unit.setPan (juce::jlimit (-1.0f, 1.0f, 2.0f * readControl (params.pan, n, minPos, maxPos) - 1.0f));
        unit.setGainLinear (controlGain (readControl (params.gain, n, minPos, maxPos)));
        const auto fine = 2.0f * (readControl (params.fine, n, minPos, maxPos) - 0.5f) - 1.0f;

        const auto pitchMod = getModAmount (params.pitch, n);
        int note = 0;
        if (u == 0)
        {
            // A pitch of 30 with a step offset of 7 and no modulation gives 30 + 12 + 7 = 49.
            const auto base = juce::jlimit (0.0f, (float) maxRoot, params.pitch.value) + rootOffset;
            root = juce::jlimit (0, maxRoot, (int) std::floor (base + rootModRange * pitchMod + stepOffset));
            note = root;
        }
        else
        {
            // The control's 24 is unison: a value of 31 lies 7 semitones above the root, so a root
            // of 49 gives note 56.
            const auto interval = juce::jlimit (-unison, unison, std::floor (params.pitch.value - unison + intervalModRange * pitchMod));
            note = juce::jlimit (0, maxNote, (int) ((float) root + interval));
        }
        resonator.setTuning (note, fine);
    }

    outputGain.setGainLinear (controlGain (readControl (data.resonatorGain, n, minPos, maxPos)));
}

// Runs even while the filter is off, so the frequency ramp keeps following the control and the
// coefficients are current when it is switched on.
void Filter_ResonatorEngine::setInputFilter (int n) noexcept
{
    using namespace resonatorengine;
    const auto& data = filterData;
    inputFilterMode = juce::jlimit (0, 2, data.inputFilterType);

    inputFrequencyRamp.setTargetValue (inputFrequency (readControl (data.resonatorFreq, n, minPos, maxPos6)));
    const auto g = inputFilter.integratorGain (inputFrequencyRamp.getNextValue());
    const auto r2 = 1.0f / inputFilterQ;
    inputFilter.g.fill (g);
    inputFilter.R2.fill (r2);
    inputFilter.h.fill (QoSvfDesign::damping (g, r2));
}

void Filter_ResonatorEngine::filterInput (juce::dsp::AudioBlock<float> block) noexcept
{
    enum { lowPass, highPass, bandPass };

    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        auto* samples = block.getChannelPointer (ch);
        const auto g = inputFilter.g[ch], h = inputFilter.h[ch], r2 = inputFilter.R2[ch];
        auto s1 = inputFilter.s1[ch], s2 = inputFilter.s2[ch];

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            // The high-pass is solved from the input and both old states, so s1 and s2 may change
            // only after the band-pass and low-pass have used them. All three outputs are computed
            // whatever the mode, which keeps the states valid when the mode changes.
            const auto hp = h * (samples[i] - (g + r2) * s1 - s2);
            const auto bp = g * hp + s1;
            s1 = g * hp + bp;
            const auto lp = g * bp + s2;
            s2 = g * bp + lp;
            samples[i] = inputFilterMode == lowPass ? lp : (inputFilterMode == highPass ? hp : bp);
        }

        inputFilter.s1[ch] = s1;
        inputFilter.s2[ch] = s2;
    }
}

void Filter_ResonatorEngine::processPiece (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto n = (int) block.getNumSamples();
    // The sequencer reads the phase at sample n − 1, so an empty piece must not get that far.
    if (n < 1 || block.getNumChannels() == 0)
        return;

    runSequencer (n);
    if (shown.step != currentStep || refreshRequested)
    {
        refreshRequested = false;
        shown.step = currentStep;
        display.post (shown);
    }

    tuneResonators (n);
    setInputFilter (n);

    if (filterData.inputFilterOn)
        filterInput (block);

    // All inputs are copied before the block is cleared, as the block then becomes the sum. With
    // no unit on, the output is silence, not the dry input.
    for (size_t u = 0; u < units.size(); ++u)
        if (unitOn[u])
            scratch.voice (u, block).copyFrom (block);
    block.clear();

    for (size_t u = 0; u < units.size(); ++u)
    {
        if (! unitOn[u])
            continue;
        auto pair = scratch.voice (u, block);
        units[u].process (juce::dsp::ProcessContextReplacing<float> (pair));
        block.add (pair);
    }

    block.multiplyBy (resonatorengine::wetScale);
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (block));
}
