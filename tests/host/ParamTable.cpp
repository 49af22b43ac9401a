// Prints what a host must report for each of our parameters, one line per parameter, in the
// form of "qo_host info": the full line for VST3 (index, host ID, name, default, text at the
// default), and for LV2 the part that JUCE's LV2 hosting can carry (ID, name, default).
#include "params/QoVorbel4_ParamProfile.h"

#include <iostream>

int main (int argc, char** argv)
{
    const juce::String format = argc > 1 ? argv[1] : "";
    const juce::String lv2Uri = argc > 2 ? argv[2] : "";
    if (format != "vst3" && ! (format == "lv2" && lv2Uri.isNotEmpty()))
    {
        std::cerr << "usage: qo_param_table vst3 | lv2 <plug-in URI>\n";
        return 2;
    }

    QoVorbel4_ParamProfile profile;
    profile.makeMyParamProfiles();
    for (int i = 0; i < QoVorbel4_ParamProfile::numParams; ++i)
    {
        const auto& id = profile.paramIds[i];
        const auto& range = profile.paramRanges.getReference (i);
        const auto def = profile.paramDefaults[i];
        const auto normalisedDefault = juce::String (range.convertTo0to1 (def), 6);

        if (format == "vst3")
        {
            // JUCE's VST3 wrapper: the string ID's hash with the top bit cleared.
            const auto hostId = (juce::uint32) id.hashCode() & 0x7fffffffu;
            std::cout << "param\t" << i << "\t" << hostId << "\t" << profile.paramNames[i] << "\t"
                      << normalisedDefault << "\t[" << profile.paramTextFuncs[(size_t) i] (def, 256) << "]\n";
        }
        else
        {
            std::cout << "\tdes:" << lv2Uri << ":" << id << "\t" << profile.paramNames[i] << "\t"
                      << normalisedDefault << "\t\n";
        }
    }
    return 0;
}
