/*
 * Collects captioned drawings and lays them out as a grid on one image. Live components, snapshots
 * and free drawings all end up as callbacks in one list, in the order added. They run only in
 * render(), which hands each its cell's rectangle and clips to it, so whatever a callback captures
 * must still be valid then. Two helpers prepare content: one sets a widget on a dark background,
 * the other turns an image into a callback.
 */
#include "GallerySheet.h"

#include "gui/laf/QoCLAF_Base.h"

namespace
{
constexpr int margin = 10;
constexpr int titleHeight = 30;
constexpr int captionHeight = 16;
const juce::Colour sheetColour (0xff1e2127);
const juce::Colour cellColour (0xff2a2d33);
const juce::Colour textColour (0xffc5c5c5);
} // namespace

GallerySheet::GallerySheet (juce::String sheetTitle, int width, int height, int numColumns)
    : title (std::move (sheetTitle)), cellWidth (width), cellHeight (height), columns (numColumns)
{
}

void GallerySheet::addDrawing (const juce::String& caption, Drawing draw)
{
    cells.push_back ({ caption, std::move (draw) });
}

void GallerySheet::addComponent (const juce::String& caption, std::unique_ptr<juce::Component> component)
{
    // The vector may move its unique_ptrs as it grows, but the component itself stays at the same
    // address, so the callback can keep this bare pointer while the sheet lives.
    auto* shown = component.get();
    components.push_back (std::move (component));
    addDrawing (caption, [shown] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        const auto bounds = shown->getLocalBounds().withCentre (area.getCentre());
        juce::Graphics::ScopedSaveState state (g);
        // Clipped before the origin moves, because area is in sheet coordinates.
        g.reduceClipRegion (area);
        g.setOrigin (bounds.getPosition());
        shown->paintEntireComponent (g, false);
    });
}

void GallerySheet::addScaled (const juce::String& caption, std::unique_ptr<juce::Component> component)
{
    // The picture is taken at once and the component is destroyed on return, whereas addComponent
    // keeps it and paints it at render time.
    const auto image = component->createComponentSnapshot (component->getLocalBounds());
    addDrawing (caption, [image] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        g.drawImageWithin (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::RectanglePlacement::centred);
    });
}

std::unique_ptr<juce::Component> onDarkPanel (std::unique_ptr<juce::Component> widget, int width, int height)
{
    struct Panel : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff303132)); }
        std::unique_ptr<juce::Component> content;
    };

    auto panel = std::make_unique<Panel>();
    panel->setSize (width + 8, height + 8);
    widget->setBounds (4, 4, width, height);
    panel->addAndMakeVisible (*widget);
    // addAndMakeVisible takes no ownership, so the panel stores the widget to keep it alive.
    panel->content = std::move (widget);
    return panel;
}

juce::Image GallerySheet::render() const
{
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows. An empty sheet still gets one
    // row.
    const int rows = juce::jmax (1, ((int) cells.size() + columns - 1) / columns);
    const int width = margin + columns * (cellWidth + margin);
    const int height = titleHeight + margin + rows * (cellHeight + captionHeight + margin);

    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (sheetColour);
    QoCLAF_Base::drawText (g, title, "Medium", juce::Rectangle<int> (margin, 4, width - 2 * margin, titleHeight - 8).toFloat(),
                           0.9f, textColour, juce::Justification::centredLeft);

    for (size_t i = 0; i < cells.size(); ++i)
    {
        const int column = (int) i % columns, row = (int) i / columns;
        const juce::Rectangle<int> cell (margin + column * (cellWidth + margin),
                                         titleHeight + row * (cellHeight + captionHeight + margin),
                                         cellWidth, cellHeight + captionHeight);
        auto area = cell;
        const auto captionArea = area.removeFromBottom (captionHeight);

        g.setColour (cellColour);
        g.fillRect (area);
        {
            // Undoes the clip and any origin or colour a drawing sets, so one cell can't disturb
            // the next.
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (area);
            cells[i].draw (g, area);
        }
        QoCLAF_Base::drawText (g, cells[i].caption, "Regular", captionArea.toFloat(), 0.75f, textColour,
                               juce::Justification::centred);
    }

    return image;
}

GallerySheet::Drawing fittedPicture (juce::Image image)
{
    return [image] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        // Shrinks but never enlarges: 800 x 200 in a 400 x 300 area gives the minimum of 1, 0.5
        // and 1.5, so it is drawn at 400 x 100, centred.
        const auto scale = juce::jmin (1.0f, (float) area.getWidth() / (float) image.getWidth(),
                                       (float) area.getHeight() / (float) image.getHeight());
        const auto size = juce::Rectangle<float> ((float) image.getWidth() * scale, (float) image.getHeight() * scale);
        g.drawImage (image, size.withCentre (area.toFloat().getCentre()), juce::RectanglePlacement::stretchToFit);
    };
}
