#pragma once

#include "GallerySheet.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

/** Helpers of the gallery pages that open the real editor. */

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

/** A drawing of a snapshot fitted into its cell without enlarging it. */
inline GallerySheet::Drawing picture (juce::Image image)
{
    return [image] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        const auto scale = juce::jmin (1.0f, (float) area.getWidth() / (float) image.getWidth(),
                                       (float) area.getHeight() / (float) image.getHeight());
        const auto size = juce::Rectangle<float> ((float) image.getWidth() * scale, (float) image.getHeight() * scale);
        g.drawImage (image, size.withCentre (area.toFloat().getCentre()), juce::RectanglePlacement::stretchToFit);
    };
}
