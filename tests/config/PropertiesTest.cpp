/*
 * TfrmProperties reads the settings INI file through Load(path, second argument). It exposes typed
 * fields, lists every key in reading order through KeyValues, and records a LoadProblems entry for
 * each value replaced by its default. Save writes only the dialog's keys and keeps all other
 * lines. The proxy password is stored so that its plain text never appears in the file, and it
 * reads back only when Load gets the same second argument. The tests also cover taking the
 * language from locale variables, the exact first-save text, a round trip through Python's
 * configparser, ToGameSettings, EditionLine and PEM output of the update key.
 */
#include "config/Properties.h"

#include "common/SaveFile.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace th {
namespace {

using test::TempDir;
using KeyList = std::vector<std::pair<std::string, std::string>>;

// Every key in reading order with its default, as the settings table gives them.
const KeyList kDefaults = {
    {"VERSION", "{A8791A84-264C-46E8-B627-6DAA366A0D48}"},
    {"SERVER_NAME", "http://stats.tallyhoop.net/income/index.phtml?"},
    {"SERVER_NAME_2", "http://stats.tallyhoop.net/income/index.phtml?"},
    {"UPDATE_SERVER_NAME", "http://update.tallyhoop.net/update/"},
    {"COMPORT", "COM1"},
    {"LANGUAGE", "HUN"},
    {"AUTO_SAVE", "YES"},
    {"AUTO_SAVE_PERC", "1"},
    {"RENDEZES", "RENDEZES_NEV"},
    {"GAMELENGTH", "10"},
    {"NUMBER_OF_RETRIES", "5"},
    {"SLEEPTIME_BW_SEND", "350"},
    {"NUMBER_OF_COPIES", "5"},
    {"REPORT_LOGO_FILENAME", ""},
    {"BANNER_FILENAME", ""},
    {"SYSTEM_MOUSE", "SYSTEM_MOUSE_NOTUSE"},
    {"FIBA_EXPORT", "NO"},
    {"INPUT", "INPUT_SERIALMOUSE"},
    {"PROXY_SERVER", ""},
    {"PROXY_PORT", ""},
    {"PROXY_USER", ""},
    {"SPONSOR1_FILENAME", ""},
    {"SPONSOR2_FILENAME", ""},
    {"USE_ACTIVE_AI_1", "YES"},
    {"USE_ACTIVE_AI_2", "YES"},
    {"USE_ACTIVE_AI_3", "YES"},
    {"USE_ACTIVE_AI_4", "YES"},
    {"USE_ACTIVE_AI_5", "YES"},
    {"LIMITED_TIMEOUTS", "YES"},
    {"CREATE_TEMP_DATA_FILES", "YES"},
    {"SWAP_RESULT", "YES"},
    {"BLOCK_UPLOAD_DISABLED", "NO"},
    {"DATA_DUMP", "YES"},
    {"DATA_DUMP_DIRECTORY", ""},
    {"DELETE_DATA_DUMP", "YES"},
    {"PASSIVE_AI_1_VISIBLE", "YES"},
    {"PASSIVE_AI_2_VISIBLE", "YES"},
    {"PASSIVE_AI_3_VISIBLE", "YES"},
    {"LIGHT_SIGNAL_TIMEOUT", "3"},
    {"EVENTPARAMETER_WAIT_TIMEOUT", "3"},
    {"REPORT_TITLE_FONT_SIZE", "14"},
    {"MY_TEAM", "-1"},
    {"CHECK_NEW_VERSION", "YES"},
    {"LIVE_PAGE", "NO"},
    {"LIVE_PAGE_ADDRESS", "127.0.0.1"},
    {"LIVE_PAGE_PORT", "8088"},
    {"UPDATE_PUBLIC_KEY", ""},
    {"UPDATE_CODE", ""},
};

TEST(Properties, MissingFileGivesEveryDefaultInReadingOrder) {
    test::ScopedEnv locale("LC_ALL", "C"); // no language of ours: the default one
    TempDir dir("th_props");
    TfrmProperties p;
    // With no file, every key keeps its default and nothing is written.
    p.Load(dir / "tallyhoop.ini", "0");
    // The whole ordered list is compared, so adding, removing or reordering a key fails here.
    EXPECT_EQ(p.KeyValues(), kDefaults);
    EXPECT_EQ(p.ProxyPassword, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "tallyhoop.ini")); // created by the first OK
}

TEST(Properties, LanguageFromTheSystemWhileTheFileHoldsNone) {
    struct Case {
        const char *all, *messages, *lang;
        std::string language;
    };
    // Precedence is LC_ALL, then LC_MESSAGES, then LANG, and an empty value counts as unset. Only
    // the language part before "_", "." or "@" matters, so "it" alone gives ITA and
    // "fr_CA.UTF-8@euro" gives FRA. "iw" is accepted for Hebrew as well as "he". C, unlisted
    // languages and a full name such as "english" fall back to HUN.
    const std::vector<Case> cases = {
        {nullptr, nullptr, "en_US.UTF-8", "ENG"},
        {nullptr, nullptr, "hu_HU.UTF-8", "HUN"},
        {nullptr, nullptr, "he_IL", "HEB"},
        {nullptr, nullptr, "iw_IL.UTF-8", "HEB"},
        {nullptr, nullptr, "it", "ITA"},
        {nullptr, nullptr, "fr_CA.UTF-8@euro", "FRA"},
        {nullptr, nullptr, "de_DE.UTF-8", "HUN"}, // not one of ours: the default
        {nullptr, nullptr, "C.UTF-8", "HUN"},
        {nullptr, nullptr, "english", "HUN"},
        {nullptr, nullptr, nullptr, "HUN"},
        {nullptr, "it_IT.UTF-8", "en_GB.UTF-8", "ITA"},       // messages win over LANG
        {"fr_FR.UTF-8", "it_IT.UTF-8", "en_GB.UTF-8", "FRA"}, // LC_ALL wins over both
        {"", "", "en_GB.UTF-8", "ENG"},                       // empty means unset
    };
    for (const Case& c : cases) {
        test::ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages),
            lang("LANG", c.lang);
        EXPECT_EQ(DefaultLanguage(), c.language) << (c.lang ? c.lang : "(none)");
    }

    TempDir dir("th_props");
    test::ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr),
        lang("LANG", "en_US.UTF-8");
    // The first start: no file, or the shipped file, which holds no language.
    TfrmProperties first;
    first.Load(dir / "tallyhoop.ini", "0");
    EXPECT_EQ(first.Language, "ENG");
    // A file without LANGUAGE still takes the system language, and this records no load problem.
    WriteFileAtomic(dir / "tallyhoop.ini", "[APPLICATION]\nGAMELENGTH=12\n");
    first.Load(dir / "tallyhoop.ini", "0");
    EXPECT_EQ(first.Language, "ENG");
    EXPECT_TRUE(first.LoadProblems().empty());
    // A stored language is never overridden, whatever the system speaks.
    for (const char* stored : {"HUN", "FRA", "XYZ"}) {
        WriteFileAtomic(dir / "tallyhoop.ini",
                        std::string("[APPLICATION]\nLANGUAGE=") + stored + "\n");
        TfrmProperties p;
        p.Load(dir / "tallyhoop.ini", "0");
        // Even "XYZ", which is no known language, is kept as stored.
        EXPECT_EQ(p.Language, stored);
    }
    // The dialog's OK stores the language shown, so it stays when the desktop changes.
    WriteFileAtomic(dir / "tallyhoop.ini", "[APPLICATION]\nGAMELENGTH=12\n");
    TfrmProperties shown;
    shown.Load(dir / "tallyhoop.ini", "0");
    // Save stores the language that was shown (ENG from LANG). The later Load under an Italian
    // LANG therefore reads ENG from the file.
    shown.Save();
    test::ScopedEnv italian("LANG", "it_IT.UTF-8");
    TfrmProperties later;
    later.Load(dir / "tallyhoop.ini", "0");
    EXPECT_EQ(later.Language, "ENG");
}

TEST(Properties, ReadsHandWrittenFileByTheFileRules) {
    TempDir dir("th_props");
    WriteFileAtomic(dir / "tallyhoop.ini", "[APPLICATION]\r\n"
                                           "LANGUAGE=ENG\r\n"
                                           "AUTO_SAVE=yes\r\n"
                                           "CHECK_NEW_VERSION=Yes\r\n"
                                           "SWAP_RESULT=\r\n"
                                           "FIBA_EXPORT=YES\r\n"
                                           "GAMELENGTH=twelve\r\n"
                                           "AUTO_SAVE_PERC=3x\r\n"
                                           "NUMBER_OF_RETRIES=99999999999\r\n"
                                           "SLEEPTIME_BW_SEND=-20\r\n"
                                           "SYSTEM_MOUSE=SYSTEM_MOUSE_USE\r\n"
                                           "INPUT=INPUT_KEYBOARD\r\n"
                                           "RENDEZES=RENDEZES_MEZSZAM\r\n"
                                           "MY_TEAM=17\r\n"
                                           "[CONNECTION]\r\n"
                                           "PROXY_SERVER=proxy.local\r\n"
                                           "PROXY_PORT=8080\r\n");
    TfrmProperties p;
    p.Load(dir / "tallyhoop.ini", "0");
    EXPECT_EQ(p.Language, "ENG");
    // Boolean keys compare with "YES" exactly, so "yes", "Yes" and an empty value all give false.
    EXPECT_FALSE(p.AutoSave);        // only "YES" is true
    EXPECT_FALSE(p.CheckNewVersion); // case matters
    EXPECT_FALSE(p.SwapResult);      // an empty value is false, not the default
    EXPECT_TRUE(p.FibaExport);
    EXPECT_EQ(p.GameLength, 10);       // not a number: default
    EXPECT_EQ(p.AutoSavePerc, 1);      // not a number: default
    // 99999999999 does not fit, so it is treated as out of range.
    EXPECT_EQ(p.NumberOfRetries, 5);   // out of range: default
    EXPECT_EQ(p.SleeptimeBwSend, -20); // a number, kept
    EXPECT_TRUE(p.SystemMouse);
    EXPECT_FALSE(p.UsesSerialMouse());
    EXPECT_FALSE(p.OrderByName());
    EXPECT_EQ(p.MyTeam, 17);
    EXPECT_EQ(p.ProxyServer, "proxy.local");
    EXPECT_EQ(p.ProxyPort, "8080");
    // No ACTIVE_AI / PASSIVE_AI sections: every prompt active, every label visible.
    EXPECT_TRUE(p.UseActiveAi1 && p.UseActiveAi2 && p.UseActiveAi3 && p.UseActiveAi4 &&
                p.UseActiveAi5);
    EXPECT_TRUE(p.PassiveAi1Visible && p.PassiveAi2Visible && p.PassiveAi3Visible);
}

TEST(Properties, QuarterLengthOutOfRangeTakesTheDefaultAndSaysSo) {
    TempDir dir("th_props");
    // GAMELENGTH must lie between 1 and 60, both included. 0, -5, 61 and "twelve" give 10, each
    // with one problem naming the section, the key and the default used, while 1 and 60 are kept.
    for (const auto& [text, expected] : std::vector<std::pair<std::string, int>>{
             {"0", 10}, {"-5", 10}, {"61", 10}, {"1", 1}, {"60", 60}, {"twelve", 10}}) {
        SCOPED_TRACE(text);
        WriteFileAtomic(dir / "tallyhoop.ini", "[APPLICATION]\r\nGAMELENGTH=" + text + "\r\n");
        TfrmProperties p;
        p.Load(dir / "tallyhoop.ini", "0");
        EXPECT_EQ(p.GameLength, expected);
        // ToGameSettings passes the same length on.
        EXPECT_EQ(p.ToGameSettings().GAMELENGTH, expected);
        if (expected == 10) {
            ASSERT_EQ(p.LoadProblems().size(), 1u);
            EXPECT_EQ(p.LoadProblems()[0].rfind("APPLICATION/GAMELENGTH: ", 0), 0u)
                << p.LoadProblems()[0];
            EXPECT_NE(p.LoadProblems()[0].find("the default 10 is used"), std::string::npos);
        } else {
            EXPECT_TRUE(p.LoadProblems().empty());
        }
    }
    // The model's own reader keeps its value for a length a game folder could not hold.
    TGameSettings s;
    s.Apply("GAMELENGTH", "12");
    s.Apply("GAMELENGTH", "0");
    s.Apply("GAMELENGTH", "-3");
    // Apply ignores the later 0 and -3, so the earlier 12 stays.
    EXPECT_EQ(s.GAMELENGTH, 12);
}

TEST(Properties, LivePageKeysByTheFileRules) {
    TempDir dir("th_props");
    struct Case {
        const char* text;
        bool on;
        const char* address;
        int port;
        size_t problems;
    };
    // LIVE_PAGE is true only for "YES", and "yes" records no problem of its own. The port must be
    // a number in range: 80 is kept, while 0, 65536 and "web" fall back to 8088, each with one
    // problem. The address defaults to 127.0.0.1.
    for (const Case& c :
         {Case{"LIVE_PAGE=YES\nLIVE_PAGE_ADDRESS=0.0.0.0\nLIVE_PAGE_PORT=80\n", true, "0.0.0.0", 80,
               0},
          Case{"LIVE_PAGE=yes\nLIVE_PAGE_PORT=65536\n", false, "127.0.0.1", 8088, 1},
          Case{"LIVE_PAGE_PORT=0\n", false, "127.0.0.1", 8088, 1},
          Case{"LIVE_PAGE_PORT=web\n", false, "127.0.0.1", 8088, 1}}) {
        SCOPED_TRACE(c.text);
        WriteFileAtomic(dir / "tallyhoop.ini", std::string("[APPLICATION]\n") + c.text);
        TfrmProperties p;
        p.Load(dir / "tallyhoop.ini", "0");
        EXPECT_EQ(p.LivePage, c.on);
        EXPECT_EQ(p.LivePageAddress, c.address);
        EXPECT_EQ(p.LivePagePort, c.port);
        EXPECT_EQ(p.LoadProblems().size(), c.problems);
    }
}

// The first Save writes only the dialog's keys, in this order, in four sections separated by blank
// lines. Keys the dialog lacks, such as VERSION, SERVER_NAME and SLEEPTIME_BW_SEND, are left out.
// The empty proxy password is written as the text shown.
TEST(Properties, FirstSaveWritesTheDialogKeysInOrderAndNothingElse) {
    test::ScopedEnv locale("LC_ALL", "C"); // no language of ours: the default one
    TempDir dir("th_props");
    TfrmProperties p;
    p.Load(dir / "tallyhoop.ini", "0");
    p.Save();
    EXPECT_EQ(ReadFileBytes(dir / "tallyhoop.ini"), "[APPLICATION]\n"
                                                    "COMPORT=COM1\n"
                                                    "LANGUAGE=HUN\n"
                                                    "AUTO_SAVE=YES\n"
                                                    "AUTO_SAVE_PERC=1\n"
                                                    "RENDEZES=RENDEZES_NEV\n"
                                                    "GAMELENGTH=10\n"
                                                    "NUMBER_OF_COPIES=5\n"
                                                    "REPORT_LOGO_FILENAME=\n"
                                                    "BANNER_FILENAME=\n"
                                                    "INPUT=INPUT_SERIALMOUSE\n"
                                                    "SYSTEM_MOUSE=SYSTEM_MOUSE_NOTUSE\n"
                                                    "NUMBER_OF_RETRIES=5\n"
                                                    "SPONSOR1_FILENAME=\n"
                                                    "SPONSOR2_FILENAME=\n"
                                                    "LIMITED_TIMEOUTS=YES\n"
                                                    "DATA_DUMP=YES\n"
                                                    "DATA_DUMP_DIRECTORY=\n"
                                                    "DELETE_DATA_DUMP=YES\n"
                                                    "CHECK_NEW_VERSION=YES\n"
                                                    "MY_TEAM=-1\n"
                                                    "LIVE_PAGE=NO\n"
                                                    "LIVE_PAGE_ADDRESS=127.0.0.1\n"
                                                    "LIVE_PAGE_PORT=8088\n"
                                                    "\n"
                                                    "[CONNECTION]\n"
                                                    "PROXY_SERVER=\n"
                                                    "PROXY_PORT=\n"
                                                    "PROXY_USER=\n"
                                                    "PROXY_PASSWORD=00\n"
                                                    "\n"
                                                    "[ACTIVE_AI]\n"
                                                    "USE_ACTIVE_AI_1=YES\n"
                                                    "USE_ACTIVE_AI_2=YES\n"
                                                    "USE_ACTIVE_AI_3=YES\n"
                                                    "USE_ACTIVE_AI_4=YES\n"
                                                    "USE_ACTIVE_AI_5=YES\n"
                                                    "\n"
                                                    "[PASSIVE_AI]\n"
                                                    "PASSIVE_AI_1_VISIBLE=YES\n"
                                                    "PASSIVE_AI_2_VISIBLE=YES\n"
                                                    "PASSIVE_AI_3_VISIBLE=YES\n");
}

TEST(Properties, SaveKeepsKeysWithoutControlsAndReadsBackItsValues) {
    TempDir dir("th_props");
    const std::string handWritten = "[APPLICATION]\n"
                                    "VERSION={45D2734E-9F1F-4125-B959-544E4459792B}\n"
                                    "SERVER_NAME=http://example.org/income/index.phtml?\n"
                                    "LANGUAGE=HUN\n"
                                    "; operator's note\n";
    WriteFileAtomic(dir / "tallyhoop.ini", handWritten);
    TfrmProperties p;
    // The same second argument is used again when reading back below.
    p.Load(dir / "tallyhoop.ini", "4711");
    p.Version = "{E8952988-55C8-4403-9A2B-BDF7F6C2CE95}"; // never written
    p.SleeptimeBwSend = 1;                                // never written
    p.Language = "FRA";
    p.GameLength = 12;
    p.AutoSave = false;
    p.MyTeam = 42;
    p.ProxyPassword = "s3cret";
    p.UseActiveAi3 = false;
    p.Save();
    p.Save(); // a second OK changes nothing more

    const std::string text = ReadFileBytes(dir / "tallyhoop.ini");
    // A key the dialog lacks is not added, a hand-written comment survives, and the password does
    // not appear in plain text.
    EXPECT_EQ(text.find("SLEEPTIME_BW_SEND"), std::string::npos);
    EXPECT_NE(text.find("; operator's note\n"), std::string::npos);
    EXPECT_EQ(text.find("s3cret"), std::string::npos);

    TfrmProperties back;
    back.Load(dir / "tallyhoop.ini", "4711");
    // Version and ServerName come back as the file holds them, despite the assignment.
    // SleeptimeBwSend returns to its default 350 because it was never written.
    EXPECT_EQ(back.Version, "{45D2734E-9F1F-4125-B959-544E4459792B}");
    EXPECT_EQ(back.ServerName, "http://example.org/income/index.phtml?");
    EXPECT_EQ(back.Language, "FRA");
    EXPECT_EQ(back.GameLength, 12);
    EXPECT_FALSE(back.AutoSave);
    EXPECT_EQ(back.MyTeam, 42);
    EXPECT_EQ(back.ProxyPassword, "s3cret");
    EXPECT_FALSE(back.UseActiveAi3);
    EXPECT_EQ(back.SleeptimeBwSend, 350);

    // On another machine (another pass phrase) the password does not come back.
    TfrmProperties elsewhere;
    elsewhere.Load(dir / "tallyhoop.ini", "4712");
    EXPECT_NE(elsewhere.ProxyPassword, "s3cret");
}

// Python's configparser stands in for "any other INI reader".
TEST(Properties, DefaultFileReadsBackInPythonConfigparser) {
    // Skipped when python3 or its configparser module is not available.
    if (std::system("python3 -c 'import configparser' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 not available";
    TempDir dir("th_props");
    TfrmProperties values;
    values.BannerFilename = "/srv/pictures/banner 100% wide.bmp";
    values.UpdatePublicKey = "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAE";
    values.ProxyServer = "proxy.example.org";
    // Unlike Save, WriteDefaultSettingsFile writes every key. The banner value, with its spaces
    // and "%", must come back unchanged.
    WriteDefaultSettingsFile(dir / "tallyhoop.ini", values);

    const auto out = dir / "dump.txt";
    // RawConfigParser does no "%" interpolation, and optionxform=str keeps the key case. Each pair
    // is dumped as section|key|value.
    const std::string script = "import configparser,sys\n"
                               "c=configparser.RawConfigParser()\n"
                               "c.optionxform=str\n"
                               "c.read(sys.argv[1],encoding='utf-8')\n"
                               "with open(sys.argv[2],'w',encoding='utf-8') as f:\n"
                               "  for s in c.sections():\n"
                               "    for k,v in c.items(s): f.write(s+'|'+k+'|'+v+'\\n')\n";
    WriteFileAtomic(dir / "dump.py", script);
    ASSERT_EQ(std::system(("python3 " + (dir / "dump.py").string() + " " +
                           (dir / "tallyhoop.ini").string() + " " + out.string())
                              .c_str()),
              0);
    std::map<std::string, std::string> read;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        // The line is split at its first two '|' characters, so the value keeps any later '|'.
        auto a = line.find('|'), b = line.find('|', a + 1);
        const std::string section = line.substr(0, a), key = line.substr(a + 1, b - a - 1);
        read[key] = line.substr(b + 1);
        // Spot checks that keys land in their sections: CONNECTION, ACTIVE_AI, PASSIVE_AI and
        // APPLICATION.
        if (key == "PROXY_SERVER") {
            EXPECT_EQ(section, "CONNECTION");
        } else if (key == "USE_ACTIVE_AI_1") {
            EXPECT_EQ(section, "ACTIVE_AI");
        } else if (key == "PASSIVE_AI_3_VISIBLE") {
            EXPECT_EQ(section, "PASSIVE_AI");
        } else if (key == "MY_TEAM") {
            EXPECT_EQ(section, "APPLICATION");
        }
    }
    // Every value that KeyValues reports must read back the same in the other reader.
    for (const auto& [key, value] : values.KeyValues())
        EXPECT_EQ(read[key], value) << key;
    EXPECT_EQ(read["PROXY_PASSWORD"], "00");
    // 48 keys from kDefaults plus PROXY_PASSWORD, which KeyValues leaves out, make 49.
    EXPECT_EQ(read.size(), kDefaults.size() + 1);
}

TEST(Properties, GameSettingsCarryTheModelsKeys) {
    TfrmProperties p;
    p.Language = "ITA";
    p.GameLength = 12;
    p.UseActiveAi2 = false;
    // Edition() is derived from the Version string, so this value selects English.
    p.Version = std::string(kVersionEnglish);
    p.DataDumpDirectory = "/tmp/dumps";
    // ToGameSettings copies the settings into the model's upper-case members.
    TGameSettings g = p.ToGameSettings();
    EXPECT_EQ(g.LANGUAGE, "ITA");
    EXPECT_EQ(g.GAMELENGTH, 12);
    EXPECT_FALSE(g.USE_ACTIVE_AI_2);
    EXPECT_TRUE(g.USE_ACTIVE_AI_1);
    EXPECT_EQ(g.Edition(), TEdition::English);
    EXPECT_EQ(g.DATA_DUMP_DIRECTORY, "/tmp/dumps");
}

TEST(Properties, EditionLines) {
    // EditionLine matches the version text exactly, case included. The lower-case form and the
    // empty string both give only the label.
    const std::pair<std::string_view, std::string> cases[] = {
        {"{E8952988-55C8-4403-9A2B-BDF7F6C2CE95}", "Software version: Magyar"},
        {"{62AF97DF-9FFA-4720-B30C-36725169E2E0}", "Software version: English"},
        {"{A8791A84-264C-46E8-B627-6DAA366A0D48}", "Software version: Hebrew"},
        {"{2113A08C-F7CF-403A-8380-B769469B9C1A}", "Software version: Italian"},
        {"{45D2734E-9F1F-4125-B959-544E4459792B}", "Software version: French"},
        {"{45d2734e-9f1f-4125-b959-544e4459792b}", "Software version:"},
        {"", "Software version:"},
    };
    for (const auto& [version, line] : cases)
        EXPECT_EQ(EditionLine(version), line) << version;
}

} // namespace
} // namespace th

namespace th {
namespace {

TEST(Properties, UpdatePublicKeyOnOneLineBecomesPem) {
    TfrmProperties p;
    // An empty key gives empty PEM text.
    EXPECT_EQ(p.UpdatePublicKeyPem(), "");
    const std::string body(100, 'A');
    p.UpdatePublicKey = body;
    // A one-line body is wrapped at 64 characters, so 100 characters become lines of 64 and 36.
    // The lines go between the BEGIN and END lines, and the text ends with a newline.
    EXPECT_EQ(p.UpdatePublicKeyPem(), "-----BEGIN PUBLIC KEY-----\n" + body.substr(0, 64) + "\n" +
                                          body.substr(64) + "\n-----END PUBLIC KEY-----\n");
    // The two-character sequence backslash n becomes a real line break.
    p.UpdatePublicKey = "-----BEGIN PUBLIC KEY-----\\nQUJD\\n-----END PUBLIC KEY-----";
    EXPECT_EQ(p.UpdatePublicKeyPem(),
              "-----BEGIN PUBLIC KEY-----\nQUJD\n-----END PUBLIC KEY-----\n");

    // A value with a real line break cannot be kept in the file and is refused.
    test::TempDir dir("th_props");
    p.UpdatePublicKey = "line one\nline two";
    // A real line break is refused with invalid_argument before any file is created.
    EXPECT_THROW(WriteDefaultSettingsFile(dir / "tallyhoop.ini", p), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(dir / "tallyhoop.ini"));
}

} // namespace
} // namespace th
