/*
 * Runs the demo in a fixed order: load the state, render the loop, write the sound files and
 * spectrogram, picture the editor, print the figures. The steps share one plug-in instance, so the
 * state has to go in before both the render and the editor. A failed load or write ends the run
 * with exit code 1, while a missing editor picture is only mentioned in the summary.
 */
#include "DemoRun.h"

#include "AudioFiles.h"
#include "DemoSong.h"
#include "DemoState.h"
#include "HostedState.h"
#include "OfflineRenderer.h"
#include "ShownEditor.h"
#include "SignalFigures.h"
#include "Spectrogram.h"
#include "XScreen.h"

#include <iostream>

namespace
{
// Takes the plug-in's own state, has it edited and hands the result back. When the edit yields
// nothing, setStateInformation is not called and the plug-in keeps the state it had.
bool loadDemoState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    const auto edited = hostedstate::edit (state, demostate::apply);
    if (edited.isEmpty())
        return false;
    plugin.setStateInformation (edited.getData(), (int) edited.getSize());
    return true;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream appends to a file that exists, so the old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}

/** The editor as a user meets it with the demo state loaded, read back from the screen. */
juce::String snapshotEditor (juce::AudioPluginInstance& plugin, const juce::File& file)
{
    if (! XScreen::isAvailable())
        return "skipped: no display (run under xvfb-run for it)";

    ShownEditor shown (plugin);
    auto* editor = shown.getEditor();
    if (editor == nullptr)
        return "skipped: the plug-in made no editor";

    // A few rounds of the panels' polling timers, so that every control shows the state.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    const auto image = XScreen::grab (editor->getScreenBounds());
    if (! image.isValid() || ! writePng (image, file))
        return "failed: cannot grab the editor into " + file.getFullPathName();
    return file.getFullPathName();
}
} // namespace

namespace demorun
{
int run (juce::AudioPluginInstance& plugin, const juce::File& folder, double rate, int block)
{
    folder.createDirectory();
    const auto inFile = folder.getChildFile ("demo-input.wav");
    const auto outFile = folder.getChildFile ("demo-output.wav");
    const auto spectrogramFile = folder.getChildFile ("demo-spectrogram.png");

    if (! loadDemoState (plugin))
    {
        std::cerr << "error: the plug-in's state holds no document of ours\n";
        return 1;
    }

    // With the silent bar at its end this is five bars of two seconds each at 120 bpm, so 10 s of
    // audio.
    const auto input = demosong::make (bpm, rate, bars);
    juce::AudioBuffer<float> output;
    {
        // The scope ends the renderer before any editor opens; output is declared outside it so
        // that the audio survives.
        OfflineRenderer renderer (plugin, rate, block);
        renderer.playTransport (bpm);
        renderer.prepare (500);
        output = renderer.render (input);
        plugin.releaseResources();
    }

    // The tests stop at the first write that fails, so files later in the chain are then not
    // written.
    if (! audiofiles::writeWav (inFile, input, rate) || ! audiofiles::writeWav (outFile, output, rate)
        || ! writePng (spectrogram::draw (input, output, rate), spectrogramFile))
    {
        std::cerr << "error: cannot write into " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto editorPicture = snapshotEditor (plugin, folder.getChildFile ("demo-editor.png"));
    // Two beats of 60 / 120 s each make a half bar of 1 s.
    const auto halfBar = 2.0 * 60.0 / bpm;
    std::cout << plugin.getName() << " (" << plugin.getPluginDescription().pluginFormatName << ") played "
              << bars << " bars at " << bpm << " bpm through the demo state:\n";
    for (const auto& line : demostate::describe())
        std::cout << "  " << line << "\n";
    std::cout << "  input:       " << inFile.getFullPathName() << "\n"
              << "  output:      " << outFile.getFullPathName() << "\n"
              << "  spectrogram: " << spectrogramFile.getFullPathName() << "\n"
              << "  editor:      " << editorPicture << "\n"
              << SignalFigures::measure (input, rate).describe ("input", halfBar, "half bar") << "\n"
              << SignalFigures::measure (output, rate).describe ("output", halfBar, "half bar") << "\n";
    return 0;
}
} // namespace demorun
