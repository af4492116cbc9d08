/*
 * Tests GameDataPresenter against a TGame. It reads the game's per-period points, crowd and
 * coaches into editable data, and Ok writes the edited fields back into the game. The first test
 * places scores in periods 1 and 2. It then checks the sums, the floor at zero, how crowd and
 * income text are parsed, and that period points stay in the presenter. The second test checks
 * that an empty home coach is proposed from the club.
 */
#include "ui/wizards/GameDataPresenter.h"

#include "model/Game.h"

#include <gtest/gtest.h>

namespace th::test {
namespace {

using ui::GameDataPresenter;

TEST(GameDataPresenter, PeriodPointsSumsAndOk) {
    TGame game;
    game.Crowd = 300;
    game.Stadium = "Hall";
    TPlayer p;
    p.JatekosID = 1;
    p.JatekosNev = "A";
    p.JatekosMezSzam = 4;
    game.Home().AddCourtPlayer(p);
    // A three in the first quarter, a two after ten minutes.
    game.Away().ProcessEvent(2, 1014, "", "", "", 0, 0, 0);
    game.Home().SelectJersey(4);
    game.Home().ProcessEvent(1, 1012, "", "", "", 300, 120, 1103);
    // Away events advance ElapsedUnits to 41. The test then expects the next home score in period
    // 2.
    while (game.ElapsedUnits < 41)
        game.Away().ProcessEvent(2, 1014, "", "", "", 0, 0, 0);
    game.Home().SelectJersey(4);
    game.Home().ProcessEvent(1, 1012, "", "", "", 300, 120, 1101);

    GameDataPresenter d(game);
    EXPECT_EQ(d.Points(1, 1), 3);
    EXPECT_EQ(d.Points(1, 2), 2);
    EXPECT_EQ(d.Sum(1), 5);
    EXPECT_EQ(d.Sum(2), 0);
    EXPECT_EQ(d.Data().crowd, "300");

    // An up-down changes only the sum; a count never goes below 0.
    d.SetPoints(1, 5, 4);
    d.SetPoints(2, 3, -2);
    EXPECT_EQ(d.Sum(1), 9);
    EXPECT_EQ(d.Points(2, 3), 0);

    struct Case {
        std::string crowd, income;
        int32_t wantCrowd, wantIncome;
    };
    // "12a" is not a number, so it gives 0, and an empty income gives 0. "99999999999" is beyond
    // the int32_t range, so the crowd becomes 0 while income "7" still parses.
    for (const Case& c : {Case{"1200", "15000", 1200, 15000}, Case{"12a", "", 0, 0},
                          Case{"99999999999", "7", 0, 7}}) {
        d.Data().crowd = c.crowd;
        d.Data().income = c.income;
        d.Data().venue = "Arena";
        d.Ok();
        EXPECT_EQ(game.Crowd, c.wantCrowd) << c.crowd;
        EXPECT_EQ(game.Income, c.wantIncome) << c.income;
        EXPECT_EQ(game.Stadium, "Arena");
    }
    // The period points are not written back.
    EXPECT_EQ(game.PeriodScore(5).Home, 0);
}

TEST(GameDataPresenter, AnEmptyCoachIsProposedFromItsClub) {
    TGame game;
    game.Home().Record.EgyesuletEdzoNev = "Kiss Tamás";
    game.Away().Record.EgyesuletEdzoNev = "Nagy Ödön";
    game.AwayCoach = "Guest Coach";
    GameDataPresenter d(game);
    EXPECT_EQ(d.Data().homeCoach, "Kiss Tamás");
    EXPECT_EQ(d.Data().awayCoach, "Guest Coach"); // a coach already given stays
    // Ok writes the proposed name into HomeCoach.
    d.Ok();
    EXPECT_EQ(game.HomeCoach, "Kiss Tamás");
}

} // namespace
} // namespace th::test
