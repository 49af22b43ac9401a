#pragma once

class Filter_MainPanel;

/** The filter section's part of "Initialize All Param Values": every page back to its initial
    values, in the section's order (type and pan and level, SVF, 3BP, dual, crossover, formant,
    resonator), each value set through its control with notification so that parameters, tree
    properties and listeners follow as after a user's edit. The filter power, the mix, the dual
    filter's poles and the 3BP LFO's clock type keep their values. [message thread] */
namespace FilterSectionInit
{
void initialize (Filter_MainPanel&);
} // namespace FilterSectionInit
