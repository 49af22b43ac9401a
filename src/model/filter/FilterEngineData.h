#pragma once

#include "model/MyParam.h"
#include "model/QoDataModelBase.h"
#include "model/filter/FilterSectionRecords.h"

#include <array>
#include <atomic>

struct FilterFieldTarget;

/** Every setting of the main filter section as plain fields for the six filter engines.

    Settings arrive as host parameters ("A0_".."A7_") through setParamVal, and as properties of
    the "filtermain" tree through valueTreePropertyChanged; both roads share one decoder.

    Threads: the decoder writes on the thread that delivers a change (the host's parameter
    thread, or the message thread for tree properties); the engines read the fields on the
    audio thread without locks. Every field is a single aligned scalar or a MyParam of them,
    so a reader sees each field either old or new. The fields initialised here are what the
    engines see until a setting first arrives. */
class FilterEngineData : public QoDataModelBase
{
public:
    /** Reads the changed property as a number and decodes it. [message thread] */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Decodes one ID into its field; unknown IDs, out-of-range element digits and values that
        are not finite are ignored. For every host-parameter ID this allocates nothing and takes
        no lock, since hosts may set parameters on the audio thread. Only the crossover mute and
        solo IDs, which are tree properties and never host parameters, write back into the tree.
        [host parameter thread or message thread] */
    void setParamVal (const juce::String& id, float value) override;

    // Global (section 0)
    float bpm = 120.0f; // written by the processor when the host tempo changes [audio thread]
    bool filterPower = true;
    int filterType = 0; // 0 SVF, 1 3BP, 2 Dual, 3 Xover, 4 Formant, 5 Resonator
    MyParam<float> filterPan { 0.5f };
    MyParam<float> filterLevel { 1.0f };
    MyParam<float> filterMix { 0.0f };
    float masterIn = 0.5f;
    float masterOut = 0.5f;
    float masterMix = 1.0f;

    // State-variable filter (section 1)
    MyParam<float> svfCutoff { 1.0f };
    MyParam<float> svfReso;
    MyParam<float> svfMorph;
    MyParam<float> svfDrive;
    MyParam<float> svfOffset { 0.5f };
    MyParam<float> svfSmooth { 0.3f };
    int svfDrivePos = 0;
    int svfOffsetRange = 0;

    // Three-band-pass filter (section 2)
    float resoBp2 = 0.33f;
    float resoBp3 = 0.66f;
    MyParam<float> resoBp1 { 0.5f };
    MyParam<float> resoReso;
    MyParam<float> resoDrive;
    MyParam<float> resoSmooth { 0.3f };
    MyParam<float> resoSpread { 0.5f };
    int resoLfoWave = 0;
    bool resoLfoSync = false;
    int resoLfoClockType = 0;
    MyParam<float> resoLfoSyncRate { 10.0f };
    MyParam<float> resoLfoFreeRate { 0.3f };
    MyParam<float> resoLfoAmount { 0.5f };
    bool resoLfoBipolar = false;
    MyParam<float> resoEnvAttack;
    MyParam<float> resoEnvRelease { 0.3f };
    MyParam<float> resoEnvInGain { 0.5f };
    MyParam<float> resoEnvAmount { 0.5f };
    int resoMode = 0;
    int resoDrivePos = 0;
    float resoRangeLow = 0.116784f;  // kept <= resoRangeHigh by the decoder
    float resoRangeHigh = 0.8824f;
    /** Raised by the decoder when the band-pass range moves; the 3BP engine takes it with
        exchange (false) before it reads the range, and raises it when it is prepared. */
    std::atomic<bool> resoRangeChanged { true };

    // Dual filter (section 3)
    DualFilterParams dualF1;
    DualFilterParams dualF2;
    MyParam<float> dualOffset { 0.5f };
    MyParam<float> dualSmooth { 0.3f };
    MyParam<float> dualCf12 { 0.5f };
    int dualRoute = 0; // 0 serial, 1 parallel

    // Three-band crossover (section 4): LOW, MID, HIGH
    std::array<XoverBandParams, 3> xoverBands {};
    float xoverPointLow = 0.333333f;
    float xoverPointHigh = 0.666666f;

    // Formant filter (section 5)
    std::array<FormantUnitParams, 4> formantUnits { {
        // morphOn, vowelMode, vowel, morph, morphVowels
        { false, 0, { 0.0f }, {}, { 0, 1, 3 } },
        { false, 0, { 1.0f }, {}, { 0, 1, 3 } },
        { false, 0, { 2.0f }, {}, { 0, 1, 3 } },
        { false, 0, { 3.0f }, {}, { 0, 1, 3 } },
    } };
    MyParam<float> formantX { 0.5f };
    MyParam<float> formantY { 0.5f };
    MyParam<float> formantQ { 0.7f };
    MyParam<float> formantSmooth { 0.3f };
    MyParam<float> formantGain { 0.5f };
    bool rotaryOn = false;
    int rotaryDir = 0;
    float rotaryPhase = 0.0f;
    bool rotarySync = false;
    int rotaryClockType = 0;
    MyParam<float> rotarySyncSpeed { 8.0f }; // its modulation slots live under the free speed's IDs
    MyParam<float> rotarySpeed { 0.3f };
    MyParam<float> rotaryWidth { 0.5f };

    // Resonator bank (section 6)
    std::array<ResonatorUnitParams, 5> resonatorUnits { {
        // power, pitch, fine, pan
        { true, { 36.0f }, { 0.5f }, { 0.5f } },
        { true, { 24.0f }, { 0.5f }, { 0.25f } },
        { true, { 24.0f }, { 0.5f }, { 0.75f } },
        { true, { 24.0f }, { 0.5f }, { 0.0f } },
        { true, { 24.0f }, { 0.5f }, { 1.0f } },
    } };
    bool inputFilterOn = false;
    int inputFilterType = 0;
    MyParam<float> resonatorFreq { 1.0f };
    MyParam<float> resonatorGain { 0.5f };
    MyParam<float> resonatorDecay { 0.5f };
    MyParam<float> resonatorColor { 0.8f };

    // Resonator step sequencer (section 7)
    bool seqPower = false;
    int seqSize = 15; // number of steps minus one
    int seqDir = 0;
    int seqSpeed = 11;
    int seqClockType = 0;
    std::array<int, 16> seqSteps {}; // semitone offset per step

private:
    void store (const FilterFieldTarget& target, const juce::String& id, float value);
    void setRangeLow (float value) noexcept;
    void setRangeHigh (float value) noexcept;
    void clearConflictingCrossoverButtons (int band, bool soloed);
    void writeZeroToTree (const char* property);
};
