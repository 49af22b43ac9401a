#pragma once

#include "dsp/QoBitCrusher.h"
#include "dsp/QoSrr.h"
#include "engine/fx/units/QoDistEngineBase.h"
#include "engine/fx/units/QoPostFilters.h"

/** The lo-fi unit ("LOFI", FxId 20): a sample-rate reducer holding samples at 100 Hz to 44054 Hz
    ("SR"), a bit-depth reducer of 1 to 16 bits ("Bit") with three quantiser characters and a
    drive ("Quality") into it, then the post-filter pair (the high-pass switches off at 0) and
    the unit's own mix. It runs at the host rate without latency and shows the reduced rate and
    level count on its panel through its record. */
class QoLofiEngine : public QoDistEngineBase
{
public:
    /** [message thread] */
    QoLofiEngine (FxId id, FxDataHandler& fxDataToUse, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse);

    /** The hold rate in Hz of an "SR" position: 100 + 44000 (20^x − 1) / 19 through the Padé
        exponential, truncated (100 Hz at 0, 44054 Hz at 1). [any thread] */
    static int holdRateFor (float position) noexcept;

    /** The crusher's input gain of a "Quality" position in a character: 0.85 (character 2) or
        0.33 (others) at 0 rising to 1 along x^1.5, never below 0.2. [any thread] */
    static float qualityGainFor (float position, int character) noexcept;

    /** The level count shown for a "Bit" position: 2^floor (15.5 x + 1). [any thread, once constructed] */
    int levelCountFor (float position) const noexcept { return (int) levelCountTable.processSample (position); }

    /** [audio thread, or any thread while the unit does not run] */
    const QoPostFilters& getPostFilters() const noexcept { return postFilters; }
    const QoBitCrusher& getCrusher() const noexcept { return crusher; }

protected:
    Switches viewSwitches() const noexcept override;
    void prepareStages (const juce::dsp::ProcessSpec& spec) override;
    void resetStages() noexcept override;
    void readControls (int blockLength) noexcept override;
    void processStages (juce::dsp::AudioBlock<float> block) noexcept override;

private:
    QoSrr reducer;
    QoBitCrusher crusher;
    QoPostFilters postFilters { true };
    juce::dsp::LookupTableTransform<float> levelCountTable;
};
