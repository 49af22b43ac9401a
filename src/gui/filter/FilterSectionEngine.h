#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Filter_EngineHandler;

/** Where the filter section's live displays take what the filter engines post: the filter unit
    (unit 0) of the FX rack of the processor under the editor above a component. It is asked
    afresh at every poll and never kept, since the rack owns the unit. [message thread] */
namespace FilterSectionEngine
{
/** The unit, or nullptr without an editor above or without the unit in the rack. */
Filter_EngineHandler* find (const juce::Component&);
} // namespace FilterSectionEngine
