/*
 * Arranges twelve pattern buttons in a grid and leaves selection and value binding to the base
 * class. Clicks are passed on to the enclosing display context, which can then ask for the index
 * straight from the bound slider.
 */
#include "gui/widgets/TrigSeqPatternButton.h"

#include "gui/base/QoGuiContracts.h"

TrigSeqPatternButton::TrigSeqPatternButton()
    : QoSelectorButtons ({ "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L" }, { "Changes the pattern snapshots" },
                         [] (int index) { return std::make_unique<SnapButtonBase> (index); })
{
    followDelayMs = patternFollowDelayMs;
    setButtonLook (*buttonLaf);

    using T = QoVorbel4_ColorTheme;
    const auto& c = theme->colour;
    setButtonColours (c[T::accent].brighter (0.1f), c[T::controlBg], c[T::accent].darker (0.1f), juce::Colour (0xff121212));

    using B = juce::Button;
    for (int i = 0; i < numPatterns; ++i)
    {
        auto& b = getButton (i);
        b.getProperties().set ("fontsize", 0.95);
        b.getProperties().set ("cornerfactor", 2.0);
        b.getProperties().set ("outlinecolor", "ff606060");
        const int column = i % 6;
        // Each button joins its neighbours in the row and the one above or below. "H", index 7,
        // sits in row 1, column 1, and so connects at the top, left and right.
        const int rowEdge = i < 6 ? B::ConnectedOnBottom : B::ConnectedOnTop;
        b.setConnectedEdges (rowEdge | (column > 0 ? B::ConnectedOnLeft : 0) | (column < 5 ? B::ConnectedOnRight : 0));
    }
}

TrigSeqPatternButton::~TrigSeqPatternButton()
{
    // Must happen here: the base class's buttons are destroyed after buttonLaf.
    clearButtonLooks();
}

void TrigSeqPatternButton::resized()
{
    const int W = juce::jmax (getWidth(), 2) - 2;
    const int H = juce::jmax (getHeight(), 2) - 2;
    const int RH = H - juce::jmin (H, (int) (H * 0.5));
    // Slightly under a sixth of the width, so six columns always fit: W = 200 gives 32 each, and
    // X0 = 5 centres them.
    const int CW = (int) (W * 0.16);
    const int X0 = (int) ((W - 6 * CW) * 0.5) + 1;

    for (int i = 0; i < numPatterns; ++i)
        getButton (i).setBounds (X0 + (i % 6) * CW, 1 + (i / 6) * RH, CW, RH);
}

int TrigSeqPatternButton::getPatternIndex() const
{
    // Bypasses currentIndex, which may lag, and clamps so that the result can index the patterns.
    return juce::jlimit (0, numPatterns - 1, (int) indexSlider.getValue());
}

void TrigSeqPatternButton::indexClicked()
{
    if (auto* main = findParentComponentOfClass<QoCtrlSeqDisplayContext>())
        main->ctrlSeqPatternChanged();
}
