/*
 * Drives the new-game wizard presenter from the league choice through both rosters, start data,
 * the folder choice, the console run, the played-time page and the end page. The tests check step
 * numbers, enabled states, messages and the game held by the services. Make wires two callbacks:
 * the new-player dialog records each preset it gets and returns newRow or nothing, and the print
 * callback records the step number. ToRosters, AllToStarters and ToStartData walk the shared
 * opening steps, so a test starts on step 3 or 5 with the online ABC1DEF3 game. Saved folders are
 * read back with LoadGameFolder to check what reached disk.
 */
#include "ui/wizards/NewGamePresenter.h"

#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/GameFolderLock.h"
#include "tests/ui/wizards/WizardFixture.h"

#include <QDate>
#include <algorithm>

namespace th::test {
namespace {

using ui::NewGamePresenter;
using ui::RosterBox;

class NewGameTest : public WizardFixture {
protected:
    std::unique_ptr<NewGamePresenter> Make() {
        auto p = std::make_unique<NewGamePresenter>(
            *services, console, prompts,
            [this](const PlayerRow& preset) -> std::optional<PlayerRow> {
                presets.push_back(preset);
                if (!newRow)
                    return std::nullopt;
                return *newRow;
            },
            [this](int step) { printed.push_back(step); });
        return p;
    }
    void PickLeague(NewGamePresenter& p, const std::string& name) {
        // Selects every index whose LigaNev matches, so a missing name selects nothing and, among
        // duplicates, the last one is selected.
        for (size_t i = 0; i < p.Leagues().size(); ++i)
            if (p.Leagues()[i].LigaNev == name)
                p.SelectLeague(static_cast<int>(i));
    }
    // Steps 1 and 2 of the first Hungarian game (ABC1DEF3), online.
    void ToRosters(NewGamePresenter& p) {
        PickLeague(p, "NB I/A férfi 2025/26");
        p.SetOnline(true);
        p.Next();
        ASSERT_EQ(p.CurrentStep(), 2);
        p.Data().crowd = "1200";
        // A non-numeric income is entered on purpose; the whole-game test expects it stored as 0
        // while the crowd of 1200 is parsed.
        p.Data().income = "12x";
        p.Next();
        ASSERT_EQ(p.CurrentStep(), 3);
    }
    void AllToStarters(NewGamePresenter& p, int side) {
        // Moves the first Players entry each time, until the box is empty or the starters button
        // turns off.
        while (p.BoxSize(side, RosterBox::Players) > 0 && p.ToStartersEnabled(side))
            p.MoveToStarters(side, 0);
    }
    // Through both rosters, each with its starting five, to "Start data".
    void ToStartData(NewGamePresenter& p) {
        ToRosters(p);
        AllToStarters(p, 1);
        // Step 3 to step 4, then step 4 to step 5 after the away starters.
        p.Next();
        AllToStarters(p, 2);
        p.Next();
    }

    // Every preset the new-player dialog received, in order.
    std::vector<PlayerRow> presets;
    // The row the new-player dialog returns; empty means the dialog yields nothing.
    std::optional<PlayerRow> newRow;
    // Step numbers passed to the print callback.
    std::vector<int> printed;
};

TEST_F(NewGameTest, WholeGameFromScheduleToEnd) {
    auto p = Make();
    ToRosters(*p);
    TGame& game = services->Game();
    EXPECT_EQ(game.GameCode, "ABC1DEF3");
    EXPECT_EQ(game.Crowd, 1200);
    EXPECT_EQ(game.Income, 0); // not a number
    EXPECT_EQ(game.Referee1, "Bíró Gábor");
    EXPECT_EQ(game.Date, "11.01.2027");
    EXPECT_EQ(p->ClubName(1), "Tiszaparti Sasok");
    EXPECT_EQ(game.Home().Record.WebID, "SZO01");
    EXPECT_TRUE(asked.empty()); // online: no question

    // Next stays disabled on a roster page until its team has five starters.
    EXPECT_FALSE(p->NextEnabled());
    AllToStarters(*p, 1);
    EXPECT_TRUE(p->NextEnabled());
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 4);
    EXPECT_EQ(p->ClubName(2), "Fehérvári Hollók");
    AllToStarters(*p, 2);
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 5);
    EXPECT_TRUE(p->PrintVisible());
    for (const auto& e : services->Game().Home().Court)
        EXPECT_EQ(e.Player.Starter, 1);
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 6);
    // The proposed folder name is the lowercased game code followed by today's day and month, as
    // "_ddMM".
    EXPECT_EQ(p->FolderName(), "abc1def3" + QDate::currentDate().toString("_ddMM").toStdString());

    console.script = PlayFewInputs;
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 7);
    EXPECT_EQ(console.runs, 1);
    EXPECT_EQ(sending.back(), true);
    // The club name and the points are joined by two spaces.
    EXPECT_EQ(p->Closing().HomeResult(), "Tiszaparti Sasok  3");
    auto& rows = p->Closing().Minutes();
    EXPECT_EQ(rows.Rows(1).size(), 5u);
    EXPECT_TRUE(rows.TotalCorrect(1));
    // Closing is refused on step 7 without a question, and one information message is shown
    // instead.
    EXPECT_FALSE(p->RequestClose());
    ASSERT_EQ(infos.size(), 1u);
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 8);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(p->SendData({}), "Data successfully sent to server.");
    ASSERT_EQ(uploads.size(), 1u);
    // The upload is a zip named by the game code, placed in the save directory, and it exists on
    // disk.
    EXPECT_EQ(uploads[0].first, app->SaveDir() / "ABC1DEF3.zip");
    EXPECT_TRUE(std::filesystem::exists(uploads[0].first));
    const std::filesystem::path dir = app->GameDir();
    p->Next();
    EXPECT_TRUE(p->Finished());
    // A late save (the sender's network-error handling) leaves the ended game's folder alone.
    services->SaveGame();
    app->Game()->Services.SaveGame(*app->Game());
    // The ended game's folder still holds the ABC1DEF3 game after both late saves.
    EXPECT_EQ(FindGameCode(dir), "ABC1DEF3");

    // The folder reads back with the recorded events and the game end.
    const auto loaded = LoadGameFolder(dir);
    EXPECT_EQ(loaded->GameCode, "ABC1DEF3");
    EXPECT_EQ(loaded->Home().Record.Totals.Points, 3);
    EXPECT_EQ(loaded->ElapsedUnits, 4);
    ASSERT_FALSE(loaded->EventLog.empty());
    EXPECT_NE(loaded->EventLog.back().Message.find("kod=1102"), std::string::npos);
    // A fresh game replaces the ended one.
    EXPECT_TRUE(services->Game().GameCode.empty());
}

TEST_F(NewGameTest, OfflineGameAsksAndNoKeepsTheSchedule) {
    auto p = Make();
    PickLeague(*p, "NB I/A férfi 2025/26");
    // The first Next is answered no and stays on step 1; the second is answered yes and moves to
    // step 2.
    answers = {false, true};
    p->Next();
    EXPECT_EQ(p->CurrentStep(), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], msgNotOnlineConfirm);
    p->Next();
    EXPECT_EQ(p->CurrentStep(), 2);
    // Sending is switched off once, and the game is stored as offline.
    EXPECT_EQ(sending, std::vector<bool>{false});
    EXPECT_EQ(services->Game().Online, 0);
}

TEST_F(NewGameTest, RosterMovesAndTheirRefusals) {
    app->Properties()->Rendezes = "RENDEZES_MEZ"; // jersey keys
    auto p = Make();
    ToRosters(*p);
    // Starters full: a double-click goes to the substitutes.
    for (int i = 0; i < 4; ++i)
        p->MoveToStarters(1, 0);
    EXPECT_TRUE(p->ToStartersEnabled(1));
    // With four starters, the double-click adds the fifth, after which the starters button is off
    // and Players is empty.
    p->PlayerDoubleClicked(1, 0);
    EXPECT_FALSE(p->ToStartersEnabled(1));
    EXPECT_EQ(p->BoxSize(1, RosterBox::Starters), 5u);
    EXPECT_FALSE(p->ToSubstitutesEnabled(1)); // "Players" is empty
    // A new player wearing a starter's number is refused by the jersey key.
    const std::string jersey = p->EntryJersey(1, RosterBox::Starters, 0);
    newRow = PlayerRow{};
    newRow->WebID = "NEW01";
    newRow->JatekosNev = "Új Játékos";
    newRow->JatekosMezSzam = std::stoi(jersey);
    p->NewPlayer(1);
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].Szuletes, ""); // no birth date is proposed
    ASSERT_EQ(p->BoxSize(1, RosterBox::Players), 1u);
    // A one-digit jersey is padded with a leading space, so jersey 5 would show as " 5 : Új
    // Játékos".
    EXPECT_EQ(p->BoxTexts(1, RosterBox::Players)[0],
              std::string(jersey.size() == 1 ? " " : "") + jersey + " : Új Játékos");
    // With five starters, the double-click aims at the substitutes, and the jersey key refuses the
    // duplicate number there.
    p->PlayerDoubleClicked(1, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], msgDuplicateJersey);
    EXPECT_EQ(p->BoxSize(1, RosterBox::Substitutes), 0u);
    // The new player is in the league roster now.
    EXPECT_EQ(
        services
            ->Roster(services->Game().Home().Record.LigaID, services->Game().Home().Record.CsapatID)
            .size(),
        6u);
    // Back: the starter returns to "Players", the team list shrinks.
    p->MoveBack(1, RosterBox::Starters, 0);
    EXPECT_EQ(services->Game().Home().Court.size(), 4u);
    EXPECT_EQ(p->BoxSize(1, RosterBox::Players), 2u);
    EXPECT_TRUE(p->ToStartersEnabled(1));
}

TEST_F(NewGameTest, NameOrderingRefusesTheSameNameTwice) {
    auto p = Make();
    ToRosters(*p);
    const std::string name = p->EntryName(1, RosterBox::Players, 0);
    p->MoveToStarters(1, 0);
    newRow = PlayerRow{};
    newRow->WebID = "TWIN";
    newRow->JatekosNev = name;
    newRow->JatekosMezSzam = 77;
    p->NewPlayer(1);
    // The new player is the last entry in Players, and moving it to the substitutes is refused
    // because its name matches a starter's.
    p->MoveToSubstitutes(1, p->BoxSize(1, RosterBox::Players) - 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], msgDuplicatePlayerName);
}

TEST_F(NewGameTest, SetJersey) {
    app->Properties()->Rendezes = "RENDEZES_MEZ";
    auto p = Make();
    ToRosters(*p);
    p->MoveToStarters(1, 0);
    p->MoveToStarters(1, 0);
    // "00" stores 100 and the team's copy follows under its new key.
    EXPECT_TRUE(p->SetJersey(1, RosterBox::Starters, 0, "00"));
    const TTeam& home = services->Game().Home();
    EXPECT_EQ(home.Court.IndexOf("00") >= 0, true);
    int hundred = 0;
    for (const auto& e : home.Court)
        hundred += e.Player.JatekosMezSzam == 100;
    EXPECT_EQ(hundred, 1);
    // 200 shows as "00" too and collides; so does the other starter's number.
    const size_t other = home.Court[0].JatekosMezSzam == 100 ? 1 : 0;
    const size_t hundredAt = 1 - other;
    EXPECT_FALSE(p->SetJersey(1, RosterBox::Starters, other, "00"));
    EXPECT_FALSE(p->SetJersey(1, RosterBox::Starters, hundredAt,
                              std::to_string(home.Court[other].JatekosMezSzam)));
    EXPECT_EQ(errors, (std::vector<std::string>{msgDuplicateJersey, msgDuplicateJersey}));
    // A jersey with a letter in it is refused with a third error.
    EXPECT_FALSE(p->SetJersey(1, RosterBox::Players, 0, "7a"));
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_TRUE(p->SetJersey(1, RosterBox::Players, 0, "5"));
    // The new jersey 5 shows with its padding at the start of the entry text.
    EXPECT_EQ(p->BoxTexts(1, RosterBox::Players)[0].substr(0, 5), " 5 : ");
}

TEST_F(NewGameTest, BackKeepsBothStartingFivesUntilAnotherGameIsChosen) {
    auto p = Make();
    ToStartData(*p);
    ASSERT_EQ(p->CurrentStep(), 5);
    const auto home = p->BoxTexts(1, RosterBox::Starters);
    const auto away = p->BoxTexts(2, RosterBox::Starters);
    ASSERT_EQ(home.size(), 5u);
    // Back from step 5 to 4 and then to 3 keeps each team's starters and the home court list of
    // five.
    p->Back();
    EXPECT_EQ(p->CurrentStep(), 4);
    EXPECT_EQ(p->BoxTexts(2, RosterBox::Starters), away);
    p->Back();
    EXPECT_EQ(p->CurrentStep(), 3);
    EXPECT_EQ(p->BoxTexts(1, RosterBox::Starters), home);
    EXPECT_EQ(services->Game().Home().Court.size(), 5u);
    EXPECT_TRUE(p->NextEnabled());
    // Going forward again reaches step 5 with the away starters still marked as starters.
    p->Next();
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 5);
    EXPECT_EQ(services->Game().Away().Court.size(), 5u);
    for (const auto& e : services->Game().Away().Court)
        EXPECT_EQ(e.Player.Starter, 1);

    // Leaving the schedule again starts a fresh game: the rosters are built anew.
    for (int i = 0; i < 4; ++i)
        p->Back();
    ASSERT_EQ(p->CurrentStep(), 1);
    p->Next();
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 3);
    EXPECT_EQ(services->Game().Home().Court.size(), 0u);
    EXPECT_EQ(p->BoxSize(1, RosterBox::Players), 5u);
}

TEST_F(NewGameTest, NextSaysWhyItIsDisabled) {
    auto p = Make();
    EXPECT_EQ(p->NextBlockedReason(), "");
    ToRosters(*p);
    const std::string why =
        services->Translate("Choose five starting players to go on. Starting players now:");
    // On a roster page the reason is the translated text followed by a space and the current
    // starter count.
    EXPECT_EQ(p->NextBlockedReason(), why + " 0");
    for (int i = 0; i < 4; ++i)
        p->MoveToStarters(1, 0);
    EXPECT_FALSE(p->NextEnabled());
    EXPECT_EQ(p->NextBlockedReason(), why + " 4");
    p->MoveToStarters(1, 0);
    EXPECT_TRUE(p->NextEnabled());
    EXPECT_EQ(p->NextBlockedReason(), "");
    p->Next();
    // The away page starts again from zero starters.
    EXPECT_EQ(p->NextBlockedReason(), why + " 0"); // the away team's page
}

TEST_F(NewGameTest, ClosingAsksWhereEntriesOrTheGameWouldBeLost) {
    auto p = Make();
    // With nothing entered, closing is allowed without a question.
    EXPECT_TRUE(p->RequestClose()); // nothing entered yet
    EXPECT_TRUE(asked.empty());
    ToRosters(*p);
    // The first close request is answered no and refused; the second is answered yes and allowed.
    answers = {false, true};
    EXPECT_FALSE(p->RequestClose());
    EXPECT_TRUE(p->RequestClose());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], services->Translate("Close the wizard? The data entered so far is lost."));

    AllToStarters(*p, 1);
    p->Next();
    AllToStarters(*p, 2);
    p->Next();
    p->Next();
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 7);
    asked.clear();
    // On step 7 closing is refused without a question, and one information message is shown.
    EXPECT_FALSE(p->RequestClose()); // refused, not asked
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(infos.size(), 1u);
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 8);
    // On step 8 a different question is asked, and the answer no keeps the wizard open.
    answers = {false};
    EXPECT_FALSE(p->RequestClose());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], services->Translate(
                            "Close without ending the game? It can be continued with Load game."));
}

// A console closed by mistake (at a quarter break) is opened again from the played-time and end
// pages: the game goes on, and only "Befejezés" ends it.
TEST_F(NewGameTest, PlayedTimeAndEndPagesReturnToTheConsole) {
    auto p = Make();
    ToStartData(*p);
    p->Next();
    console.script = [](TGame& game) {
        PlayFewInputs(game);
        game.Away().ProcessEvent(2, 1015, "", "", "", 0, 0, 0); // end of the quarter
    };
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 7);
    EXPECT_TRUE(p->BackEnabled());
    EXPECT_EQ(p->BackCaption(), services->Translate("Back to the console"));
    // Raising the first home row breaks that team's total.
    p->Closing().Minutes().Up(1, 0);
    EXPECT_FALSE(p->Closing().Minutes().TotalCorrect(1));

    console.script = [](TGame& game) {
        for (int i = 0; i < 2; ++i)
            game.Away().ProcessEvent(2, 1014, "", "", "", 0, 0, 0);
    };
    // Back reruns the console, a second run, and returns to step 7 with rows rebuilt from the game
    // as it now stands.
    p->Back();
    EXPECT_EQ(console.runs, 2);
    EXPECT_EQ(p->CurrentStep(), 7);
    EXPECT_TRUE(p->Closing().Minutes().TotalCorrect(1)); // fresh rows of the game as it stands
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 8);
    EXPECT_TRUE(p->BackEnabled());
    // Back from the end page also reruns the console, a third run, and returns to step 7.
    p->Back();
    EXPECT_EQ(console.runs, 3);
    EXPECT_EQ(p->CurrentStep(), 7);
    p->Next();
    const std::filesystem::path dir = app->GameDir();
    p->Next();
    EXPECT_TRUE(p->Finished());
    EXPECT_FALSE(p->BackEnabled());
    EXPECT_TRUE(errors.empty());

    // Every run's inputs are in the folder, and the game ends once, at the end.
    const auto loaded = LoadGameFolder(dir);
    EXPECT_EQ(loaded->ElapsedUnits, 8);
    int ends = 0;
    for (const auto& e : loaded->EventLog)
        ends += e.Message.find("kod=1102") != std::string::npos;
    // The game's end is recorded once, as the last message of the log.
    EXPECT_EQ(ends, 1);
    EXPECT_NE(loaded->EventLog.back().Message.find("kod=1102"), std::string::npos);
}

TEST_F(NewGameTest, FolderNameChecks) {
    auto p = Make();
    ToStartData(*p);
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 6);
    std::filesystem::create_directories(app->SaveDir() / "Earlier");

    struct Case {
        std::string name;
        std::string error;
    };
    // A colon, a slash and ".." are each refused as an invalid directory, and an empty name asks
    // for a folder; every case stays on step 6 with exactly one error.
    for (const Case& c : {Case{"Game:1", msgInvalidDirectory}, Case{"a/b", msgInvalidDirectory},
                          Case{"..", msgInvalidDirectory}, Case{"", msgSaveFolderRequired}}) {
        errors.clear();
        p->FolderName() = c.name;
        p->Next();
        EXPECT_EQ(p->CurrentStep(), 6) << c.name;
        EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.name;
    }
    // A listed folder may be chosen: its name goes in, reusing it is asked first.
    p->Back();
    p->Next();
    ASSERT_FALSE(p->FolderList().empty());
    const auto it = std::find(p->FolderList().begin(), p->FolderList().end(),
                              (app->SaveDir() / "Earlier").string());
    ASSERT_NE(it, p->FolderList().end());
    p->FolderClicked(static_cast<size_t>(it - p->FolderList().begin()));
    EXPECT_EQ(p->FolderName(), "Earlier");
    // Refusing the reuse question keeps step 6, and the console never runs.
    answers = {false};
    p->Next();
    EXPECT_EQ(p->CurrentStep(), 6);
    EXPECT_EQ(asked.back(), msgFolderMayHoldGame);
    EXPECT_EQ(console.runs, 0);
    // A folder another program records is refused, also when reusing it was agreed.
    {
        th::GameFolderLock other(app->SaveDir() / "Earlier", "Tallyhoop");
        errors.clear();
        answers = {true};
        p->Next();
        EXPECT_EQ(p->CurrentStep(), 6);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("is being recorded by Tallyhoop"), std::string::npos) << errors[0];
        // Even when reuse is agreed, the locked folder is refused and no general file is written
        // into it.
        EXPECT_FALSE(std::filesystem::exists(app->SaveDir() / "Earlier" / "general_ABC1DEF3.dat"));
    }
    // A new name becomes a folder under Save.
    p->FolderName() = "Game1";
    p->Next();
    // The new name is created under the save directory, becomes the game folder and receives the
    // general file.
    EXPECT_EQ(p->CurrentStep(), 7);
    EXPECT_EQ(app->GameDir(), app->SaveDir() / "Game1");
    EXPECT_TRUE(std::filesystem::exists(app->SaveDir() / "Game1" / "general_ABC1DEF3.dat"));
}

TEST_F(NewGameTest, WrongMinutesWarnButGoOn) {
    auto p = Make();
    ToStartData(*p);
    p->Next();
    console.script = PlayFewInputs;
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 7);
    auto& rows = p->Closing().Minutes();
    // The expected total is 20 after the PlayFewInputs run.
    EXPECT_EQ(rows.ExpectedTotal(), 20);
    rows.Up(1, 0);
    EXPECT_FALSE(rows.TotalCorrect(1));
    EXPECT_TRUE(rows.TotalCorrect(2));
    const int32_t id = rows.Rows(1)[0].jatekosId;
    // A wrong total only warns: Next reaches step 8 with one msgPlayedTimeWrong error.
    p->Next();
    EXPECT_EQ(p->CurrentStep(), 8);
    EXPECT_EQ(errors, std::vector<std::string>{msgPlayedTimeWrong});
    const TTeam& home = services->Game().Home();
    // The edited value, 5, is written to the team's court entry and to the saved roster.
    EXPECT_EQ(home.Court[static_cast<size_t>(home.Court.IndexOfId(id))].PlayedTime, 5);
    // The corrected time is in the saved roster.
    const auto loaded = LoadGameFolder(app->GameDir());
    EXPECT_EQ(loaded->Home().FindPlayer(id)->PlayedTime, 5);
}

TEST_F(NewGameTest, GameDataProposeTheClubsCoaches) {
    TdmMain& store = *app->DataModule();
    // Writes a coach name into each of the two clubs, which are found by their web IDs.
    for (auto [web, coach] : {std::pair{"SZO01", "Kiss Tamás"}, {"ALB02", "Nagy Ödön"}}) {
        const int id = store.ClubIdFromWebID(web);
        ClubRow club = *store.LoadClub(id);
        club.EgyesuletEdzoNev = coach;
        store.SaveClub(id, club);
    }
    auto p = Make();
    // Offered in the coach lists beside the officials of the update.
    EXPECT_EQ(p->CoachNames(),
              (std::vector<std::string>{"Gadi Sharon", "Kiss Tamás", "Nagy Ödön", "Vörös Attila"}));
    PickLeague(*p, "NB I/A férfi 2025/26");
    p->SetOnline(true);
    p->Next();
    ASSERT_EQ(p->CurrentStep(), 2);
    // The coach fields of step 2 are filled in from each club's stored coach.
    EXPECT_EQ(p->Data().homeCoach, "Kiss Tamás");
    EXPECT_EQ(p->Data().awayCoach, "Nagy Ödön");
    p->Data().awayCoach = "Guest Coach"; // the operator's choice is written
    p->Next();
    // The home coach proposed from the club is stored as proposed, and the away coach the operator
    // typed is stored instead of the proposal.
    EXPECT_EQ(services->Game().HomeCoach, "Kiss Tamás");
    EXPECT_EQ(services->Game().AwayCoach, "Guest Coach");
}

} // namespace
} // namespace th::test
