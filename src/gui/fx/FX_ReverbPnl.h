#pragma once

#include "gui/fx/FX_ReverbPanelBase.h"

/** The REVERB unit (FxId 31): the shared reverb section alone, the Decay and Duck boxes over two
    rows of three knobs. [message thread] */
class FX_ReverbPnl : public FX_ReverbPanelBase
{
public:
    FX_ReverbPnl (int fxId, FxDataHandler&);

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;

protected:
    void layOut (juce::Rectangle<int> inner) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ReverbPnl)
};
