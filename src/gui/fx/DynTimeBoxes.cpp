#include "gui/fx/DynTimeBoxes.h"

#include "gui/fx/FxDynamicsText.h"

namespace
{
int boxesShare (float factor, int n) noexcept { return (int) (factor * (float) n); }
} // namespace

void DynTimeBoxes::make (FxPanelMakers& make)
{
    const char* names[] { "Attack", "Release" };
    const char* tips[] { "Sets the attack time", "Sets the release time" };
    juce::Slider* boxes[] { &attack, &release };
    for (size_t k = 0; k < 2; ++k)
    {
        make.label (labels[k], names[k], make.textColour(), 0.8f);
        make.slider (*boxes[k], names[k], tips[k]);
        FxPanelMakers::frameNumberBox (*boxes[k], 0.67);
    }
}

void DynTimeBoxes::bind (juce::ValueTree unitTree, QoParamAttacher& attacher, const juce::String& attackId, float attackDefault,
                         const juce::String& releaseId, float releaseDefault)
{
    attacher.attachToSlider (unitTree, attackId, attackDefault, { 0.0, 1.0 }, attack);
    attack.textFromValueFunction = FxDynamicsText::attackText;
    attacher.attachToSlider (unitTree, releaseId, releaseDefault, { 0.0, 1.0 }, release);
    release.textFromValueFunction = FxDynamicsText::releaseText;
}

void DynTimeBoxes::layOut (juce::Rectangle<int> frame, int pad)
{
    const int vpad = boxesShare (0.105f, frame.getHeight());
    const int w = juce::jmax (frame.getWidth() - 2 * pad, 0), h = juce::jmax (frame.getHeight() - 2 * vpad, 0);
    const int p = juce::jmax (boxesShare (0.035f, h), 1);
    const int iw = juce::jmax (w - 2 * p, 0), ih = juce::jmax (h - 2 * p, 0);
    const int x = frame.getX() + pad + p, y = frame.getY() + vpad + p;
    const int colw = boxesShare (0.465f, iw), rowh = boxesShare (0.47f, ih);
    const int captionH = rowh - juce::jmin (rowh, juce::jlimit (1, 8, boxesShare (0.1f, rowh)));
    labels[0].setBounds (x, y, colw, captionH);
    attack.setBounds (x, y + rowh, colw, ih - rowh);
    const int rightW = juce::jmin (iw - colw, colw), rx = x + iw - rightW;
    labels[1].setBounds (rx, y, rightW, captionH);
    release.setBounds (rx, y + rowh, rightW, ih - rowh);
}

void DynTimeBoxes::setEnabled (bool on)
{
    for (juce::Component* c : std::initializer_list<juce::Component*> { &labels[0], &labels[1], &attack, &release })
        c->setEnabled (on);
}
