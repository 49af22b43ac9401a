// Renders every look-and-feel family of the editor, in its states, to one PNG per family.
// Headless: needs no display.
//   qo_gallery [--out <folder>] [family...]

#include <iostream>

#include "GalleryFamilies.h"
#include "gui/laf/QoCLAF_Base.h"

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    juce::File outFolder = juce::File::getCurrentWorkingDirectory().getChildFile ("gallery");
    juce::StringArray wanted;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--out" && i + 1 < argc)
            outFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else
            wanted.add (arg);
    }

    // As in the editor: every font resolves through the base look-and-feel.
    juce::SharedResourcePointer<QoCLAF_Base> lookAndFeel;
    lookAndFeel->installAsDefault();

    if (! outFolder.createDirectory())
    {
        std::cerr << "cannot create " << outFolder.getFullPathName() << "\n";
        return 1;
    }

    int failures = 0;
    for (const auto& family : galleryFamilies())
    {
        if (! wanted.isEmpty() && ! wanted.contains (family.name))
            continue;

        GallerySheet sheet (family.name, family.cellWidth, family.cellHeight, family.columns);
        family.fill (sheet);

        const auto file = outFolder.getChildFile (juce::String (family.name) + ".png");
        file.deleteFile();
        juce::FileOutputStream stream (file);
        if (stream.openedOk() && juce::PNGImageFormat().writeImageToStream (sheet.render(), stream))
        {
            std::cout << "wrote " << file.getFullPathName() << "\n";
        }
        else
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            ++failures;
        }
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    return failures == 0 ? 0 : 1;
}
