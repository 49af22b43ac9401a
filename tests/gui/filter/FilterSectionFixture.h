#pragma once

#include "../GuiFakes.h"
#include "engine/filter/Filter_EngineHandler.h"
#include "gui/filter/Filter_MainPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace qoguitest
{
/** Counts the host-side writes of one parameter. */
struct ParamWrites : juce::AudioProcessorParameter::Listener
{
    explicit ParamWrites (juce::AudioProcessorParameter& p) : param (p) { param.addListener (this); }
    ~ParamWrites() override { param.removeListener (this); }
    void parameterValueChanged (int, float) override { ++count; }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& param;
    int count = 0;
};

/** The filter section at its editor size inside an editor around a real processor, so the
    displays reach the FX rack's filter unit as in the plug-in. */
struct FilterSectionFixture : ::testing::Test
{
    explicit FilterSectionFixture (const Filter_MainPanel::PageFactory& pages = Filter_MainPanel::makeTypePage)
        : section (std::make_unique<Filter_MainPanel> (processor().apvts, processor().filtermain, attacher,
                                                       processor().filterEngineData, pages))
    {
        editor.addAndMakeVisible (*section);
        section->setBounds (7, 37, 846, 318);
    }

    ~FilterSectionFixture() override { section.reset(); }

    QOVorbel4AudioProcessor& processor() { return editor.processor; }

    /** The plain value of a host parameter. */
    float param (const char* id) { return processor().apvts.getRawParameterValue (id)->load(); }

    /** Sets a host parameter from its plain value, as automation would. */
    void setParam (const char* id, float plain)
    {
        auto* p = processor().apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    Filter_EngineHandler& filterUnit()
    {
        return *dynamic_cast<Filter_EngineHandler*> (processor().mainEngine->fxEngineHandler.getUnit (0));
    }

    /** Shows the page of a type as the selector would. */
    void showType (int type)
    {
        section->getTypeButton().getButton (type).setToggleState (true, juce::sendNotification);
    }

    FakeEditor editor;
    QoParamAttacher attacher { 64, &editor.processor.undoManager };
    std::unique_ptr<Filter_MainPanel> section;
};
} // namespace qoguitest
