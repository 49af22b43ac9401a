#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

/** One family's page of the gallery: captioned cells in a grid, each holding a drawing or a
    component in one of its states, rendered into a single image. */
class GallerySheet
{
public:
    using Drawing = std::function<void (juce::Graphics&, juce::Rectangle<int> area)>;

    explicit GallerySheet (juce::String title, int cellWidth = 150, int cellHeight = 80, int columns = 6);

    /** A cell drawn by the function into its area (the cell less its caption line). */
    void addDrawing (const juce::String& caption, Drawing);

    /** A cell showing the component as it paints now, at its own size, centred. The sheet keeps
        it alive until it is rendered, so set its look-and-feel and state before adding it. */
    void addComponent (const juce::String& caption, std::unique_ptr<juce::Component>);

    juce::Image render() const;

    /** A cell showing the component's snapshot fitted into the cell, for widgets larger than it. */
    void addScaled (const juce::String& caption, std::unique_ptr<juce::Component>);

private:
    struct Cell
    {
        juce::String caption;
        Drawing draw;
    };

    juce::String title;
    int cellWidth, cellHeight, columns;
    std::vector<Cell> cells;
    std::vector<std::unique_ptr<juce::Component>> components;
};

/** A component centred on a dark panel of the given size. */
std::unique_ptr<juce::Component> onDarkPanel (std::unique_ptr<juce::Component> widget, int width, int height);

inline void addScaled (GallerySheet& sheet, const juce::String& caption, std::unique_ptr<juce::Component> component)
{
    sheet.addScaled (caption, std::move (component));
}

/** The processor and the editor write the user's settings file; the gallery's must not reach
    the real one, so HOME points into a throw-away folder meanwhile. */
struct GalleryScratchHome
{
    GalleryScratchHome()
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~GalleryScratchHome()
    {
        if (previous != nullptr)
            setenv ("HOME", previousHome.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    const char* previous = getenv ("HOME");
    const juce::String previousHome { previous != nullptr ? juce::String (previous) : juce::String() };
    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("qo-gallery-home") };
};
