/*
 * Tests the presenter behind the settings dialog without any widgets. Settings are loaded from ini
 * text written to a temporary file, and a TPropertiesPresenter is built over them with fixed
 * language, team and port lists. Its PropertiesForm is then read and changed the way the dialog's
 * controls would do it, and Ok() writes the file, which is read back key by key. PointerPorts and
 * PointerPortLabel are tested too: they list and label the pointer devices found under a given
 * device folder.
 */
#include "ui/settings/PropertiesPresenter.h"

#include "common/IniFile.h"
#include "config/Properties.h"
#include "tests/support/TempDir.h"
#include "ui/settings/PointerPorts.h"

#include <fstream>
#include <gtest/gtest.h>

namespace th::ui {
namespace {

namespace fs = std::filesystem;

class PropertiesPresenterTest : public ::testing::Test {
protected:
    // Loads the settings from an ini text, as the program does at start.
    TfrmProperties& Settings(const std::string& ini) {
        // Overwrites the file each time, so one test can load several settings texts in turn into
        // the same TfrmProperties.
        std::ofstream(file) << ini;
        settings.Load(file, "1234");
        return settings;
    }
    // Reads the key back from disk; an absent key gives "<missing>".
    std::string Stored(const char* section, const char* key) {
        return IniFile::Load(file).Read(section, key).value_or("<missing>");
    }
    // Languages are given as code and description, and teams as name and id. The ports default to
    // COM1 to COM3, so index 1 is COM2 and index 2 is COM3.
    TPropertiesPresenter Presenter(std::vector<std::string> ports = {"COM1", "COM2", "COM3"}) {
        return TPropertiesPresenter(
            settings, {{"HUN", "Magyar"}, {"ENG", "English"}, {"ITA", "Italiano"}},
            {{"Vasvári Sólymok", 3}, {"Dunamenti Atomok", 9}}, std::move(ports));
    }

    // dir is declared before file, so the folder exists when the path is formed from it.
    test::TempDir dir{"th_ui_props"};
    fs::path file = dir / "tallyhoop.ini";
    TfrmProperties settings;
};

TEST_F(PropertiesPresenterTest, ControlsShowTheStoredValues) {
    Settings("[APPLICATION]\nLANGUAGE=ENG\nCOMPORT=com2\nMY_TEAM=9\nRENDEZES=RENDEZES_MEZSZAM\n"
             "GAMELENGTH=12\nAUTO_SAVE=NO\nAUTO_SAVE_PERC=4\nINPUT=INPUT_KEYBOARD\n"
             "VERSION={62AF97DF-9FFA-4720-B30C-36725169E2E0}\n");
    auto p = Presenter();
    const PropertiesForm& f = p.Form();
    // Languages and teams come sorted; the stored ones are selected.
    ASSERT_EQ(f.languages.size(), 3u);
    // English sorts before Italiano and Magyar, so the stored ENG lands at index 0.
    EXPECT_EQ(f.languages[0].description, "English");
    EXPECT_EQ(f.languageIndex, 0);
    // Team id 9 is stored, and Dunamenti sorts before Vasvári, so the selected team is the first
    // one.
    EXPECT_EQ(f.teams[0].name, "Dunamenti Atomok");
    EXPECT_EQ(f.teamIndex, 0);
    // The stored com2 matches COM2 at index 1 of the default ports.
    EXPECT_EQ(f.comPortIndex, 1); // without regard to case
    // RENDEZES_MEZSZAM leaves order by name off.
    EXPECT_FALSE(f.orderByName);
    EXPECT_FALSE(f.length10);
    EXPECT_TRUE(f.length12);
    EXPECT_FALSE(f.autoSave);
    // The minutes field is disabled because auto save is off, yet it keeps the stored 4.
    EXPECT_FALSE(f.autoSavePercEnabled);
    EXPECT_EQ(f.autoSavePerc, 4);
    EXPECT_FALSE(f.serialMouse);
    EXPECT_EQ(f.editionLine, "Software version: English");
}

TEST_F(PropertiesPresenterTest, TeamsSortByTheInterfaceLanguagesAlphabet) {
    // The same three teams sort differently per language. In Hungarian Cs is a letter of its own
    // after C, so Czakó comes before Csepel; in English Csepel comes first. Zala is last in both.
    for (const auto& [language, first] : {std::pair{"HUN", "Czakó SE"}, {"ENG", "Csepel SC"}}) {
        Settings(std::string("[APPLICATION]\nLANGUAGE=") + language + "\n");
        // Empty language and port lists are accepted; only the team order is checked.
        TPropertiesPresenter p(settings, {}, {{"Zala KK", 1}, {"Csepel SC", 2}, {"Czakó SE", 3}},
                               {});
        EXPECT_EQ(p.Form().teams[0].name, first) << language;
        EXPECT_EQ(p.Form().teams[2].name, "Zala KK") << language;
    }
}

TEST_F(PropertiesPresenterTest, OkWritesWhatTheRulesSay) {
    Settings("[APPLICATION]\nVERSION=hand written\nGAMELENGTH=11\nCOMPORT=COM9\nMY_TEAM=42\n"
             "AUTO_SAVE=YES\nAUTO_SAVE_PERC=3\n");
    auto p = Presenter();
    // 11 matches neither radio button, COM9 is not among the ports and team 42 is not in the list,
    // so nothing is selected.
    EXPECT_FALSE(p.Form().length10);
    EXPECT_FALSE(p.Form().length12);
    EXPECT_EQ(p.Form().comPortIndex, -1);
    EXPECT_EQ(p.Form().teamIndex, -1);
    p.SetAutoSave(false);
    p.SetAutoSavePerc(5); // disabled: ignored
    p.Ok();
    // With neither length chosen 10 is written; no selected port writes an empty COMPORT and no
    // selected team writes -1.
    EXPECT_EQ(Stored("APPLICATION", "GAMELENGTH"), "10");
    EXPECT_EQ(Stored("APPLICATION", "COMPORT"), "");
    EXPECT_EQ(Stored("APPLICATION", "MY_TEAM"), "-1");
    EXPECT_EQ(Stored("APPLICATION", "AUTO_SAVE"), "NO");
    // The stored 3 is not kept either: with auto save off the minutes are written as 1.
    EXPECT_EQ(Stored("APPLICATION", "AUTO_SAVE_PERC"), "1");
    // VERSION is written back exactly as it was read.
    EXPECT_EQ(Stored("APPLICATION", "VERSION"), "hand written");
    // The proxy password key is written even though no password was entered.
    EXPECT_EQ(Stored("CONNECTION", "PROXY_PASSWORD"), "00");

    // A second OK with changes; the fields change with the file.
    auto again = Presenter();
    again.Form().languageIndex = 2; // Magyar... sorted: English, Italiano, Magyar
    // Index 1 of the sorted teams is Vasvári Sólymok with id 3, which is what MY_TEAM gets.
    again.Form().teamIndex = 1;
    // Index 2 of the default ports is COM3.
    again.Form().comPortIndex = 2;
    again.Form().orderByName = false;
    again.Form().length12 = true;
    again.SetAutoSave(true);
    again.SetAutoSavePerc(9); // kept within 1 to 5
    // Zero copies are raised to 1 and 7 retries are capped at 5, as read back below.
    again.SetCopies(0);
    again.SetRetries(7);
    // serialMouse off writes INPUT_KEYBOARD, and systemMouse on writes SYSTEM_MOUSE_USE.
    again.Form().serialMouse = false;
    again.Form().systemMouse = true;
    // The live page defaults are shown because the file has none of its keys.
    EXPECT_FALSE(again.Form().livePage);
    EXPECT_EQ(again.Form().livePageAddress, "127.0.0.1");
    EXPECT_EQ(again.Form().livePagePort, 8088);
    again.Form().livePage = true;
    // The spaces around the address are trimmed before it is written.
    again.Form().livePageAddress = " 192.168.1.20 ";
    again.Form().livePagePort = 8090;
    again.Ok();
    EXPECT_EQ(Stored("APPLICATION", "LIVE_PAGE"), "YES");
    EXPECT_EQ(Stored("APPLICATION", "LIVE_PAGE_ADDRESS"), "192.168.1.20");
    EXPECT_EQ(Stored("APPLICATION", "LIVE_PAGE_PORT"), "8090");
    // Ok() updates the in-memory settings as well as the file.
    EXPECT_TRUE(settings.LivePage);
    EXPECT_EQ(settings.Language, "HUN");
    EXPECT_EQ(Stored("APPLICATION", "LANGUAGE"), "HUN");
    EXPECT_EQ(Stored("APPLICATION", "MY_TEAM"), "3");
    EXPECT_EQ(Stored("APPLICATION", "COMPORT"), "COM3");
    // orderByName false keeps the stored RENDEZES_MEZSZAM.
    EXPECT_EQ(Stored("APPLICATION", "RENDEZES"), "RENDEZES_MEZSZAM");
    EXPECT_EQ(Stored("APPLICATION", "GAMELENGTH"), "12");
    EXPECT_EQ(Stored("APPLICATION", "AUTO_SAVE_PERC"), "5");
    EXPECT_EQ(Stored("APPLICATION", "NUMBER_OF_COPIES"), "1");
    EXPECT_EQ(Stored("APPLICATION", "NUMBER_OF_RETRIES"), "5");
    EXPECT_EQ(Stored("APPLICATION", "INPUT"), "INPUT_KEYBOARD");
    EXPECT_EQ(Stored("APPLICATION", "SYSTEM_MOUSE"), "SYSTEM_MOUSE_USE");
    EXPECT_EQ(Stored("APPLICATION", "VERSION"), "hand written");
}

// An unknown stored language matches no entry, and OK keeps that code instead of writing another
// one.
TEST_F(PropertiesPresenterTest, NoLanguageSelectedKeepsTheLanguageInUse) {
    Settings("[APPLICATION]\nLANGUAGE=XYZ\n");
    auto p = Presenter();
    EXPECT_EQ(p.Form().languageIndex, -1);
    p.Ok();
    EXPECT_EQ(Stored("APPLICATION", "LANGUAGE"), "XYZ");
}

// A directory in place of the file makes the write throw, but the form fields have already been
// copied into the settings.
TEST_F(PropertiesPresenterTest, UnwritableFileThrowsWithTheFieldsSet) {
    Settings("");
    auto p = Presenter();
    p.Form().proxyServer = "proxy.local";
    fs::remove(file);
    fs::create_directory(file); // a folder where the file should be
    EXPECT_ANY_THROW(p.Ok());
    EXPECT_EQ(settings.ProxyServer, "proxy.local");
}

// Fills a temporary folder with device-like files and checks which of them become choices, and in
// what order.
TEST(PointerPorts, ListsTheDevicesThatExist) {
    test::TempDir dev("th_ui_dev");
    for (const char* name : {"ttyS0", "ttyS2", "ttyS12", "ttyUSB1", "ttyUSB0", "ttyACM0", "tty1"})
        std::ofstream(dev / name);
    fs::create_directories(dev / "input" / "by-id");
    std::ofstream(dev.path / "input" / "by-id" / "usb-Logi_Mouse-event-mouse");
    std::ofstream(dev.path / "input" / "by-id" / "usb-Logi_Mouse-mouse");
    std::ofstream(dev.path / "input" / "by-id" / "usb-Keyboard-event-kbd");
    const std::string d = dev.path.string();
    // ttyS0 and ttyS2 become COM1 and COM3, so ttySn is listed as COM(n+1). ttyS12 and tty1 are
    // left out, ttyUSB entries come sorted and before ttyACM, and of the input links only the
    // event-mouse one is kept.
    const std::vector<std::string> expected = {
        "COM1",         "COM3",         d + "/ttyUSB0",
        d + "/ttyUSB1", d + "/ttyACM0", d + "/input/by-id/usb-Logi_Mouse-event-mouse"};
    EXPECT_EQ(PointerPorts("", dev.path), expected);
    // A stored COM name stays a choice even when its port is missing now; others do not.
    auto withStored = PointerPorts("COM2", dev.path);
    // The kept COM2 takes its place between COM1 and COM3.
    EXPECT_EQ(withStored[1], "COM2");
    EXPECT_EQ(withStored.size(), expected.size() + 1);
    // A stored COM9 and a stored device path that does not exist are not added.
    EXPECT_EQ(PointerPorts("COM9", dev.path), expected);
    EXPECT_EQ(PointerPorts("/dev/nothing-here", dev.path), expected);
}

TEST(PointerPorts, EachChoiceNamesItsDeviceAndAMissingOneSaysSo) {
    test::TempDir dev("th_ui_dev");
    std::ofstream(dev / "ttyS0");
    const std::string d = dev.path.string();
    // COM1 maps to ttyS0, which exists, so no missing text is added.
    EXPECT_EQ(PointerPortLabel("COM1", "not found", dev.path), "COM1 (" + d + "/ttyS0)");
    // A stored COM2 kept on a machine without its port is not taken for a port found.
    EXPECT_EQ(PointerPortLabel("COM2", "nem található", dev.path),
              "COM2 (" + d + "/ttyS1: nem található)");
    // A device path that exists is shown alone; one that does not get the given missing text in
    // parentheses.
    EXPECT_EQ(PointerPortLabel(d + "/ttyS0", "not found", dev.path), d + "/ttyS0");
    EXPECT_EQ(PointerPortLabel(d + "/ttyUSB0", "not found", dev.path), d + "/ttyUSB0 (not found)");
}

} // namespace
} // namespace th::ui
