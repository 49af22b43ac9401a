#pragma once

#include "gui/fx/FX_UnitPanelBase.h"

/** The rack unit of an FX type whose own panel is not written yet: the frame with its title,
    power, minimise and track box bound to the unit tree, and an empty body, so that the unit can
    be inserted, switched, gated, moved, minimised and deleted like any other. It offers no unit
    presets. [message thread] */
class FX_PlaceholderPanel : public FX_UnitPanelBase
{
public:
    FX_PlaceholderPanel (int fxId, FxDataHandler&, const juce::String& title, float widthFactor);

    void resized() override { resizedGlobalItems(); }
    void initialize() override;
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_PlaceholderPanel)
};
