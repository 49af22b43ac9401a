// The built plug-in created, prepared, run and deleted over and over on a host thread that is not
// the message thread, through JUCE's own hosting, while the message thread keeps running (the
// plug-in's timers, JUCE's parameter state and an older instance's editor with it). An LV2 host
// may instantiate and clean up from any thread, and JUCE's LV2 host instantiates the plug-in
// again on every change of sample rate, and replaces the view of an open editor on every prepare.
// A VST3 host creates and releases the plug-in's objects on its UI thread only, so there the host
// thread prepares and runs what the message thread made, and hands it back to be released.
// JUCE's own hosting objects expect to be deleted on the message thread, or at least not while
// it handles what they queued (its LV2 host queues a message to itself on every restore): the
// host thread lets the message thread catch up before it releases an instance.
// Built with AddressSanitizer, a callback that overlaps a construction or a tear-down shows as a
// use after free.
#include "BareXServer.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

namespace
{
juce::File bundle;

constexpr int iterations = 200;
constexpr int blockSize = 256;

/** Calls a format's own createPluginInstance on the calling thread. JUCE's format manager would
    hand creation to the message thread, which an LV2 host need not do. */
struct CreateOnThisThread : juce::AudioPluginFormat
{
    static std::unique_ptr<juce::AudioPluginInstance> create (juce::AudioPluginFormat& format,
                                                              const juce::PluginDescription& description,
                                                              double rate, juce::String& error)
    {
        std::unique_ptr<juce::AudioPluginInstance> instance;
        const auto createPlugin = &CreateOnThisThread::createPluginInstance;
        (format.*createPlugin) (description, rate, blockSize,
                                [&] (std::unique_ptr<juce::AudioPluginInstance> created, const juce::String& message)
                                {
                                    instance = std::move (created);
                                    error = message;
                                });
        return instance;
    }
};

/** The bundle's format and the description of its plug-in, found on the message thread. */
struct FoundPlugin
{
    FoundPlugin()
    {
        juce::OwnedArray<juce::PluginDescription> found;
        const auto path = bundle.getFullPathName();
        if (path.endsWithIgnoreCase (".vst3"))
        {
            format = std::make_unique<juce::VST3PluginFormat>();
            format->findAllTypesForFile (found, path);
        }
        else
        {
            format = std::make_unique<juce::LV2PluginFormat>();
            format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
            for (const auto& uri : PluginLoader::lv2UrisFromManifest (bundle))
                format->findAllTypesForFile (found, uri);
        }
        if (found.isEmpty())
            throw std::runtime_error ("no plug-in in " + path.toStdString());
        description = *found.getFirst();
    }

    /** Runs work on the message thread and waits for it, where the format's threading rules
        keep creation and release there (VST3); else runs it on the calling thread. */
    void onCreatingThread (const std::function<void()>& work) const
    {
        if (dynamic_cast<juce::VST3PluginFormat*> (format.get()) != nullptr)
            onMessageThread (work);
        else
            work();
    }

    /** Runs work on the message thread after everything queued there before it; waits for it. */
    static void onMessageThread (const std::function<void()>& work)
    {
        juce::WaitableEvent done;
        juce::MessageManager::callAsync ([&] { work(); done.signal(); });
        done.wait();
    }

    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::PluginDescription description;
};

/** Prepares the instance at the rate, as a host does on a change of settings, and runs a few
    blocks of a sine through it. */
void prepareAndRun (juce::AudioPluginInstance& plugin, double rate)
{
    plugin.enableAllBuses();
    plugin.setRateAndBufferSizeDetails (rate, blockSize);
    plugin.prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> buffer (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;
    for (int block = 0; block < 4; ++block)
    {
        buffer.clear();
        for (int ch = 0; ch < plugin.getMainBusNumInputChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, 0.25f * std::sin (0.03f * (float) (block * blockSize + i)));
        plugin.processBlock (buffer, midi);
    }
}
} // namespace

TEST (HostedLifecycle, BuiltPreparedRunAndDeletedOnAHostThreadWhileTheMessageThreadRuns)
{
    FoundPlugin plugin;

    // An older instance lives on the message thread all along, with its editor open when there
    // is a display to open it on (JUCE's LV2 host needs one for any editor).
    juce::String error;
    auto previous = CreateOnThisThread::create (*plugin.format, plugin.description, 48000.0, error);
    ASSERT_NE (previous, nullptr) << error;
    prepareAndRun (*previous, 48000.0);
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::DocumentWindow window ("previous instance", juce::Colours::black, 0, true);
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty())
    {
        editor.reset (previous->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        window.setUsingNativeTitleBar (false);
        window.setContentNonOwned (editor.get(), true);
        window.setVisible (true);
    }

    std::atomic<int> completed { 0 };
    std::atomic<bool> finished { false };
    juce::String failure;
    std::thread host ([&]
    {
        for (int i = 0; i < iterations; ++i)
        {
            juce::String message;
            std::unique_ptr<juce::AudioPluginInstance> instance;
            plugin.onCreatingThread ([&] { instance = CreateOnThisThread::create (*plugin.format, plugin.description, 44100.0, message); });
            if (instance == nullptr)
            {
                failure = message;
                break;
            }
            prepareAndRun (*instance, 44100.0);
            prepareAndRun (*instance, 48000.0);
            instance->releaseResources();
            FoundPlugin::onMessageThread ([] {});
            plugin.onCreatingThread ([&] { instance.reset(); });
            ++completed;
        }
        finished = true;
    });

    while (! finished.load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    host.join();

    EXPECT_EQ (completed.load(), iterations) << failure;
    window.clearContentComponent();
    editor.reset();
}

namespace
{
/** Resizes a window on a connection of its own, so that JUCE hears of it only from the X
    server, in order after what the server told it before. Defined below, away from Xlib's macros. */
void resizeBehindJucesBack (juce::Component& window, int width, int height);

/** A small window that does a deed when the X server resizes it. */
struct Tripwire : juce::Component
{
    void resized() override
    {
        if (deed)
            std::exchange (deed, nullptr)();
    }

    std::function<void()> deed;
};
} // namespace

TEST (HostedLifecycle, AViewReplacedWhileItsResizeIsAnsweredLeavesNothingBehind)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs a display";

    // JUCE's LV2 host replaces the plug-in's view on every prepareToPlay while its window stays
    // open. Here the view's windows are resized, the X server's notices of that are read, and the
    // host prepares while they are being handled: what the view queued in answer must not run on
    // the view that was replaced.
    FoundPlugin plugin;
    juce::String error;
    auto instance = CreateOnThisThread::create (*plugin.format, plugin.description, 48000.0, error);
    ASSERT_NE (instance, nullptr) << error;
    prepareAndRun (*instance, 48000.0);
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    juce::DocumentWindow window ("open editor", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (false);
    window.setContentNonOwned (editor.get(), true);
    window.setVisible (true);
    Tripwire tripwire;
    tripwire.setBounds (1200, 0, 40, 40);
    tripwire.addToDesktop (0);
    tripwire.setVisible (true);
    auto* messages = juce::MessageManager::getInstance();
    messages->runDispatchLoopUntil (300);

    const auto size = window.getBounds();
    int prepares = 0;
    for (int i = 0; i < 20; ++i)
    {
        window.setSize (size.getWidth(), size.getHeight() + (i + 1) % 2);
        juce::Desktop::getMousePosition(); // a round trip: the notices are read, not yet handled
        tripwire.deed = [&] { prepareAndRun (*instance, 48000.0); ++prepares; };
        resizeBehindJucesBack (tripwire, 40 + (i + 1) % 2, 40);
        messages->runDispatchLoopUntil (0);  // the notices, in order: the view answers, the host prepares
        messages->runDispatchLoopUntil (20); // what the replaced view left queued
    }

    EXPECT_GT (prepares, 0) << "the X server's notices never reached the window";
    EXPECT_GT (editor->getWidth(), 0);
    tripwire.deed = nullptr;
    window.clearContentComponent();
    editor.reset();
    instance->releaseResources();
}

int main (int argc, char** argv)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty())
        prepareBareXServer();

    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    if (argc != 2)
    {
        std::cerr << "usage: qo_tests_hostlifecycle <bundle> [gtest options]\n";
        return 2;
    }
    bundle = juce::File (juce::String::fromUTF8 (argv[1]));
    return RUN_ALL_TESTS();
}

#include <X11/Xlib.h>

namespace
{
void resizeBehindJucesBack (juce::Component& window, int width, int height)
{
    static Display* const display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;
    XResizeWindow (display, (::Window) window.getWindowHandle(), (unsigned int) width, (unsigned int) height);
    XSync (display, False);
}
} // namespace
