#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

/** The editor stores its window scale in the user's settings; a gallery page that opens the
    editor must not reach the real ones, so HOME points into a throw-away folder meanwhile. */
struct ScopedScratchHome
{
    ScopedScratchHome()
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedScratchHome()
    {
        if (previous != nullptr)
            setenv ("HOME", previousHome.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    const char* previous = getenv ("HOME");
    const juce::String previousHome { previous != nullptr ? juce::String (previous) : juce::String() };
    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("qo-gallery-home") };
};
