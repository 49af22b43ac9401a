#pragma once

#include "gui/mod/Mod_UnitPanelBase.h"

/** The unit panel of a modulator type whose own editor is not in the rack yet: the frame alone
    (head, title, colour, width, power, minimise and track box bound to the unit tree), so the
    unit can be added, powered, minimised, reordered, saved and deleted. [message thread] */
class Mod_PlaceholderPanel : public Mod_UnitPanelBase
{
public:
    Mod_PlaceholderPanel (int modId, ModDataHandler&, const UnitLook&);

    void resized() override { resizedGlobalItems(); }
    void prepareParams (juce::ValueTree modTree, QoParamAttacher&) override;
    /** Switches the unit on. */
    void initialize() override;
};
