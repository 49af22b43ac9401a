#include "EditorCtrlSeqScenario.h"

#include "HostedState.h"
#include "PluginLoader.h"
#include "ShownEditor.h"
#include "XScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
// Places in the editor at 1160 x 760, from the main panel's and the panels' layouts.
const juce::Rectangle<int> stripTitle (913, 44, 96, 19);
const juce::Point<int> powerButton (884, 54);
const juce::Point<int> openButton (888, 154);
const juce::Point<int> windowMargin (400, 40);      // the grid window's top margin, over the filter section
const juce::Point<int> closeButton (1127, 328);
// The grid (main panel 190, 55; cells 24.75 x 18.25 from 1 px in): track 0, steps 2 and 5.
const juce::Point<int> gridStep2 (253, 65), gridStep5 (327, 65);
// The preview's track 0 over steps 2..5 once the window has closed.
const juce::Point<int> previewBlock (897, 186);

const juce::Colour windowColour (0xff1f1f1f);

void settle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool report (const char* what, bool ok, const juce::String& detail)
{
    std::cout << "ctrlseq " << what << ": " << (ok ? "ok" : "WRONG") << " (" << detail << ")\n";
    return ok;
}

juce::Colour pixelAt (juce::Component& editor, juce::Point<int> p)
{
    const auto image = XScreen::grab ({ editor.getScreenX() + p.x, editor.getScreenY() + p.y, 1, 1 });
    return image.isValid() ? image.getPixelAt (0, 0) : juce::Colours::transparentBlack;
}

int brightPixels (juce::Component& editor, juce::Rectangle<int> area)
{
    const auto image = XScreen::grab (area + editor.getScreenPosition());
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
    return count;
}

void clickAt (juce::Component& editor, juce::Point<int> p, int settleMs)
{
    XScreen::moveTo (editor.getScreenPosition() + p);
    settle (100);
    XScreen::click (editor.getScreenPosition() + p);
    settle (settleMs);
}

/** The first gate block stored in pattern 1 of the host's saved state, or a note why none. */
juce::String storedFirstBlock (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    auto document = hostedstate::document (state);
    if (document == nullptr)
        return "(no state of ours)";
    auto* node = hostedstate::findTag (*document, "gridptrn1");
    return node != nullptr ? node->getStringAttribute ("G_1", "(no block)") : "(no gridptrn1)";
}

/** The editor as the screen shows it, written as PNG. */
void savePicture (juce::Component& editor, const juce::File& file)
{
    const auto image = XScreen::grab (editor.getScreenBounds());
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    if (image.isValid() && stream.openedOk() && png.writeImageToStream (image, stream))
        std::cout << "saved " << file.getFullPathName() << "\n";
}

bool isBlue (juce::Colour c)
{
    return c.getBlue() > 200 && c.getRed() < 80;
}
} // namespace

namespace EditorCtrlSeqScenario
{
int run (const juce::StringArray& args)
{
    PluginLoader loader;
    juce::String error;
    auto plugin = loader.load (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]), 48000.0, 256, error);
    if (plugin == nullptr)
    {
        std::cerr << "error: " << error << "\n";
        return 1;
    }

    ShownEditor shown (*plugin);
    auto* editor = shown.getEditor();
    if (editor == nullptr)
        return 1;

    // Power on lights the strip's title and shows the preview with its Open button; Open puts
    // the grid window over the filter section.
    auto ok = editor->getWidth() == 1160 && editor->getHeight() == 760;
    const auto titleInkOff = brightPixels (*editor, stripTitle);
    clickAt (*editor, powerButton, 800);
    const auto titleInk = brightPixels (*editor, stripTitle);
    ok &= report ("strip", titleInkOff == 0 && titleInk > 30,
                  "\"CTRL SEQ\" ink " + juce::String (titleInkOff) + " off, " + juce::String (titleInk) + " on");
    clickAt (*editor, openButton, 800);
    const auto opened = pixelAt (*editor, windowMargin);
    ok &= report ("window opened", opened == windowColour, opened.toDisplayString (true));

    XScreen::moveTo (editor->getScreenPosition() + gridStep2);
    settle (200);
    XScreen::drag (editor->getScreenPosition() + gridStep2, editor->getScreenPosition() + gridStep5);
    settle (400);
    const auto drawn = pixelAt (*editor, { 290, 65 });
    ok &= report ("block drawn", isBlue (drawn), drawn.toDisplayString (true));
    const auto stored = storedFirstBlock (*plugin);
    ok &= report ("saved state", stored == "0_2_4", stored);
    if (args[2] == "--out")
        savePicture (*editor, juce::File::getCurrentWorkingDirectory().getChildFile (args[3]));

    clickAt (*editor, closeButton, 800);
    const auto closed = pixelAt (*editor, windowMargin);
    ok &= report ("window closed", closed != windowColour, closed.toDisplayString (true));
    const auto preview = pixelAt (*editor, previewBlock);
    ok &= report ("preview", isBlue (preview), preview.toDisplayString (true));

    return ok ? 0 : 1;
}
} // namespace EditorCtrlSeqScenario
