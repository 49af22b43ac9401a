#pragma once

#include "gui/base/QoVorbel4_ColorTheme.h"
#include "gui/laf/QoCLAF_TextLabels.h"
#include "gui/laf/buttons/QoCLAF_ModSelButton.h"

class AddComp;

/** The panel both add menus show as their single item: labelled columns of unit buttons over a
    tiled ornament; units already in the rack are disabled. A click inserts the unit at the slot's
    index and closes the menu. The slot is held weakly: the rack rebuilds its slots on every
    change, also while the menu is open, and then a click only closes the menu.
    [message thread] */
class AddMenuContent : public juce::PopupMenu::CustomComponent
{
public:
    struct Entry
    {
        juce::String text;
        int id;
        /** False for a button that is set up but never laid out: it keeps a zero size and never
            shows, and the rows of its column close up. */
        bool laidOut = true;
    };

    struct Column
    {
        juce::String label;
        juce::Colour colour;
        std::vector<Entry> entries;
    };

    /** How one of the two menus looks. */
    struct Style
    {
        float labelShare, buttonInset, buttonFont, labelFont;
        float offDarker;
        juce::Colour background;
        bool fxLook;
    };

    void resized() override;
    void getIdealSize (int& width, int& height) override;

    /** The button of unit id, or null where the menu has none. */
    juce::TextButton* getButton (int id);
    juce::Label& getLabel (int column) { return *labels[(size_t) column]; }
    const juce::DrawablePath& getBackground() const noexcept { return background; }

protected:
    AddMenuContent (int idealWidth, int idealHeight, AddComp& slot, const std::vector<bool>& available,
                    std::vector<Column> columns, Style style, juce::Path tile, int numIds);

private:
    void setUpButton (juce::TextButton&, const juce::String& text, juce::Colour, bool available, int id);
    void chosen (int id);

    juce::SharedResourcePointer<QoVorbel4_ColorTheme> theme;
    juce::SharedResourcePointer<QoCLAF_Label> labelLaf;
    juce::SharedResourcePointer<QoCLAF_ModSelButton> buttonLaf;
    const std::vector<Column> columns;
    const Style style;
    const juce::Path tile;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    std::vector<std::unique_ptr<juce::Label>> labels;
    const int idealWidth, idealHeight;
    juce::DrawablePath background;
    juce::Component::SafePointer<AddComp> slot;
    const int insertIndex;
};

/** The modulation rack's add menu: ten modulator types, one button per slot (ModId). */
class ModAddMenuContent2 : public AddMenuContent
{
public:
    static constexpr int numIds = 56;
    ModAddMenuContent2 (int idealWidth, int idealHeight, AddComp& slot, const std::vector<bool>& available);
};

/** The FX rack's add menu: nine categories of effect types (FxId). The multi-tap delay's button
    is never laid out, so that unit cannot be added here; it still comes into the rack through a
    preset or the stored rack order. */
class FxAddMenuContent2 : public AddMenuContent
{
public:
    static constexpr int numIds = 43;
    FxAddMenuContent2 (int idealWidth, int idealHeight, AddComp& slot, const std::vector<bool>& available);
};
