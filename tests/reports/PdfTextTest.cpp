// Reports of a small scripted game written to PDF and read back with pdftotext: the lines were
// worked out by hand from the game script.

#include "StatsGame.h"
#include "model/GameSettings.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportRenderer.h"

#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <sstream>

namespace th::reports {
namespace {

using stats_test::TRecordedGame;

std::string Shell(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0)
        out.append(buf.data(), n);
    return out;
}

// Lines with single spaces, no space after "/" (M and A cells sit apart).
std::vector<std::string> NormalisedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = std::regex_replace(line, std::regex("\\s+"), " ");
        line = std::regex_replace(line, std::regex("/ "), "/");
        line = std::regex_replace(line, std::regex("^ | $"), "");
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// Home: #4 a three, a missed free throw and an assist; #5 a lay-up and a dunk; #6 a defensive
// rebound. Away: #4 a mid-range two and a missed three. Then one minute of play.
TRecordedGame ScriptedGame() {
    TRecordedGame g;
    g.Game().Stadium = "Main Hall";
    g.Game().Referee1 = "Ref One";
    g.Game().Referee2 = " ";
    g.Game().Referee3 = "Ref Three";
    g.Tick(); // events count once the clock has started
    g.Player(1, 4, evShotMade, skThree);
    g.Player(1, 4, evShotMissed, skFreeThrow);
    g.Player(1, 5, evShotMade, skClose);
    g.Player(1, 5, evShotMade, skDunk);
    g.Player(2, 4, evShotMade, skMidRange);
    g.Player(2, 4, evShotMissed, skThree);
    g.Player(1, 6, evDefensiveRebound);
    g.Player(1, 4, evAssist);
    g.Tick(3);
    return g;
}

class ReportPdf : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string Render(const TReportDocument& doc, const std::string& name) {
        const std::string file = dir.filePath(QString::fromStdString(name)).toStdString();
        WriteReportPdf(doc, file);
        info = Shell("pdfinfo '" + file + "'");
        return Shell("pdftotext -layout '" + file + "' -");
    }
    std::string info;
};

TEST_F(ReportPdf, BaseBoxScoreOfTheScriptedGame) {
    TRecordedGame g = ScriptedGame();
    TReportEnvironment env;
    env.Settings.Edition = TEdition::English;
    env.Settings.OrderByName = false;
    const auto lines =
        NormalisedLines(Render(MakeReport(g.Game(), TReportKind::BoxScore, env), "box.pdf"));
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("842 x 595"), std::string::npos) << info; // A4 landscape

    const std::vector<std::string> expected = {
        "Team results",
        "Home Club - Away Club 7-2",
        "(7-2, 0-0, 0-0, 0-0)",
        "Main Hall",
        "Referees:Ref One, Ref Three",
        "Date: Time: Played: 01:00",
        // jersey name S5 min pts 2P(M A %) 3P FG FT D O T F KF SzL EL As Blk H VAL
        "4 HOME0 Player S 01:00 3 ./. . 1/1 100 1/1 100 0/1 . . . . . . . . 1 . . 3",
        "5 HOME1 Player S 01:00 4 2/2 100 ./. . 2/2 100 ./. . . . . . . . . . . . 4",
        "6 HOME2 Player S 01:00 . ./. . ./. . ./. . ./. . 1 . 1 . . . . . . . 1",
        "9 HOME5 Player 00:00 . ./. . ./. . ./. . ./. . . . . . . . . . . . .",
        "Total 05:00 7 2/2 100 1/1 100 3/3 100 0/1 . 1 . 1 . . . . 1 . . 8 Points in the paint 4",
        "4 AWAY0 Player S 01:00 2 1/1 100 0/1 . 1/2 50 ./. . . . . . . . . . . . 1",
        "Total 05:00 2 1/1 100 0/1 . 1/2 50 ./. . . . . . . . . . . . 1 Points in the paint .",
        "Home Club 05:00 7 2/2 100 1/1 100 3/3 100 0/1 . 1 . 1 . . . . 1 . . 8",
        "Away Club 05:00 2 1/1 100 0/1 . 1/2 50 ./. . . . . . . . . . . . 1",
    };
    for (const std::string& e : expected)
        EXPECT_TRUE(HasLineStarting(lines, e)) << "missing: " << e;
    // Side panel of the home team: rebound shares and the starters' figures.
    auto anywhere = [&](const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(anywhere("Pts Pts% FG% Rebs Rebs% Min%"));
    EXPECT_TRUE(anywhere("7 100.0 75.0 1 100.0 100.0")); // starters
    EXPECT_TRUE(anywhere("Def. Rebs./Opp. Missed Shots 100%"));
}

TEST_F(ReportPdf, QuarterReportOfTheFirstQuarterOnly) {
    TRecordedGame g = ScriptedGame();
    TReportEnvironment env;
    env.Settings.Edition = TEdition::English;
    env.Settings.OrderByName = false;
    g.TickTo(41);
    g.Player(1, 4, evShotMade, skFreeThrow); // second quarter: not counted below
    const auto lines = NormalisedLines(
        Render(MakeReport(g.Game(), TReportKind::Quarters, env, {true, false, false, false, false}),
               "q.pdf"));
    EXPECT_TRUE(HasLineStarting(lines, "Home Club - Away Club 8-2"));
    EXPECT_TRUE(HasLineStarting(lines, "4 HOME0 Player S 10:00 3 ./. . 1/1 100 1/1 100 0/1 ."));
    EXPECT_TRUE(HasLineStarting(lines, "Total 50:00 7 2/2 100 1/1 100 3/3 100 0/1 ."));
}

} // namespace
} // namespace th::reports

namespace th::reports {
namespace {

TEST_F(ReportPdf, BandsFlowOntoNewPagesUnderTheRepeatedPageHeader) {
    TReportDocument doc;
    doc.Title = "Flow";
    doc.PageHeader.Height = 10;
    doc.PageFooter.Height = 0;
    doc.PageHeader.TextAt(QRectF(0, 0, 100, 8), "Running Header", 9);
    for (int i = 0; i < 60; ++i) {
        TBand b;
        b.Height = 5; // 37 bands fill the 186 mm left on a landscape page
        b.Text(0, 60, QString("Band %1").arg(i));
        doc.Bands.push_back(b);
    }
    EXPECT_EQ(Paginate(doc).size(), 2u);
    EXPECT_EQ(Paginate(doc)[0].size(), 37u);
    const std::string text = Render(doc, "flow.pdf");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    size_t headers = 0;
    for (size_t at = text.find("Running Header"); at != std::string::npos;
         at = text.find("Running Header", at + 1))
        ++headers;
    EXPECT_EQ(headers, 2u);
    EXPECT_TRUE(std::regex_search(text, std::regex("1 ?/ ?2"))); // page numbers
    EXPECT_TRUE(std::regex_search(text, std::regex("2 ?/ ?2")));
    EXPECT_NE(text.find("Band 59"), std::string::npos);
}

TEST(ReportEngine, TextsShrinkToFitTheirBoxInsteadOfBeingCut) {
    const QString longName = "Bartholomew Maximilian Featherstonehaugh-Vanderbilt";
    const double pt = FittingPointSize(longName, 7.0, false, 20.0, 4.0);
    EXPECT_LT(pt, 7.0);
    EXPECT_GE(pt, 3.0);
    EXPECT_EQ(FittingPointSize("12", 7.0, false, 20.0, 4.0), 7.0);
    // Two lines need twice the height.
    EXPECT_LT(FittingPointSize("a\nb", 12.0, false, 20.0, 4.0), 12.0);
}

} // namespace
} // namespace th::reports
