#pragma once

#include "model/QoDataModelBase.h"
#include "model/fx/FxRackOrder.h"
#include "model/fx/records/DelayRecords.h"
#include "model/fx/records/DistortionRecords.h"
#include "model/fx/records/DynamicsRecords.h"
#include "model/fx/records/FilterFxRecords.h"
#include "model/fx/records/ModulationFxRecords.h"
#include "model/fx/records/ReverbRecords.h"
#include "model/fx/records/ShifterRecords.h"
#include "model/fx/records/TimeFxRecords.h"
#include "model/fx/records/UtilityRecords.h"

/** The data model of the FX rack. It listens to the FX state tree ("fxmain") and decodes every
    property there and in the unit child trees into plain fields: the rack switch, the rack order,
    the main filter's sequencer track and one record per effect type 1 to 42. A unit property is
    named by its head ("F_", family letter, unit digit, "_"), a field letter and a slot digit; the
    family letter and unit digit pick the record, the field letter the field.

    Decoding runs on the message thread; the engines read the plain fields on the audio thread
    without locks (each is one aligned scalar). The rack order is parsed on the message thread only
    and reaches the audio thread as a published copy. */
class FxDataHandler : public QoDataModelBase
{
public:
    FxDataHandler();
    ~FxDataHandler() override;

    /** Binds the model to the FX state tree and parses the rack order stored there, so that the
        rack's first blocks find it without parsing anything themselves. [message thread] */
    void bindToFxTree (const juce::ValueTree& fxTree);

    /** Decodes one property of the FX state tree or of one of its unit trees. [message thread] */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Replays every property of vt and, depth first, of all its descendants through
        valueTreePropertyChanged, parents before children. [message thread] */
    void loadStatesFromVt (juce::ValueTree vt);

    /** Re-parses the rack text (read from the tree when none is held) and raises rackChanged.
        [message thread] */
    void updateRackOrder();

    /** The rack order as last parsed. [message thread] */
    const FxRackOrder& getRackOrder() const noexcept { return rackOrder; }

    /** Stores the host tempo and its inverse 1 / max(bpm, 10) for the tempo-synced units.
        [audio thread] */
    void setHostBpm (float bpm) noexcept;

    // Rack level.
    bool rackOn = true;
    int mainFilterTrack = 0;
    bool ctrlSeqPower = false; // copy of the control sequencer's power, refreshed every block

    // One record per effect type, in FxId order 1 to 42 (the ring modulator, 42, is last).
    SmpDlData smpDl;
    GrnDlData grnDl;
    ResoDlData resoDl;
    ModDlData modDl;
    MTapDlData mTapDl;
    FilterDlData filterDl;
    ChorusData chorus;
    TriChorusData triChorus;
    VibratoData vibrato;
    FlangerData flanger;
    BbpFlangerData bbpFlanger;
    PhaserData phaser;
    DuCombData duComb;
    TrePanData trePan;
    BiquadData biquad;
    LadderData ladder;
    ThreeBandEqData threeBandEq;
    FormantData formant;
    TiltEqData tiltEq;
    LofiData lofi;
    ClipData clip;
    OdDistData odDist;
    WavefolderData wavefolder;
    PulseModData pulseMod;
    PchShifterData pchShifter;
    FreqShifterData freqShifter;
    CompData comp;
    GateData gate;
    EnvShaperData envShaper;
    LimiterData limiter;
    ReverbData reverb;
    ModVerbData modVerb;
    TremVerbData tremVerb;
    UtilityData utility;
    HaasData haas;
    BassMonoData bassMono;
    ScopeData scope;
    TapeStopData tapeStop;
    ReverseData reverse;
    RptData rpt;
    EnvTrigData envTrig;
    RingModData ringMod;

    /** Raised whenever the rack order is (re)parsed; the FX rack lowers it and rebuilds from
        getRackOrder on the message thread. */
    std::atomic<bool> rackChanged { true };

    // Host tempo, written by the processor's audio callback through setHostBpm.
    float hostBpm = 120.0f;
    float hostBpmInv = 1.0f / 120.0f;

private:
    using Decoder = void (FxDataHandler::*) (const juce::String&, float);
    static Decoder findDecoder (juce::juce_wchar family, int unit) noexcept;

    /** Stores one of the letters every delay shares; returns false for any other letter. */
    bool handleDlGlbParams (DelayDataBase& record, juce::juce_wchar letter, const juce::String& id, float value);
    /** Stores a letter every delay shares, else one of the delay record's own. */
    template <typename Record>
    void handleDelayParams (Record& record, const juce::String& id, float value);
    /** Stores a letter of the base record Shared (the reverbs' common letters), else one of the
        record's own. */
    template <typename Shared, typename Record>
    void handleSharedThenOwnParams (Record& record, const juce::String& id, float value);

    void handleSmpDlParams (const juce::String& id, float value);
    void handleGrnDlParams (const juce::String& id, float value);
    void handleResoDlParams (const juce::String& id, float value);
    void handleModDlParams (const juce::String& id, float value);
    void handleMTapDlParams (const juce::String& id, float value);
    void handleFilterDlParams (const juce::String& id, float value);
    void handleChorusParams (const juce::String& id, float value);
    void handleTriChorusParams (const juce::String& id, float value);
    void handleVibratoParams (const juce::String& id, float value);
    void handleFlangerParams (const juce::String& id, float value);
    void handleBbpFlangerParams (const juce::String& id, float value);
    void handlePhaserParams (const juce::String& id, float value);
    void handleDuCombParams (const juce::String& id, float value);
    void handleTrePanParams (const juce::String& id, float value);
    void handleBiquadParams (const juce::String& id, float value);
    void handleLadderParams (const juce::String& id, float value);
    void handle3BandEqParams (const juce::String& id, float value);
    void handleFormantParams (const juce::String& id, float value);
    void handleTiltEqParams (const juce::String& id, float value);
    void handleLofiParams (const juce::String& id, float value);
    void handleClipParams (const juce::String& id, float value);
    void handleOdDistParams (const juce::String& id, float value);
    void handleWavefolderParams (const juce::String& id, float value);
    void handlePulseModParams (const juce::String& id, float value);
    void handleRingModParams (const juce::String& id, float value);
    void handlePchShifterParams (const juce::String& id, float value);
    void handleFreqShifterParams (const juce::String& id, float value);
    void handleCompParams (const juce::String& id, float value);
    void handleGateParams (const juce::String& id, float value);
    void handleEnvShaperParams (const juce::String& id, float value);
    void handleLimiterParams (const juce::String& id, float value);
    void handleReverbParams (const juce::String& id, float value);
    void handleModVerbParams (const juce::String& id, float value);
    void handleTremVerbParams (const juce::String& id, float value);
    void handleUtilityParams (const juce::String& id, float value);
    void handleHaasParams (const juce::String& id, float value);
    void handleBassMonoParams (const juce::String& id, float value);
    void handleScopeParams (const juce::String& id, float value);
    void handleTapeStopParams (const juce::String& id, float value);
    void handleReverseParams (const juce::String& id, float value);
    void handleRptParams (const juce::String& id, float value);
    void handleEnvTrigParams (const juce::String& id, float value);

    juce::String rackState; // last rack text
    FxRackOrder rackOrder;
    const juce::Identifier rackOrderId { "F_Z0_b0" };
};
