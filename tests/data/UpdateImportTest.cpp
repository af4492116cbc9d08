/*
 * Checks the import of the update text format against a test store. Two hand-written league blocks
 * are imported and every table is compared with rows written out by hand. The same text is then
 * damaged with line breaks, <br> tags, a Windows-1250 file, malformed items, a database trigger
 * and random cuts. Each ImportTest case gets its store from StoreTest, and All dumps the tables
 * for comparison. Every failure must arrive as UpdateImportError carrying the counts already
 * stored, with earlier blocks kept and no transaction left open. The last cases cover progress per
 * block, stopping between blocks and the shipped example file.
 */
#include "data/UpdateImport.h"

#include "common/SaveFile.h"
#include "tests/support/StoreFixture.h"

#include <QSqlError>
#include <random>

namespace th {
namespace {

using test::StoreTest;

// Items are split by "*" and fields by "|", each list ends in "#" and the block in "####"; the
// text before the first "*" (here "OK") gives no rows. C2 carries an extra field that
// kExpectedRows drops. P2's height and number are not numeric and become 0. P3 names club C9,
// which is not in the club list, so its roster row gets club id 0.
const std::string kBlock1 = "OK*L1|Liga Egy#"
                            "C1|Alpha Club|ALP|Alpha Orig*C2|Beta Club|BET|Beta|Orig#*"
                            "P1|Kovacs Peter Pal|1990.01.02|198|95|C|HUN|C1|7|Kov\xC3\xA1"
                            "cs*"
                            "P2|Smith|1992.03.04|x1|80|G|USA|C2|abc|*"
                            "P3|Lost Player|2000.01.01|180|70|F|HUN|C9|5|#*"
                            "C1|C2|12.01.2027|Szombat|18:00|ABC1DEF2|Ref A|Ref B|#*"
                            "Coach One|E*Hall One|H#*####";
// Repeats club C2 and player P2 from the first block, so each is counted twice in ImportCounts but
// stored once. Its official list is empty. In both blocks the game's last referee field is empty,
// which gives the single staff row with an empty name and type B.
const std::string kBlock2 = "x*L2|Liga Ketto#"
                            "C2|Beta Club|BET|Beta*C3|Gamma|GAM|#*"
                            "P2|Smith|1992.03.04|x1|80|G|USA|C2|abc|#*"
                            "C2|C3|13.01.2027|Vasarnap|19:30|XYZ9QRS1|Ref A||#*"
                            "#*####";

class ImportTest : public StoreTest {
protected:
    // Joins the dumps of seven tables, each given its key columns, with "--" lines between them,
    // in the same order as kExpectedRows.
    std::string All() {
        return Dump("League", "LigaID") + "--\n" + Dump("Team", "CsapatID") + "--\n" +
               Dump("Player", "JatekosID") + "--\n" + Dump("LeagueTeam", "LigaID, CsapatID") +
               "--\n" + Dump("TeamPlayer", "LigaID, CsapatID, JatekosID") + "--\n" +
               Dump("Game", "ID") + "--\n" + Dump("Staff", "Type, Name");
    }
};

// The rows the two blocks must give, written out by hand.
const std::string kExpectedRows = "1|L1|Liga Egy|\n"
                                  "2|L2|Liga Ketto|\n"
                                  "--\n"
                                  "1|C1|Alpha Club|ALP||||||0|||||Alpha Orig\n"
                                  "2|C2|Beta Club|BET||||||0|||||Beta\n"
                                  "3|C3|Gamma|GAM||||||0|||||\n"
                                  "--\n"
                                  "1|P1|Kovacs Peter Pal|Kovacs P.|1990.01.02|198|95|C|7|HUN|"
                                  "Kov\xC3\xA1"
                                  "cs\n"
                                  "2|P2|Smith| S.|1992.03.04|0|80|G|0|USA|\n"
                                  "3|P3|Lost Player|Lost P.|2000.01.01|180|70|F|5|HUN|\n"
                                  "--\n"
                                  "1|1|L1|C1\n"
                                  "1|2|L1|C2\n"
                                  "2|2|L2|C2\n"
                                  "2|3|L2|C3\n"
                                  "--\n"
                                  "1|0|3|L1|C9|P3\n"
                                  "1|1|1|L1|C1|P1\n"
                                  "1|2|2|L1|C2|P2\n"
                                  "2|2|2|L2|C2|P2\n"
                                  "--\n"
                                  "1|1|1|2|L1|C1|C2|12.01.2027|Szombat|18:00|ABC1DEF2||Ref A|"
                                  "Ref B|\n"
                                  "2|2|2|3|L2|C2|C3|13.01.2027|Vasarnap|19:30|XYZ9QRS1||Ref A||\n"
                                  "--\n"
                                  "|B\n"
                                  "Ref A|B\n"
                                  "Ref B|B\n"
                                  "Coach One|E\n"
                                  "Hall One|H\n";

TEST_F(ImportTest, StoresExactlyTheRowsOfTheTextAndASecondRunChangesNothing) {
    int rowsSeen = 0;
    // The callback only bumps rowsSeen, so the test can check how often it fires.
    const ImportCounts counts = ImportUpdateText(*store, kBlock1 + kBlock2, [&] { ++rowsSeen; });
    EXPECT_EQ(counts, (ImportCounts{.leagues = 2,
                                    .clubs = 4,
                                    .leagueClubs = 4,
                                    .players = 4,
                                    .rosterRows = 4,
                                    .games = 2,
                                    .officials = 2}));
    // 14 calls, one per league, club, player, game and official item counted above (2+4+4+2+2).
    // League-club and roster rows add none.
    EXPECT_EQ(rowsSeen, 2 + 4 + 4 + 2 + 2);
    EXPECT_EQ(All(), kExpectedRows);

    // A second import returns the same counts and leaves every table as it was, so the counts
    // report items read, not rows added.
    EXPECT_EQ(ImportUpdateText(*store, kBlock1 + kBlock2), counts);
    EXPECT_EQ(All(), kExpectedRows);
}

TEST_F(ImportTest, LineBreaksAndBrTagsAreIgnored) {
    std::string text;
    // Breaks land even inside fields. For example i = 5 gets "\r\n" after the sixth byte, i = 3
    // (odd) gets "<br>", and i = 32 (32 % 29 == 3, even) gets "<BR>\n".
    for (size_t i = 0; i < (kBlock1 + kBlock2).size(); ++i) {
        text += (kBlock1 + kBlock2)[i];
        if (i % 17 == 5)
            text += "\r\n";
        if (i % 29 == 3)
            text += i % 2 ? "<br>" : "<BR>\n";
    }
    ImportUpdateText(*store, text + "\r\n");
    EXPECT_EQ(All(), kExpectedRows);
}

TEST_F(ImportTest, FileInWindows1250WithWindowsLineBreaks) {
    std::string cp1250;
    for (char c : kBlock1 + kBlock2)
        cp1250 += c == '#' ? std::string("#\r\n") : std::string(1, c);
    // "á" is 0xE1 in Windows-1250.
    const auto at = cp1250.find("Kov\xC3\xA1");
    // Five bytes, "Kov" plus the two UTF-8 bytes, become four. UpdateFromFile must turn them back
    // into UTF-8 for the rows to match.
    cp1250.replace(at, 5, "Kov\xE1");
    const auto file = dir_ / "update.txt";
    WriteFileAtomic(file, cp1250);
    UpdateFromFile(*store, file);
    EXPECT_EQ(All(), kExpectedRows);
    // A missing file fails with FileError, not UpdateImportError.
    EXPECT_THROW(UpdateFromFile(*store, dir_ / "missing.txt"), FileError);
}

TEST(UpdateImport, ShortPlayerNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Kovacs Peter", "Kovacs P."},
        {"Kovacs Peter Pal", "Kovacs P."},
        {"Smith", " S."},
        {"", " ."},
        {"Nagy \xC3\x81"
         "dam",
         "Nagy \xC3\x81."}, // a whole character, not a byte
        {"Nagy  Adam", "Nagy  ."},
    };
    // The cases show the rule: the text before the first space, a space, the first character after
    // that space, and a dot. With no space, the whole name gives the initial. With a double space,
    // the initial is itself a space.
    for (auto [full, shortName] : cases)
        EXPECT_EQ(ShortPlayerName(full), shortName) << full;
}

TEST(UpdateImport, TextEncodingOfServerAndFiles) {
    // A lone byte 0xE1, which is not valid UTF-8, comes back as its two-byte UTF-8 form.
    EXPECT_EQ(UpdateBytesToUtf8("Kov\xE1"
                                "cs"),
              "Kov\xC3\xA1"
              "cs");
    // A leading UTF-8 byte order mark is dropped, and text that is already UTF-8 is kept.
    EXPECT_EQ(UpdateBytesToUtf8("\xEF\xBB\xBFKov\xC3\xA1"
                                "cs"),
              "Kov\xC3\xA1"
              "cs");
    EXPECT_EQ(UpdateBytesToUtf8("plain"), "plain");
}

// A bad second block: the first stays stored, nothing of the second is, and the message names
// the block and the item.
TEST_F(ImportTest, MalformedBlockStoresNothingOfItAndNamesIt) {
    // Each bad text is appended to kBlock1 and becomes block 2. Messages are matched as
    // substrings, so a case may give only a fragment. In the last case, a 400-digit height is
    // quoted as its first 40 characters plus "...".
    const std::pair<std::string, std::string> cases[] = {
        {"Z*L9|Bad#C7|Club Seven|SEV|#*P9|Short|fields#*#*#*####",
         "league block 2 (league L9): player item 1 \"P9|Short|fields\" has 3 fields, 10 expected"},
        {"Z*L9|Bad#C7|Club Seven|SEV|#*", "league block 2 is incomplete"},
        {"Z L9|Bad#C7|A|B|C####", "league block 2: has no \"*\" before its league"},
        {"Z*L9 Bad#C7|A|B|C#*#*#*#*####", "league block 2: league \"L9 Bad\" is not"},
        {"Z*L9|Bad#C7|Club Seven|SEV|####", "league block 2 (league L9): the club list has no"},
        {"Z*|NoId#C7|A|B|C#*#*#*#*####", "league block 2: league \"NoId\" has no WebID"},
        {"Z*L9|Bad#|A|B|C#*#*#*#*####", "league block 2 (league L9): club item 1"},
        // A WebID is a key: one longer than its 12 characters is refused, never cut.
        {"Z*L9|Bad#C1234567890AB|A|B|C#*#*#*#*####",
         "club item 1 \"C1234567890AB|A|B|C\": the WebID \"C1234567890AB\" is longer than 12 "
         "characters"},
        {"Z*L9|Bad#C7|A|B|C#*P1234567890AB|Name|1990|180|80|C|HU|C7|5|Orig#*#*#*####",
         ": the WebID \"P1234567890AB\" is longer than 12 characters"},
        {"Z*L9|Bad#C7|A|B|C#*#*H1|A1|01.01.2027|x|y||R|R|R#*#*####",
         "league block 2 (league L9): game item 1 \"H1|A1|01.01.2027|x|y||R|R|R\" has no game "
         "code"},
        {"Z*L9|Bad#C7|A|B|C#*#*#*Lonely#*####",
         "league block 2 (league L9): official item 1 \"Lonely\" has 1 fields, 2 expected"},
        // A game code becomes a folder and file name; a number must fit.
        {"Z*L9|Bad#C7|A|B|C#*#*H1|A1|01.01.2027|x|y|../../evil|R|R|R#*#*####",
         "league block 2 (league L9): game item 1 \"H1|A1|01.01.2027|x|y|../../evil|R|R|R\" has "
         "an unusable game code: the game code \"../../evil\" holds \"/\""},
        {"Z*L9|Bad#C7|A|B|C#*#*H1|A1|01.01.2027|x|y|AB\x01"
         "C|R|R|R#*#*####",
         "game item 1 \"H1|A1|01.01.2027|x|y|AB\x01"
         "C|R|R|R\" has an unusable game code: the "
         "game code holds the control character 0x01"},
        {"Z*L9|Bad#C7|A|B|C#*P9|Tall|2000.01.01|" + std::string(400, '9') +
             "|70|F|HUN|C7|5|#*#*#*####",
         "...\" has a height out of range: \"" + std::string(40, '9') + "...\""},
    };
    for (const auto& [bad, message] : cases) {
        SCOPED_TRACE(bad);
        // Emptying the store before each case makes the counts checked below exactly those of
        // block 1.
        store->EmptyDatabase();
        try {
            ImportUpdateText(*store, kBlock1 + bad);
            ADD_FAILURE() << "expected UpdateImportError";
        } catch (const UpdateImportError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            // The error's stored counts cover block 1 alone: one league and its three players.
            EXPECT_EQ(e.stored.leagues, 1);
            EXPECT_EQ(e.stored.players, 3);
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM League"), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Team"), 2);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Player"), 3);
        EXPECT_FALSE(store->InTransaction());
    }
}

TEST_F(ImportTest, DatabaseFailureKeepsWhatWasStoredAndNamesTheItem) {
    QSqlQuery q(Raw());
    // The trigger makes every Game insert fail, so the first game item of block 1 is the first
    // failure. Its SQLite message must reach the error text.
    ASSERT_TRUE(q.exec("CREATE TRIGGER no_games BEFORE INSERT ON Game "
                       "BEGIN SELECT RAISE(ABORT, 'schedule locked'); END"))
        << q.lastError().text().toStdString();
    try {
        ImportUpdateText(*store, kBlock1 + kBlock2);
        ADD_FAILURE() << "expected UpdateImportError";
    } catch (const UpdateImportError& e) {
        EXPECT_NE(std::string(e.what()).find("league block 1 (league L1), game item 1"),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("schedule locked"), std::string::npos);
        // Players of block 1 are stored before its games, so three are counted and kept.
        EXPECT_EQ(e.stored.players, 3);
    }
    // No rollback: the clubs and players stored before the failure stay.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Player"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Game"), 0);
    EXPECT_FALSE(store->InTransaction());
}

TEST_F(ImportTest, EmptyTextAndEmptyListsStoreNothingExtra) {
    EXPECT_EQ(ImportUpdateText(*store, ""), ImportCounts{});
    // Line breaks, <br> tags and spaces alone give no rows.
    EXPECT_EQ(ImportUpdateText(*store, "\r\n<br>  \n"), ImportCounts{});
    // A league whose lists are all empty adds one league and nothing else.
    const ImportCounts counts = ImportUpdateText(*store, "*L1|Only league##*#*#*#*####");
    EXPECT_EQ(counts, ImportCounts{.leagues = 1});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Team") + Count("SELECT COUNT(*) FROM Staff"), 0);
}

// Every cut of a good text, and random separator soup, either imports or fails with an
// UpdateImportError: no crash, no endless loop.
TEST_F(ImportTest, NeverCrashesOrLoopsOnDamagedText) {
    const std::string good = kBlock1 + kBlock2;
    // Every third prefix length, from empty to the whole text, including cuts inside fields and
    // separators.
    for (size_t cut = 0; cut <= good.size(); cut += 3) {
        try {
            ImportUpdateText(*store, good.substr(0, cut));
        } catch (const UpdateImportError&) {
        }
    }
    // A fixed seed makes the 300 random texts, each 0 to 79 characters from the separator-heavy
    // alphabet, the same on every run.
    std::mt19937 rng(12345);
    const std::string alphabet = "*|#### ab1<br>\r\n";
    for (int round = 0; round < 300; ++round) {
        std::string soup;
        const int length = static_cast<int>(rng() % 80);
        for (int i = 0; i < length; ++i)
            soup += alphabet[rng() % alphabet.size()];
        try {
            ImportUpdateText(*store, soup);
        } catch (const UpdateImportError&) {
        }
    }
    EXPECT_FALSE(store->InTransaction());
}

} // namespace
} // namespace th

namespace th {
namespace {

TEST_F(ImportTest, ProgressPerBlockAndAStopBetweenBlocksKeepsWhatWasStored) {
    // Three blocks joined by a line break and a <BR> tag. The third repeats L1, so only two
    // leagues are stored.
    const std::string text = kBlock1 + "\r\n" + kBlock2 + "<BR>" + kBlock1;
    EXPECT_EQ(CountLeagueBlocks(text), 3);
    std::vector<std::pair<int, int>> progress;
    ImportControl control;
    control.afterBlock = [&](int done, int total) { progress.emplace_back(done, total); };
    // Returns true once the first block has reported progress, so the import stops between blocks
    // 1 and 2.
    control.stopRequested = [&] { return progress.size() == 1; };
    ImportOutcome outcome = ImportUpdateText(*store, text, control);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(outcome.counts.leagues, 1);
    // The first block is committed and complete; nothing of the second was stored.
    EXPECT_EQ(store->Counts().leagues, 1);
    EXPECT_EQ(store->Counts().players, 3);
    // Block 1's single game is stored, so the stop came after the whole block.
    EXPECT_EQ(store->Counts().games, 1);

    // An empty function means no stop is asked for, and all three blocks report progress.
    control.stopRequested = {};
    progress.clear();
    outcome = ImportUpdateText(*store, text, control);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(store->Counts().leagues, 2);
}

TEST_F(ImportTest, ProgressCountsTheBlocksAfterOneRemovalOfBreaks) {
    // Removing "<br>" once leaves "##<br>##": no block end, whatever a second removal would make.
    const std::string text = kBlock1 + "##<b<br>r>##";
    EXPECT_EQ(CountLeagueBlocks(text), 1);
    std::vector<std::pair<int, int>> progress;
    ImportControl control;
    control.afterBlock = [&](int done, int total) { progress.emplace_back(done, total); };
    // The leftover "##<br>##" is not a block end and fails the import, but only after block 1 has
    // reported {1, 1}.
    EXPECT_THROW(ImportUpdateText(*store, text, control), UpdateImportError);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(ImportTest, ShippedExampleImports) {
    const ImportCounts counts = UpdateFromFile(*store, std::filesystem::path(TALLYHOOP_SOURCE_DIR) /
                                                           "examples" / "master-data.txt");
    EXPECT_EQ(counts.leagues, 2);
    EXPECT_EQ(counts.clubs, 12);
    EXPECT_EQ(counts.players, 60);
    // No roster or game row points at club 0, so every club the example names is in its club
    // lists.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TeamPlayer WHERE CsapatID = 0"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Game WHERE HazaiCsapatID = 0 OR VendegCsapatID = 0"), 0);
    EXPECT_GT(counts.games, 0);
    // Non-Latin original club names survive the file read and conversion unchanged.
    EXPECT_EQ(store->ClubOriginalName("MTA11"), "כרישי נמל יפו");
}

} // namespace
} // namespace th
