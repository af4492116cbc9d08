// Shot charts, the events list and key moments: placements worked out by hand, the drawn PDF
// read back as pixels and text.

#include "StatsGame.h"
#include "reports/GameFlowReports.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportRenderer.h"
#include "reports/ShotCharts.h"

#include <QImage>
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

std::vector<std::string> PdfLines(const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(Shell("pdftotext -layout '" + file + "' -"));
    std::string line;
    while (std::getline(in, line)) {
        line = std::regex_replace(line, std::regex("\\s+"), " ");
        line = std::regex_replace(line, std::regex("^ | $"), "");
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

bool Contains(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& l : lines)
        if (l == wanted)
            return true;
    return false;
}

TShot Shot(int32_t side, int32_t x, int32_t y, int32_t time) {
    TShot s;
    s.Made = true;
    s.Side = side;
    s.X = x;
    s.Y = y;
    s.GameTime = time;
    return s;
}

TEST(ShotPlacement, PicturesOfEveryChart) {
    struct Case {
        TShot shot;
        QPoint chart, individual, alternative;
    } cases[] = {
        // A home shot at minute 3 is turned into the upper half, at minute 30 it is not.
        {Shot(1, 100, 300, 12), {203, 88}, {117, 50}, {145, 245}},
        {Shot(1, 100, 300, 120), {144, 432}, {117, 50}, {750, 355}},
        // Away: turned only after half time (80 quarter-minutes).
        {Shot(2, 100, 60, 80), {144, 86}, {83, 50}, {745, 245}},
        {Shot(2, 100, 60, 81), {203, 434}, {83, 50}, {150, 355}},
        // Halves go to the even neighbour: 2.5 x 125 = 312.5 -> 312, 2.5 x 5 = 12.5 -> 12.
        {Shot(2, 5, 125, 81), {340, 340}, {4, 104}, {312, 593}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.shot.Side << " at " << c.shot.X << ","
                                        << c.shot.Y << " time " << c.shot.GameTime);
        EXPECT_EQ(ShotChartCentre(c.shot, kShotChartCourt), c.chart);
        EXPECT_EQ(IndividualChartCentre(c.shot, kHalfCourt), c.individual);
        EXPECT_EQ(AlternativeChartCorner(c.shot), c.alternative);
    }
}

TEST(ShotPlacement, PositionFromTheMessage) {
    struct Case {
        const char* message;
        int32_t x, y;
    } cases[] = {
        {"kod=1012&id=4&jatekos=H1&x=100&y=300", 100, 300},
        {"kod=1012&id=4&x=7&y=12&hpont=3&vpont=2", 7, 12},
        {"kod=1012&id=4&jatekos=H1", 0, 0},
        {"kod=1012&x=ab&y=9", 0, 9},
        {"kod=1012&y=9&x=4", 0, 9}, // x only before y
    };
    for (const Case& c : cases) {
        int32_t x = -1, y = -1;
        ShotPositionOf(c.message, x, y);
        EXPECT_EQ(x, c.x) << c.message;
        EXPECT_EQ(y, c.y) << c.message;
    }
}

// Home #4 (id 100): a made close shot at (100, 300) in the first minute and a made three at
// (40, 250) after half time, a free throw (no position); away #5 (id 201): a made two at
// (100, 60) before half time, a missed three at (200, 100) after.
TRecordedGame ShotGame() {
    TRecordedGame g;
    g.Game().Home().Record.EgyesuletRovidNev = "HOM";
    g.Game().Away().Record.EgyesuletRovidNev = "AWY";
    auto shot = [&g](int32_t side, int32_t jersey, int32_t kind, int32_t sub, int32_t x,
                     int32_t y) {
        ASSERT_TRUE(g.Team(side).SelectJersey(jersey));
        g.Team(side).Input(kind, sub, x, y);
    };
    g.Tick();
    shot(1, 4, evShotMade, skClose, 100, 300);
    shot(1, 4, evShotMade, skFreeThrow, 0, 0);
    shot(2, 5, evShotMade, skMidRange, 100, 60);
    g.TickTo(84);
    shot(1, 4, evShotMade, skThree, 40, 250);
    shot(2, 5, evShotMissed, skThree, 200, 100);
    g.Tick(2);
    return g;
}

class ChartPdf : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string File(const std::string& name) {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
    // The first page at `dpi`.
    QImage Page(const std::string& pdf, int dpi) {
        const std::string stem = File("page");
        Shell("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -png '" + pdf + "' '" + stem +
              "'");
        QImage img(QString::fromStdString(stem + "-1.png"));
        if (img.isNull()) // pdftoppm pads the page number by the page count
            img.load(QString::fromStdString(stem + "-01.png"));
        return img;
    }
};

bool IsMadeColour(QRgb c) {
    return std::abs(qRed(c) - 20) < 25 && std::abs(qGreen(c) - 40) < 25 &&
           std::abs(qBlue(c) - 90) < 25;
}

TEST_F(ChartPdf, ShotChartDrawsEachShotWhereTheConsoleRecordedIt) {
    TRecordedGame g = ShotGame();
    const std::vector<TShot> shots = ShotsWithPosition(g.Game());
    ASSERT_EQ(shots.size(), 4u); // the free throw has no position
    EXPECT_EQ(shots[0].X, 100);
    EXPECT_EQ(shots[0].Y, 300);
    EXPECT_EQ(shots[0].WebID, "H0");

    TReportEnvironment env;
    const TReportDocument doc = MakeReport(g.Game(), TReportKind::ShotChart, env);
    ASSERT_EQ(doc.Bands.size(), 1u);
    ASSERT_EQ(doc.Bands[0].Pictures.size(), 2u);
    const std::string pdf = File("chart.pdf");
    WriteReportPdf(doc, pdf);
    const int dpi = 150;
    const QImage page = Page(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    const double dpm = dpi / 25.4;
    // A point of a court picture (its own pixels) on the rendered page.
    auto onPage = [&](int picture, double px, double py) {
        const QRectF box = doc.Bands[0].Pictures[static_cast<size_t>(picture)].Box;
        const double top = doc.MarginMm + doc.PageHeader.Height;
        return QPoint(static_cast<int>((doc.MarginMm + box.x() + px * box.width() / 347) * dpm),
                      static_cast<int>((top + box.y() + py * box.height() / 520) * dpm));
    };
    // The made symbols' dark ellipses, sampled left of their numbers.
    struct Expect {
        int picture;
        QPoint centre;
    } made[] = {
        {0, {347 - 144, 520 - 432}}, // home, first minute: turned
        {0, {58, 360}},              // home three after half time: 1.44 x (40, 250)
        {1, {144, 86}},              // away before half time: not turned
    };
    for (const Expect& e : made) {
        const QPoint at = onPage(e.picture, e.centre.x() - 6, e.centre.y() + 0.5);
        EXPECT_TRUE(IsMadeColour(page.pixel(at)))
            << "picture " << e.picture << " shot at " << e.centre.x() << "," << e.centre.y()
            << " shows " << std::hex << page.pixel(at);
        // The same place on the other picture holds no made shot.
        const QPoint other = onPage(1 - e.picture, e.centre.x() - 6, e.centre.y() + 0.5);
        EXPECT_FALSE(IsMadeColour(page.pixel(other)));
    }

    const auto lines = PdfLines(pdf);
    // Home: close 1/1, three 1/1, free throw 1/1; field goals 2/2 for 5 points.
    EXPECT_TRUE(Contains(lines, "Home Club Away Club")) << lines.size();
    bool fieldGoal = false;
    for (const std::string& l : lines)
        fieldGoal = fieldGoal || l.find("Field Goal: 2/2 (100%) 5 points") != std::string::npos;
    EXPECT_TRUE(fieldGoal);
}

TEST(AlternativeChart, SymbolNumbersAndShotList) {
    TRecordedGame g = ShotGame();
    TReportEnvironment env;
    TReportOptions home;
    home.ShotTeam = 1;
    const TReportDocument list = MakeReportWith(g.Game(), TReportKind::ShotList, env, home);
    ASSERT_EQ(list.Bands.size(), 2u);
    EXPECT_EQ(list.Bands[1].Cells[0].Text.toStdString(), "2.");
    EXPECT_EQ(list.Bands[1].Cells[1].Text.toStdString(), "21.m 4 Home0: sikeres távoli");
    TReportOptions away;
    away.ShotTeam = 2;
    EXPECT_EQ(MakeReportWith(g.Game(), TReportKind::ShotList, env, away).Bands.size(), 2u);
    TReportOptions player;
    player.ShotTeam = 2; // the player wins over the team
    player.ShotPlayerID = 100;
    EXPECT_EQ(MakeReportWith(g.Game(), TReportKind::ShotList, env, player).Bands.size(), 2u);
    EXPECT_EQ(SelectShots(g.Game(), {0, -1}).size(), 4u);
}

TEST(EventsList, RowsOfClockShotsAndSubstitutions) {
    TRecordedGame g;
    g.Tick();
    g.Player(1, 4, evShotMade, skThree);
    g.Player(2, 5, evShotMade, skMidRange);
    g.Player(1, 6, evDefensiveRebound);
    g.Tick();
    g.Player(1, 5, evShotMade, skFreeThrow);
    g.Player(2, 4, evShotMissed, skThree);
    g.Substitute(2, 4, 9);
    g.TeamEvent(1, evTurnover);
    TReportEnvironment env;
    const std::vector<TFlowRow> rows = EventsListRows(g.Game(), env);
    const std::vector<std::array<std::string, 3>> expected = {
        {"", "00:15", ""},
        {"HOME0 Player made 3", "3-0", ""},
        {"", "3-2", "AWAY1 Player made 2"},
        {"HOME2 Player védőlepattanó", "", ""},
        {"", "00:30", ""},
        {"HOME1 Player made 1", "4-2", ""},
        {"", "", "AWAY0 Player missed 3"},
        {"", "", "AWAY5 Player <-> AWAY0 Player"},
    };
    ASSERT_GE(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i].Home, expected[i][0]) << "row " << i;
        EXPECT_EQ(rows[i].Middle, expected[i][1]) << "row " << i;
        EXPECT_EQ(rows[i].Away, expected[i][2]) << "row " << i;
    }
}

TEST(KeyMoments, LeadChangesTiesAndLargestLeads) {
    TRecordedGame g;
    g.Game().Home().Record.EgyesuletRovidNev = "HOM";
    g.Game().Away().Record.EgyesuletRovidNev = "AWY";
    g.Tick();
    g.Player(1, 4, evShotMade, skClose); // 2-0 HOM take the lead
    g.Player(1, 4, evShotMade, skThree); // 5-0 Maximum HOM lead
    g.TickTo(9);
    g.Player(2, 4, evShotMade, skThree);     // 5-3 nothing
    g.Player(2, 4, evShotMade, skClose);     // 5-5 Draw
    g.Player(2, 4, evShotMade, skFreeThrow); // 5-6 AWY take the lead, which is its largest
    g.Player(1, 4, evShotMade, skFreeThrow); // 6-6 Draw
    TReportEnvironment env;
    const auto moments = KeyMoments(g.Game(), env);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"2-0", "HOM take the lead"},
        {"5-0", "Maximum HOM lead"},
        {"5-5", "Draw"},
        {"5-6", "Maximum AWY lead"},
        {"6-6", "Draw"},
    };
    ASSERT_EQ(moments.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::to_string(moments[i].Score.Home) + "-" +
                      std::to_string(moments[i].Score.Away),
                  expected[i].first);
        EXPECT_EQ(moments[i].Text, expected[i].second);
    }
    EXPECT_EQ(moments[0].Minute, 0);
    EXPECT_EQ(moments[2].Minute, 2); // game time 9
}

TEST(KeyMoments, PointsAxisTop) {
    EXPECT_EQ(PointsAxisTop(78), 80);
    EXPECT_EQ(PointsAxisTop(80), 90);
    EXPECT_EQ(PointsAxisTop(95), 100);
    EXPECT_EQ(PointsAxisTop(100), 115);
}

} // namespace
} // namespace th::reports
