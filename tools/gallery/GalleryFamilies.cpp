/*
 * Ties page names to the functions that fill their sheets and hands the table out through
 * galleryFamilies(). Three of those functions are written here, for the typefaces, the base
 * look-and-feel and the icons. They add captioned lambdas to the sheet, which draw into the cell
 * rectangle they are given. The lambdas capture by value, so a drawing does not depend on locals
 * of the function that added it. A table row without sizes takes the GalleryFamily defaults, 150
 * by 80 cells in 6 columns.
 */
#include "GalleryFamilies.h"

#include "gui/laf/QoCLAF_Base.h"
#include "gui/laf/QoIconLibrary.h"

namespace
{
const juce::Colour ink (0xffdddddd);

// Returns a fresh rectangle, so callers may slice it with removeFromTop or removeFromBottom
// without changing the cell. A 150 by 80 cell with the default margin leaves 134 by 64.
juce::Rectangle<float> inner (juce::Rectangle<int> area, float margin = 8.0f)
{
    return area.toFloat().reduced (margin);
}

//==============================================================================
// Typefaces: each name the look-and-feels use, drawn through the base look-and-feel.
void fillTypefaces (GallerySheet& sheet)
{
    // The names are string literals, so the pointers copied into the lambdas stay valid after the
    // loop.
    for (auto name : { "Thin", "Light", "Regular", "Medium", "SemiBold", "Bold", "Black", "Numb", "Numb2", "unknown name" })
        sheet.addDrawing (name, [name] (juce::Graphics& g, juce::Rectangle<int> area)
        {
            // The slice height comes from the full cell, not the reduced one: in an 80 px cell
            // this line gets 40 px, from y 8 to 48.
            QoCLAF_Base::drawText (g, "Vorbel 0123", name, inner (area).removeFromTop (area.getHeight() * 0.5f), 0.8f, ink,
                                   juce::Justification::centred);
            // Cut from a new inner rectangle, not from what the upper line left over: in an 80 px
            // cell it is 28 px high, from y 44 to 72, so the two boxes overlap by 4 px.
            QoCLAF_Base::drawText (g, "TILT EQ -6.5 dB", name, inner (area).removeFromBottom (area.getHeight() * 0.35f), 0.8f, ink,
                                   juce::Justification::centred);
        });
}

//==============================================================================
// The base look-and-feel's own drawings: fitted text, bubbles, lasso and call-out boxes.
struct GalleryBubble : juce::BubbleComponent
{
    // BubbleComponent leaves both methods pure virtual. Empty bodies are enough here, because
    // drawBubble is handed the tip and the body rectangle directly.
    void getContentSize (int& w, int& h) override { w = h = 0; }
    void paintContent (juce::Graphics&, int, int) override {}
};

void fillBase (GallerySheet& sheet)
{
    // The lambdas below copy this pointer, and each copy counts as a user of the shared
    // look-and-feel, so it stays alive as long as a drawing that needs it.
    const juce::SharedResourcePointer<QoCLAF_Base> laf;
    const juce::String longText ("A text much longer than its box");

    struct Fitted { const char* caption; juce::String text; bool ellipsis; };
    // "Resonance amount" appears under both functions on purpose of comparison: in the same box
    // drawText squeezes it while drawText2 cuts it.
    for (const auto& row : { Fitted { "drawText fits", "Cutoff", false }, Fitted { "drawText squeezes", "Resonance amount", false },
                             Fitted { "drawText cuts", longText, false }, Fitted { "drawText2 squeezes", "Resonance", true },
                             Fitted { "drawText2 cuts", "Resonance amount", true } })
        sheet.addDrawing (row.caption, [row] (juce::Graphics& g, juce::Rectangle<int> area)
        {
            // The box is 90 by 24 whatever the cell size, and its outline shows where the text has
            // to end.
            const auto box = area.toFloat().withSizeKeepingCentre (90.0f, 24.0f);
            g.setColour (juce::Colour (0xff4e4e4e));
            g.drawRect (box, 1.0f);
            (row.ellipsis ? QoCLAF_Base::drawText2 : QoCLAF_Base::drawText) (g, row.text, "Medium", box, 0.6f, ink, juce::Justification::centred);
        });

    struct Bubble { const char* caption; juce::Point<float> tip; juce::Rectangle<float> body; };
    // Coordinates count from the cell's corner and suit a 150 by 80 cell. In the first row the
    // body ends at y 50 and the tip lies at y 70, which leaves 20 px for the arrow.
    for (const auto& row : { Bubble { "bubble, tip below", { 75, 70 }, { 15, 10, 120, 40 } },
                             Bubble { "bubble, tip above", { 40, 5 }, { 15, 30, 120, 40 } },
                             Bubble { "bubble, tip left", { 5, 40 }, { 40, 15, 100, 50 } },
                             Bubble { "bubble, empty body", { 75, 40 }, { 75, 40, 0, 0 } } })
        sheet.addDrawing (row.caption, [row, laf] (juce::Graphics& g, juce::Rectangle<int> area)
        {
            GalleryBubble bubble;
            bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff303030));
            bubble.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffa0a0a0));
            g.setOrigin (area.getPosition());
            laf->drawBubble (g, bubble, row.tip, row.body);
        });

    sheet.addDrawing ("lasso", [laf] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        juce::LassoComponent<int> lasso;
        lasso.setColour (juce::LassoComponent<int>::lassoOutlineColourId, juce::Colours::white);
        lasso.setSize (100, 50);
        // Half the lasso's 100 by 50 size is taken off the centre, because the lasso is drawn from
        // its own top left corner.
        g.setOrigin (area.getCentre() - juce::Point<int> (50, 25));
        laf->drawLasso (g, lasso);
    });

    sheet.addDrawing ("call-out box", [laf] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        juce::Component parent, content;
        parent.setSize (area.getWidth(), area.getHeight());
        content.setSize (80, 30);
        // Given a parent, the box becomes its child instead of opening a desktop window. Parent
        // and content are declared first, so the box is destroyed before them.
        juce::CallOutBox box (content, { 60, 0, 20, 10 }, &parent);
        box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff303030));
        box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff808080));
        juce::Path outline;
        // The arrow tip at y 6 lies 14 px above the body, whose top edge is at y 20.
        outline.addBubble ({ 15, 20, 110, 45 }, { 0, 0, 140, 80 }, { 70, 6 }, 4.0f, 8.0f);
        juce::Image shadow;
        g.setOrigin (area.getPosition());
        laf->drawCallOutBoxBackground (box, g, outline, shadow);
    });

    sheet.addDrawing ("label, default font", [] (juce::Graphics& g, juce::Rectangle<int> area)
    {
        juce::Label label ({}, "Label 15 px");
        label.setColour (juce::Label::textColourId, ink);
        label.setSize (130, 24);
        g.setOrigin (area.getCentre() - juce::Point<int> (65, 12));
        // Paints straight into the cell, so the label needs neither a parent nor a window.
        label.paintEntireComponent (g, false);
    });
}

//==============================================================================
// Icons: every icon of the library fitted into its cell; the response curves and step shapes
// are stroked as their users stroke them, the rest filled.
void fillIcons (GallerySheet& sheet)
{
    const juce::SharedResourcePointer<QoIconLibrary> icons;

    for (int i = 0; i < QoIconLibrary::numIcons; ++i)
    {
        const auto id = (QoIconId) i;
        sheet.addDrawing (QoIconLibrary::nameOf (id), [id, icons] (juce::Graphics& g, juce::Rectangle<int> area)
        {
            // A copy, so the transform below leaves the library's own path as it was.
            auto path = icons->get (id);
            const auto target = inner (area, 10.0f);
            path.applyTransform (path.getTransformToScaleToFit (target, true));
            g.setColour (ink);

            // The choice rests on the order of QoIconId: from stepFlat on, icons are stroked, 1 px
            // wide before lpPath and 2 px from there. An icon inserted into the enum on the wrong
            // side of these marks would be drawn the wrong way. Stroking follows the scaling, so
            // the widths are in cell pixels.
            if (id >= QoIconId::stepFlat)
                g.strokePath (path, juce::PathStrokeType (id >= QoIconId::lpPath ? 2.0f : 1.0f));
            else
                g.fillPath (path);
        });
    }
}

//==============================================================================
const std::vector<GalleryFamily> families = {
    { "typefaces", fillTypefaces },
    { "base", fillBase },
    { "icons", fillIcons },
    { "knobs", fillKnobLooks },
    { "numboxes", fillNumberBoxLooks },
    { "sliders", fillSliderLooks },
    { "textbuttons", fillTextButtons },
    { "modebuttons", fillModeButtons },
    { "optionbuttons", fillOptionButtons },
    { "barbuttons", fillBarButtons },
    { "iconbuttons", fillIconButtons },
    { "picturebuttons", fillPictureButtons },
    { "labels", fillTextLabelLooks },
    { "comboboxes", fillComboBoxLooks },
    { "menus", fillMenuLooks },
    { "tabs-scrollbars", fillTabAndScrollbarLooks },
    { "waveforms", fillWaveformLooks },
    { "theme", fillTheme },
    { "guibase", fillGuiBase },
    { "modknobs", fillModKnobs },
    { "editor", fillEditorWindow },
    { "rackframes", fillRackFrames },
    { "addmenus", fillAddMenus },
    { "selectors", fillSelectors },
    { "stepseqwindow", fillStepSeqWindow, 520, 330, 3 },
    { "filterdisplays", fillFilterDisplays, 220, 120, 4 },
    { "modrack", fillModRack, 580, 330, 2 },
    { "filtersection", fillFilterSection, 880, 350, 2 },
    { "ctrlseq", fillCtrlSeq, 600, 420, 3 },
    { "fxrack", fillFxRack, 480, 200, 3 },
    { "timefxpanels", fillTimeFxPanels, 520, 420, 3 },
    { "modunits", fillModUnits, 1100, 300, 1 },
    { "shaperstep", fillShaperStepUnits, 580, 330, 2 },
    { "modpanels", fillModPanels, 580, 330, 2 },
    { "modfxpanels", fillModFxPanels, 520, 420, 3 },
    { "utilityreverbpanels", fillUtilityReverbPanels, 520, 420, 4 },
    { "dyndistpanels", fillDynDistPanels, 520, 420, 3 },
    { "filterfxpanels", fillFilterFxPanels, 520, 420, 3 },
    { "delaypanels", fillDelayPanels, 820, 420, 2 },
};
} // namespace

const std::vector<GalleryFamily>& galleryFamilies()
{
    // The vector is built during static initialisation, so this must not be called from another
    // file's static initialiser. Afterwards the reference holds for the rest of the run.
    return families;
}
