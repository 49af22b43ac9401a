#pragma once

#include "dsp/Scurve.h"
#include "model/MyParam.h"
#include "model/shared/SharedTable.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

class FilterEngineData;
class FxDataHandler;
class GateCtrlSeqData;
class ModDataHandler;

/** Base of the six engines of the main filter section (SVF, 3BP, Dual, Xover, Formant,
    Resonator). The section (Filter_EngineHandler) builds and prepares one engine of each type on
    the message thread; on the audio thread it restarts the engine of a newly chosen type and
    calls process() on the section's wet block once per host block.

    An engine reads its own controls from FilterEngineData once per block and their modulation
    through getModAmount(). */
class Filter_EngineBase : public juce::dsp::ProcessorBase
{
public:
    /** [message thread] */
    Filter_EngineBase (FilterEngineData& filterDataToUse, ModDataHandler& modDataToUse, FxDataHandler& fxDataToUse,
                       GateCtrlSeqData& seqDataToUse);
    ~Filter_EngineBase() override;

    /** [message thread, before the engine runs or while the audio thread is not running] */
    void prepare (const juce::dsp::ProcessSpec&) override {}

    /** [audio thread] */
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}

    /** [audio thread] */
    void reset() override {}

    /** Brings the engine to where a freshly prepared one starts: states cleared, smoothed values
        at their starting points. The section calls it when the filter type switches to this
        engine. Never allocates. [audio thread, or message thread while the audio thread is not
        running] */
    virtual void restart() { reset(); }

    /** While another engine runs, numSamples of its block: clears ahead a share, in proportion,
        of the memory the next restart() would clear, so that a switch back to this engine does
        not clear it all in one block. Only between the engine's last block and its next
        restart(). [audio thread] */
    virtual void clearAhead (int numSamples) noexcept { juce::ignoreUnused (numSamples); }

    /** Whether clearAhead() has left the next restart() nothing of that memory to clear.
        [audio thread] */
    virtual bool isClearedAhead() const noexcept { return true; }

    /** Latency the engine adds, in host samples. [any thread, once prepared] */
    virtual int getLatencySamp() const { return 0; }

    /** Takes the view of the 56-channel modulation signal block.
        [message thread, before the engine runs or while the audio thread is not running] */
    void setModSigBlk (const juce::dsp::AudioBlock<float>& block) noexcept { modBlock = block; }

    /** Steps of a ramp lasting `seconds` at `rate` steps per second, rounded down. [any thread] */
    static int rampSteps (double rate, double seconds) noexcept { return (int) std::floor (rate * seconds); }

protected:
    /** The modulation of a section control for a block of n samples: both assignments at
        sample 128 (the last sample of shorter blocks), curve 0. [audio thread] */
    float getModAmount (const MyParam<float>& control, int n) const noexcept;

    /** A section control's value plus its modulation, limited to [low, high]. [audio thread] */
    float readControl (const MyParam<float>& control, int n, float low, float high) const noexcept;

    /** Calls processPiece on consecutive pieces of the block, each of at most maxSamples
        samples, so that an engine whose scratch blocks hold maxSamples takes a longer block
        too. [audio thread] */
    template <typename ProcessPiece>
    static void inPieces (const juce::dsp::AudioBlock<float>& block, size_t maxSamples, ProcessPiece&& processPiece) noexcept
    {
        const auto n = block.getNumSamples();
        for (size_t start = 0; start < n && maxSamples > 0; start += maxSamples)
            processPiece (block.getSubBlock (start, std::min (maxSamples, n - start)));
    }

    /** Where and how section controls read their modulation. */
    static constexpr int modSampleIndex = 128, modAssignments = 2, modCurve = 0;

    juce::SharedResourcePointer<Scurve> curves;
    juce::SharedResourcePointer<SharedTable> sharedTable;
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    /** Asks the engine to post its display values at the next block whatever changed. */
    bool refreshRequested = true;
    float smoothingCoef = 1.0f;
    float oversampledRate = 44100.0f;
    static constexpr int subBlockLength = 64;
    juce::dsp::AudioBlock<float> modBlock;
    ModDataHandler& modData;
    FilterEngineData& filterData;
    FxDataHandler& fxData;
    GateCtrlSeqData& seqData;

private:
    JUCE_DECLARE_NON_COPYABLE (Filter_EngineBase)
};
