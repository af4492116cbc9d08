/*
 * Tests the reader of the reference-list document, which holds three named lists of Name/Id items
 * taken from XML text or from a file. Errors must carry the file name and the failing item. A
 * missing file gives empty lists, a declared Windows code page is honoured, and the data file kept
 * with the sources is checked as well.
 */
#include "session/GameDataLists.h"

#include "common/SaveFile.h"
#include "tests/support/TempDir.h"

namespace th {
namespace {

using test::TempDirTest;
using Items = std::vector<DataListItem>;

TEST(GameDataLists, ReadsTheThreeListsInDocumentOrder) {
    // The item element's own name is not checked ("F", "Anything" and "M" all count), an Id is
    // trimmed of spaces, a leading sign is accepted, and comments between items are skipped.
    const auto lists = ParseGameDataLists(R"(<?xml version="1.0"?>
<Root>
  <FoulTypeList><F Id="4" Name="Unsportsmanlike"/><Anything Id=" 1 " Name="Personal"/></FoulTypeList>
  <TeamDefenseModeList>
    <M Id="3" Name="Zone"/>
    <!-- a comment is no item -->
    <M Id="-1" Name="Man"/>
    <M Id="+2" Name="Press"/>
  </TeamDefenseModeList>
</Root>)",
                                          "x.xml");
    EXPECT_EQ(lists.defenseModes, (Items{{"Zone", 3}, {"Man", -1}, {"Press", 2}}));
    EXPECT_EQ(lists.foulTypes, (Items{{"Unsportsmanlike", 4}, {"Personal", 1}}));
    EXPECT_TRUE(lists.turnoverTypes.empty()); // a missing list stays empty
}

TEST(GameDataLists, BadItemsNameTheFileAndTheItem) {
    struct Case {
        const char* xml;
        const char* mustContain;
    };
    // Each message must begin with the path and a colon and contain the listed phrase. Items count
    // from 1 within their list, so the second F is "item 2". An empty Id and one too large for
    // int32_t are both reported as non-numeric.
    const Case cases[] = {
        {"<R><FoulTypeList><F Id='1' Name='A'/><F Id='x2' Name='Shooting'/></FoulTypeList></R>",
         "item 2 of FoulTypeList (Name \"Shooting\") has a non-numeric Id \"x2\""},
        {"<R><TurnoverTypeList><T Name='Travel'/></TurnoverTypeList></R>",
         "item 1 of TurnoverTypeList (Name \"Travel\") has no Id"},
        {"<R><TeamDefenseModeList><M Id='' Name='Zone'/></TeamDefenseModeList></R>",
         "non-numeric Id \"\""},
        {"<R><TeamDefenseModeList><M Id='99999999999' Name='Zone'/></TeamDefenseModeList></R>",
         "non-numeric Id"},
        {"<R><FoulTypeList></R>", "not a valid XML document"},
        {"", "not a valid XML document"},
    };
    for (const auto& c : cases) {
        try {
            ParseGameDataLists(c.xml, "/opt/th/TallyhoopData.xml");
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const GameDataError& e) {
            const std::string what = e.what();
            // rfind starting at position 0 checks that the message starts with the file path.
            EXPECT_EQ(what.rfind("/opt/th/TallyhoopData.xml: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.mustContain), std::string::npos) << what;
        }
    }
}

class GameDataFileTest : public TempDirTest {};

TEST_F(GameDataFileTest, MissingFileGivesEmptyLists) {
    // The fixture's temporary root holds no such file, so this reads a path that does not exist.
    const auto lists = ReadGameDataLists(root / "TallyhoopData.xml");
    EXPECT_TRUE(lists.defenseModes.empty());
    EXPECT_TRUE(lists.turnoverTypes.empty());
    EXPECT_TRUE(lists.foulTypes.empty());
    // NoDefenseModeItem is named "N/A" with Id 1 whatever the file holds.
    EXPECT_EQ(NoDefenseModeItem(), (DataListItem{"N/A", 1}));
}

TEST_F(GameDataFileTest, WindowsCodePageDocumentIsRead) {
    WriteFileAtomic(root / "d.xml", "<?xml version=\"1.0\" encoding=\"windows-1250\"?>"
                                    "<R><TeamDefenseModeList><M Id=\"1\" Name=\"Z\xF3na\"/>"
                                    "</TeamDefenseModeList></R>");
    // The encoding declaration makes the code-page byte in "Z\xF3na" come back as UTF-8 "Zóna".
    EXPECT_EQ(ReadGameDataLists(root / "d.xml").defenseModes, (Items{{"Zóna", 1}}));
}

TEST(ShippedGameData, HoldsTheRealReferenceLists) {
    // TH_SOURCE_DIR points at the data file kept with the sources under tools/install, so the
    // lists that are installed are the ones checked.
    const auto lists = ReadGameDataLists(std::filesystem::path(TH_SOURCE_DIR) / "tools/install" /
                                         kGameDataFileName);
    auto names = [](const Items& items) {
        std::vector<std::string> out;
        for (const auto& i : items)
            out.push_back(i.name);
        return out;
    };
    const auto modes = names(lists.defenseModes);
    for (const char* m :
         {"Man-to-man", "2-3 zone", "3-2 zone", "1-3-1 zone", "Box-and-one", "Full-court press"})
        EXPECT_NE(std::find(modes.begin(), modes.end(), m), modes.end()) << m;
    // Turnover ids are the console's turnover sub-codes.
    std::vector<int32_t> turnoverIds;
    for (const auto& i : lists.turnoverTypes)
        turnoverIds.push_back(i.id);
    // Both the ids and their order in the file must match.
    EXPECT_EQ(turnoverIds, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 24}));
    // At most six foul types fit the console; type 0 means "no type yet".
    EXPECT_EQ(names(lists.foulTypes),
              (std::vector<std::string>{"Personal", "Shooting", "Offensive", "Unsportsmanlike",
                                        "Disqualifying", "Technical"}));
    for (const auto& f : lists.foulTypes)
        EXPECT_GT(f.id, 0);
}

} // namespace
} // namespace th
