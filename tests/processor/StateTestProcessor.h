/*
 * Gives the state tests a processor whose parameters, trees and data models can be saved and
 * loaded without the whole plug-in. The constructor binds the models to the trees,
 * parameterChanged passes parameter values on to them, and the host's state calls go straight to
 * the state object.
 */
#pragma once

#include "model/ctrlseq/GateCtrlSeqData.h"
#include "model/filter/FilterEngineData.h"
#include "model/fx/FxDataHandler.h"
#include "model/mod/ModDataHandler.h"
#include "params/QoParamBase.h"
#include "support/InertProcessor.h"
#include "processor/PluginSettingState.h"
#include "processor/QoStateXml.h"

namespace statetest
{
/** A processor with the real parameter base, settings base and data models, wired to the state
    logic the way the plug-in wires it; it counts the fade requests a load raises. */
class StateTestProcessor : public qotest::InertProcessor,
                           public QoParamBase,
                           public PluginSettingState
{
public:
    StateTestProcessor()
        : QoParamBase (static_cast<juce::AudioProcessor&> (*this))
    {
        preparePlugin();
        filterData.bindToTree (filtermain);
        modData.bindToTree (modmain);
        fxData.bindToFxTree (fxmain);
        ctrlSeqData.bindToTree (trigseq);
    }

    ~StateTestProcessor() override
    {
        // A load leaves these timers running. They are stopped while the members still exist, so
        // no callback can meet a destroyed model.
        stopTimer (4);
        stopTimer (6);
        stopTimer (7);
    }

    void parameterChanged (const juce::String& id, float value) override
    {
        // The first letter of the id picks the model; an id with another letter reaches none of
        // them.
        if (id.startsWithChar ('A'))
            filterData.setParamVal (id, value);
        else if (id.startsWithChar ('M'))
            modData.handleMacroParams (id, value);
        else if (id.startsWithChar ('S'))
            ctrlSeqData.setParamVal (id, value);
    }

    const juce::String getName() const override { return "state test"; }
    void getStateInformation (juce::MemoryBlock& block) override { state.getStateInformation (block); }
    void setStateInformation (const void* data, int size) override { state.setStateInformation (data, size); }

    float paramValue (int index) const
    {
        // If the lookup leaves the variable alone, this odd number comes back instead of an
        // uninitialised one.
        auto value = -12345.0f;
        getValueFromValueTree (value, index);
        return value;
    }

    FilterEngineData filterData;
    ModDataHandler modData;
    FxDataHandler fxData;
    GateCtrlSeqData ctrlSeqData;
    int fadeRequests = 0;
    // Members are built in the order of declaration and destroyed in reverse, so state has to stay
    // below the models and the counter it is given.
    QoStateXml state { *this, *this, modData, fxData, ctrlSeqData, [this] { ++fadeRequests; } };
};
} // namespace statetest
