/*
 * Entry point of the command line tool: it picks a sub-command by name and returns that command's
 * result as the process exit code. Commands that show an editor first get an X server prepared,
 * then JUCE is started, and only then are the arguments converted and matched. The full argument
 * array goes to the command, with the command name at index 0 and the bundle at index 1. Too few
 * arguments or an unknown name print the usage text and give 2. A new command needs its branch in
 * main, its usage line and, if it opens an editor, its name in opensAnEditor.
 */
#include "BareXServer.h"
#include "EditorCtrlSeqScenario.h"
#include "EditorMacroScenario.h"
#include "EditorFilterScenario.h"
#include "EditorFxRackScenario.h"
#include "EditorModRackScenario.h"
#include "EditorModFxScenario.h"
#include "EditorDelayScenario.h"
#include "EditorTrePanScenario.h"
#include "EditorModUnitsScenario.h"
#include "EditorShaperStepScenario.h"
#include "EditorTimeFxScenario.h"
#include "EditorUtilityScenario.h"
#include "EditorDistFxScenario.h"
#include "EditorFilterFxScenario.h"
#include "EditorMainPanelScenario.h"
#include "HostCommands.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
void printUsage()
{
    std::cout <<
        "qo_host: a small VST3/LV2 host for testing and demos\n"
        "  qo_host info <bundle> [--rate R] [--block N]\n"
        "  qo_host render <bundle> --in in.wav --out out.wav [--rate R] [--block N] [--settle ms]\n"
        "                 [--state-in file] [--state-out file]\n"
        "  qo_host roundtrip <bundle> [--rate R] [--block N]\n"
        "  qo_host fuzzstate <bundle> [--iterations N] [--seed S]\n"
        "  qo_host snapshot <bundle> --out editor.png [--zoom menu]   (needs a display)\n"
        "  qo_host demo <bundle> --out-dir folder   (the editor picture needs a display)\n"
        "  qo_host modrack <bundle>   (needs a display; drives the real pointer)\n"
        "  qo_host modunits <bundle> [--out editor.png]   (needs a display; drives the real pointer)\n"
        "  qo_host shaperstep <bundle>   (needs a display; drives the real pointer)\n"
        "  qo_host macro <bundle> [--out editor.png]   (needs a display; drives the real pointer)\n"
        "  qo_host filtereditor <bundle> [--out editor.png]   (needs a display)\n"
        "  qo_host ctrlseq <bundle> [--out window.png]   (the sequencer's grid window with the pointer;\n"
        "                 needs a display)\n"
        "  qo_host fxrack <bundle>   (needs a display)\n"
        "  qo_host timefx <bundle>   (needs a display)\n"
        "  qo_host modfx <bundle>   (needs a display)\n"
        "  qo_host delays <bundle> [--out editor.png]   (needs a display)\n"
        "  qo_host utility <bundle>  (needs a display)\n"
        "  qo_host distfx <bundle>   (needs a display)\n"
        "  qo_host filterfx <bundle> [--out editor.png]   (needs a display)\n"
        "  qo_host mainpanel <bundle> [--out editor.png]   (needs a display and a HOME of its own)\n"
        "  qo_host trepan <bundle> [--out editor.png]   (needs a display)\n";
}

// The commands that open the editor in a window, on the bare X server if there is no display
// (the demo shows the editor too, when there is one).
bool opensAnEditor (const juce::String& command)
{
    // The match is exact and case-sensitive. info, render, roundtrip and fuzzstate are left out
    // because they work without a window, so they run without the X server step.
    return juce::StringArray { "snapshot", "demo", "modrack", "modunits", "shaperstep", "macro", "filtereditor", "ctrlseq",
                               "fxrack", "timefx", "modfx", "utility", "distfx", "delays", "filterfx", "mainpanel", "trepan" }
        .contains (command);
}
} // namespace

int main (int argc, char* argv[])
{
    // This has to come before JUCE is initialised below, so that a display is in place when JUCE's
    // windowing looks for one. It therefore reads argv directly, as args isn't filled yet, and
    // checks argc first because the tool may be started with no arguments.
    if (argc > 1 && opensAnEditor (juce::String (argv[1])))
        prepareBareXServer();

    // Starts JUCE's message manager, which the commands need for pumping messages, and shuts it
    // down when main returns. Plug-ins and windows held as locals inside a command are gone by
    // then.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    // Starts at 1 to leave out the program's own name, so the command lands in args[0].
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // Each command needs at least its name and a bundle, so "qo_host info" alone stops here, and
    // the commands can read args[1] without checking.
    if (args.size() < 2)
    {
        printUsage();
        return 2;
    }

    const auto command = args[0];
    // The first matching name returns at once, and the names are all different, so the order of
    // these lines has no effect.
    if (command == "info")      return HostCommands::info (args);
    if (command == "render")    return HostCommands::render (args);
    if (command == "roundtrip") return HostCommands::roundtrip (args);
    if (command == "fuzzstate") return HostCommands::fuzzState (args);
    if (command == "snapshot")  return HostCommands::snapshot (args);
    if (command == "ctrlseq")   return EditorCtrlSeqScenario::run (args);
    if (command == "demo")      return HostCommands::demo (args);
    if (command == "modrack")   return EditorModRackScenario::run (args);
    if (command == "modunits")  return EditorModUnitsScenario::run (args);
    if (command == "macro")     return EditorMacroScenario::run (args);
    if (command == "filtereditor") return EditorFilterScenario::run (args);
    if (command == "shaperstep") return EditorShaperStepScenario::run (args);
    if (command == "fxrack")    return EditorFxRackScenario::run (args);
    if (command == "timefx")    return EditorTimeFxScenario::run (args);
    if (command == "modfx")     return EditorModFxScenario::run (args);
    if (command == "delays")    return EditorDelayScenario::run (args);
    if (command == "utility")   return EditorUtilityScenario::run (args);
    if (command == "distfx")    return EditorDistFxScenario::run (args);
    if (command == "filterfx")  return EditorFilterFxScenario::run (args);
    if (command == "mainpanel") return EditorMainPanelScenario::run (args);
    if (command == "trepan")    return EditorTrePanScenario::run (args);

    // Reached only when no name matched, for instance with "Info" in place of "info".
    printUsage();
    return 2;
}
