/*
 * Exercises PluginSettingState against a real settings file under the test home. The fixture
 * deletes that file around each test, so a test begins without stored settings unless it plants
 * some with writeFile. readSettingFile then loads the values, corrects them and writes them back,
 * and the tests compare the object's fields with the XML on disk, which readFile and valueOf parse
 * without the class under test.
 */
#include "processor/PluginSettingState.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace
{
juce::File settingsFile()
{
    return qotest::getTestHome().getChildFile (".config/Kelvorn/QO-Vorbel4.ini");
}

struct SettingsFileTest : ::testing::Test
{
    // Deleted before the test as well as after it, since a run that was cut short leaves its file
    // behind.
    void SetUp() override { settingsFile().deleteFile(); }
    void TearDown() override { settingsFile().deleteFile(); }

    static std::unique_ptr<juce::XmlElement> readFile() { return juce::XmlDocument::parse (settingsFile()); }

    // An absent key gives a marker text instead of an empty string, because a stored value may
    // itself be empty: midimap1 reads as "" while midimap0 reads as "<missing>".
    static juce::String valueOf (const juce::XmlElement& xml, const juce::String& key)
    {
        for (auto* e : xml.getChildWithTagNameIterator ("VALUE"))
            if (e->getStringAttribute ("name") == key)
                return e->getStringAttribute ("val");
        return "<missing>";
    }

    // Builds the XML form of a juce::PropertiesFile: a PROPERTIES root with one VALUE child per
    // key, holding name and val. Keys not in values are absent from the file, as in one stored
    // before they existed.
    static void writeFile (const juce::StringPairArray& values)
    {
        juce::XmlElement xml ("PROPERTIES");
        for (auto& key : values.getAllKeys())
        {
            auto* e = xml.createNewChildElement ("VALUE");
            e->setAttribute ("name", key);
            e->setAttribute ("val", values[key]);
        }
        settingsFile().getParentDirectory().createDirectory();
        ASSERT_TRUE (xml.writeTo (settingsFile()));
    }
};
} // namespace

TEST_F (SettingsFileTest, FirstStartWritesEveryKeyWithItsDefault)
{
    PluginSettingState settings;
    settings.readSettingFile();

    auto xml = readFile();
    ASSERT_NE (xml, nullptr) << "the file lives in ~/.config/Kelvorn";
    const auto home = qotest::getTestHome().getFullPathName();
    EXPECT_EQ (valueOf (*xml, "presetLocation"), home + "/.local/share/Audio/Presets/Kelvorn/QO-Vorbel4");
    EXPECT_EQ (valueOf (*xml, "presetLocation_mod"), home + "/.local/share/Audio/Presets/Kelvorn/QO-Tavrel");
    EXPECT_EQ (valueOf (*xml, "openglonoff"), "0");
    EXPECT_EQ (valueOf (*xml, "window_width"), "1140");
    EXPECT_EQ (valueOf (*xml, "window_height"), "650");
    // Compared as a number, so that the test does not depend on how the scale is spelled in the
    // file.
    EXPECT_DOUBLE_EQ (valueOf (*xml, "window_scalefactor").getDoubleValue(), 1.0);
    EXPECT_EQ (valueOf (*xml, "resize_rightcorner"), "1");
    EXPECT_EQ (valueOf (*xml, "skinmode"), "0");
    // The keys count from 1 to 128 and are present with an empty value; the two checks after the
    // loop pin both ends of that range.
    for (int n = 1; n <= 128; ++n)
        EXPECT_EQ (valueOf (*xml, "midimap" + juce::String (n)), "") << n;
    EXPECT_EQ (valueOf (*xml, "midimap0"), "<missing>");
    EXPECT_EQ (valueOf (*xml, "midimap129"), "<missing>");
    EXPECT_EQ (settings.skinMode, 0);
}

TEST_F (SettingsFileTest, ScaleIsClampedOnReadingAndWrittenBackSo)
{
    // The limits are 0.4 and 8. Text without a number reads as 0 and so ends at the lower limit,
    // while 1.5 and the limit 8 itself pass unchanged.
    const struct { const char* stored; float expected; } cases[] = {
        { "0.2", 0.4f }, { "0.25", 0.4f }, { "12", 8.0f }, { "not a number", 0.4f }, { "1.5", 1.5f }, { "8", 8.0f },
    };

    for (const auto& c : cases)
    {
        juce::StringPairArray values;
        values.set ("window_scalefactor", c.stored);
        writeFile (values);

        PluginSettingState settings;
        settings.readSettingFile();
        EXPECT_FLOAT_EQ (settings.windowScaleFactor, c.expected) << c.stored;
        EXPECT_FLOAT_EQ ((float) valueOf (*readFile(), "window_scalefactor").getDoubleValue(), c.expected) << c.stored;
    }
}

// The stored width decides whether the stored height counts. A stored 1140 equals the width a new
// instance starts with, so the stored 900 is ignored and 650 stays; a stored 1500 differs, so 900
// is taken with it.
TEST_F (SettingsFileTest, StoredHeightIsTakenOnlyWithAChangedWidth)
{
    juce::StringPairArray values;
    values.set ("window_width", "1140");
    values.set ("window_height", "900");
    writeFile (values);
    {
        PluginSettingState settings;
        settings.readSettingFile();
        EXPECT_EQ (settings.windowSize.width, 1140);
        EXPECT_EQ (settings.windowSize.height, 650) << "equal widths keep the current height";
    }

    // The map still holds the height 900, so writing it again restores that value whatever the
    // first instance left in the file.
    values.set ("window_width", "1500");
    writeFile (values);
    PluginSettingState settings;
    settings.readSettingFile();
    EXPECT_EQ (settings.windowSize.width, 1500);
    EXPECT_EQ (settings.windowSize.height, 900);
}

TEST_F (SettingsFileTest, UnchangedWriteLeavesTheFileUntouched)
{
    PluginSettingState settings;
    settings.readSettingFile();
    const auto before = settingsFile().getLastModificationTime();
    // Moving the stamp back an hour makes a rewrite visible even where the file system keeps
    // coarse times.
    settingsFile().setLastModificationTime (before - juce::RelativeTime::hours (1));
    // Read back instead of computed, since the file system may round the time it was given.
    const auto stamped = settingsFile().getLastModificationTime();

    settings.updateAndSaveSettingFile();
    EXPECT_EQ (settingsFile().getLastModificationTime(), stamped);

    // The counterpart: one changed field must lead to a write, or a save that did nothing at all
    // would pass the check above.
    settings.skinMode = 2;
    settings.updateAndSaveSettingFile();
    EXPECT_NE (settingsFile().getLastModificationTime(), stamped);
    EXPECT_EQ (valueOf (*readFile(), "skinmode"), "2");
}

TEST_F (SettingsFileTest, ChosenFolderIsStoredAndADismissedChooserChangesNothing)
{
    PluginSettingState settings;
    settings.readSettingFile();
    const auto chosen = qotest::getTestHome().getChildFile ("My Presets");

    settings.presetFolderChosen (chosen);
    EXPECT_EQ (settings.presetLocation.getValue().toString(), chosen.getFullPathName());
    EXPECT_EQ (valueOf (*readFile(), "presetLocation"), chosen.getFullPathName());

    // An empty juce::File is what a file chooser returns when it is dismissed; it must replace
    // neither the value in memory nor the one on disk.
    settings.presetFolderChosen (juce::File());
    EXPECT_EQ (settings.presetLocation.getValue().toString(), chosen.getFullPathName());
    EXPECT_EQ (valueOf (*readFile(), "presetLocation"), chosen.getFullPathName());

    settings.setPresetFolderPath ("/elsewhere");
    EXPECT_EQ (valueOf (*readFile(), "presetLocation"), "/elsewhere");
}

TEST_F (SettingsFileTest, AnotherInstanceSeesSavedChangesOnlyWhenCreatedAfterThem)
{
    PluginSettingState first;
    first.readSettingFile();
    // Assigning the fields changes this instance alone; updateAndSaveSettingFile puts them on
    // disk, where the second instance finds them.
    first.windowScaleFactor = 2.0f;
    first.modPresetLocation = "/units";
    first.updateAndSaveSettingFile();

    PluginSettingState second;
    second.readSettingFile();
    EXPECT_FLOAT_EQ (second.windowScaleFactor, 2.0f);
    EXPECT_EQ (second.modPresetLocation, "/units");
    EXPECT_TRUE (second.getPresetName().isEmpty());
}
