#pragma once

#include "gui/fx/FX_UnitPanelBase.h"
#include "gui/fx/FxPanelMakers.h"
#include "gui/fx/ScopeDispBgPanel.h"
#include "gui/fx/TriggeredScope.h"
#include "gui/widgets/ScopeSrcButton.h"

/** The SCOPE unit (FxId 37): a triggered oscilloscope of one input channel, read from the
    processor's scope queue, with the channel ("L" or "R", "c0") and the vertical zoom ("d0",
    0 .. 4). No modulation and no control-sequencer track. [message thread] */
class FX_ScopePanl : public FX_UnitPanelBase
{
public:
    FX_ScopePanl (int fxId, FxDataHandler&, AudioFifo& scopeQueue);
    ~FX_ScopePanl() override;

    void resized() override;
    /** Writes "0" 0, "a0" 1, "z0" 0, "c0" 0, "d0" 1 without undo. */
    void initialize() override;
    /** Enables the source and zoom with the power, and shows the trace only while on. */
    void onoffButtonStateChange() override;
    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

    /** "x" and the zoom cut to two decimals. */
    static juce::String zoomText (double zoom);

    FxPanelMakers make { *this };
    ScopeDispBgPanel background;
    TriggeredScope display;
    ScopeSrcButton sourceButton;
    juce::Label zoomLabel;
    juce::Slider zoomBox;

private:
    /** The zoom box's value: the display's vertical zoom follows it. */
    struct ZoomListener : juce::Value::Listener
    {
        explicit ZoomListener (FX_ScopePanl& p) : panel (p) {}
        void valueChanged (juce::Value&) override;
        FX_ScopePanl& panel;
    };

    ZoomListener zoomListener { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ScopePanl)
};
