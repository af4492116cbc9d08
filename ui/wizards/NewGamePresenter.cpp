/*
 * Runs the new-game wizard's eight steps without a window: pick a scheduled game, edit its data,
 * build the home and then the away roster, mark the starters, choose the save folder, play on the
 * console, apply the minutes and end. Each side's players not yet chosen sit in boxes_, while
 * starters and substitutes live directly in the game team's Court and Bench lists. Next calls
 * LeaveStep for the step being left, then ShowStep for the step entered. Back calls ShowStep only,
 * and teamEntered_ keeps a roster built once from being rebuilt. Steps 6 to 8 share the console
 * and ending flow with the load dialog through GameClosing.
 */
#include "ui/wizards/NewGamePresenter.h"

#include "data/Messages.h"
#include "model/Game.h"

#include <QDate>
#include <algorithm>
#include <cctype>

namespace th::ui {

namespace fs = std::filesystem;

namespace {

// The jersey dialog's text as a number: 0 to 99, "00" is 100; nullopt when not a number.
std::optional<int32_t> JerseyOf(const std::string& text) {
    // "00" is its own number, 100, so it differs from "0".
    if (text == "00")
        return 100;
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    // One or two digits: "7" and "07" both give 7. "100" has three characters and is refused
    // before this point.
    return std::stoi(text);
}

} // namespace

NewGamePresenter::NewGamePresenter(TGameSetupServices& services, IConsoleLauncher& console,
                                   WizardPrompts prompts, NewPlayerForm newPlayer, PrintFn print)
    : services_(services), console_(console), prompts_(std::move(prompts)),
      newPlayer_(std::move(newPlayer)), print_(std::move(print)),
      closing_(services_, console_, prompts_) {
    leagues_ = services_.Leagues();
    referees_ = services_.StaffNames("B");
    coaches_ = services_.StaffNames("E");
    venues_ = services_.StaffNames("H");
    // The checkbox starts from the current game's flag. Selecting the first league also loads its
    // schedule and preselects its first game.
    online_ = services_.Game().Online != 0;
    SelectLeague(leagues_.empty() ? -1 : 0);
    ShowStep();
}

std::string NewGamePresenter::EntryText(const TPlayer& player) {
    std::string jersey = "  " + player.JerseyText();
    // Two spaces are prepended and the last two characters kept, so "7" shows as " 7 : " plus the
    // name and "12" shows as "12 : " plus the name.
    return jersey.substr(jersey.size() - 2) + " : " + player.JatekosNev;
}

void NewGamePresenter::SelectLeague(int index) {
    league_ = index;
    schedule_.clear();
    // An index outside the list leaves the schedule empty and the row at -1, which step 1 then
    // refuses.
    if (index >= 0 && index < static_cast<int>(leagues_.size()))
        schedule_ = services_.Schedule(leagues_[static_cast<size_t>(index)].LigaID);
    row_ = schedule_.empty() ? -1 : 0;
}

void NewGamePresenter::SetOnline(bool online) {
    online_ = online;
    services_.Game().Online = online ? 1 : 0;
}

// --- rosters -------------------------------------------------------------------------------

TPlayerList& NewGamePresenter::ListOf(int side, RosterBox box) {
    TTeam& team = services_.Game().Team(side);
    // Callers deal with the Players box before calling this, so any box other than Starters means
    // the bench.
    return box == RosterBox::Starters ? team.Court : team.Bench;
}

const TPlayerList& NewGamePresenter::ListOf(int side, RosterBox box) const {
    return const_cast<NewGamePresenter*>(this)->ListOf(side, box);
}

TPlayer& NewGamePresenter::Entry(int side, RosterBox box, size_t index) {
    // The chosen box's own check, at() or the explicit test, throws std::out_of_range on a bad
    // index.
    if (box == RosterBox::Players)
        return boxes_.at(static_cast<size_t>(side - 1)).players.at(index);
    TPlayerList& list = ListOf(side, box);
    if (index >= list.size())
        throw std::out_of_range("roster entry");
    return list[index];
}

const TPlayer& NewGamePresenter::Entry(int side, RosterBox box, size_t index) const {
    return const_cast<NewGamePresenter*>(this)->Entry(side, box, index);
}

size_t NewGamePresenter::BoxSize(int side, RosterBox box) const {
    if (box == RosterBox::Players)
        return boxes_.at(static_cast<size_t>(side - 1)).players.size();
    return ListOf(side, box).size();
}

std::vector<std::string> NewGamePresenter::BoxTexts(int side, RosterBox box) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < BoxSize(side, box); ++i)
        out.push_back(EntryText(Entry(side, box, i)));
    return out;
}

bool NewGamePresenter::ToStartersEnabled(int side) const {
    // At most four starters leaves room for the fifth, and at most nine substitutes leaves room
    // for the tenth. Both also need a player left to move.
    return BoxSize(side, RosterBox::Starters) <= 4 && BoxSize(side, RosterBox::Players) > 0;
}

bool NewGamePresenter::ToSubstitutesEnabled(int side) const {
    return BoxSize(side, RosterBox::Substitutes) <= 9 && BoxSize(side, RosterBox::Players) > 0;
}

bool NewGamePresenter::BackEnabled(int side, RosterBox box) const {
    return box != RosterBox::Players && BoxSize(side, box) > 0;
}

bool NewGamePresenter::AcceptIntoTeam(int side, const TPlayer& player) {
    TTeam& team = services_.Game().Team(side);
    const std::string key = team.KeyOf(player);
    // A player already in either list under the same key is refused, with the message for
    // whichever way the ordering setting keys players.
    if (team.Court.IndexOf(key) >= 0 || team.Bench.IndexOf(key) >= 0) {
        prompts_.error(services_.OrderByName() ? msgDuplicatePlayerName : msgDuplicateJersey);
        return false;
    }
    return true;
}

void NewGamePresenter::MoveToStarters(int side, size_t index) {
    auto& players = boxes_.at(static_cast<size_t>(side - 1)).players;
    if (!ToStartersEnabled(side) || index >= players.size())
        return;
    if (!AcceptIntoTeam(side, players[index]))
        return;
    services_.Game().Team(side).AddCourtPlayer(players[index]);
    // The player leaves the box only after the team has taken them; a refusal leaves them where
    // they were.
    players.erase(players.begin() + static_cast<std::ptrdiff_t>(index));
}

void NewGamePresenter::MoveToSubstitutes(int side, size_t index) {
    auto& players = boxes_.at(static_cast<size_t>(side - 1)).players;
    if (!ToSubstitutesEnabled(side) || index >= players.size())
        return;
    if (!AcceptIntoTeam(side, players[index]))
        return;
    services_.Game().Team(side).AddBenchPlayer(players[index]);
    players.erase(players.begin() + static_cast<std::ptrdiff_t>(index));
}

void NewGamePresenter::PlayerDoubleClicked(int side, size_t index) {
    // A double-click fills the starters until there are five, then the substitutes.
    if (ToStartersEnabled(side))
        MoveToStarters(side, index);
    else if (ToSubstitutesEnabled(side))
        MoveToSubstitutes(side, index);
}

void NewGamePresenter::MoveBack(int side, RosterBox box, size_t index) {
    if (box == RosterBox::Players || index >= BoxSize(side, box))
        return;
    TPlayerList& list = ListOf(side, box);
    TPlayer player = list[index];
    // The starter mark is cleared so the player rejoins the box like any other; they go to the end
    // of the box.
    player.Starter = 0;
    list.Delete(index);
    boxes_.at(static_cast<size_t>(side - 1)).players.push_back(player);
}

void NewGamePresenter::NewPlayer(int side) {
    if (!newPlayer_ || league_ < 0)
        return;
    // The form opens on an empty row; nullopt means it was cancelled.
    const auto row = newPlayer_(PlayerRow{});
    if (!row)
        return;
    // The player is stored in the master data under the current league and the team's club, then
    // offered in the box rather than put in the team.
    const TPlayer player = services_.StoreNewPlayer(*row, leagues_[static_cast<size_t>(league_)],
                                                    services_.Game().Team(side));
    boxes_.at(static_cast<size_t>(side - 1)).players.push_back(player);
}

std::string NewGamePresenter::EntryName(int side, RosterBox box, size_t index) const {
    return Entry(side, box, index).JatekosNev;
}

std::string NewGamePresenter::EntryJersey(int side, RosterBox box, size_t index) const {
    return Entry(side, box, index).JerseyText();
}

bool NewGamePresenter::SetJersey(int side, RosterBox box, size_t index, const std::string& text) {
    const auto jersey = JerseyOf(text);
    if (!jersey) {
        prompts_.error(Tr("Enter a jersey number from 0 to 99, or 00."));
        return false;
    }
    TPlayer probe = Entry(side, box, index);
    probe.JatekosMezSzam = *jersey;
    // The same jersey twice in a box is refused; the team's two lists share one key space.
    std::vector<RosterBox> boxes = {box};
    // Within the Players box only that box is searched; for a team box both lists are searched.
    // For example, with starters wearing 4 and 5, setting a substitute to "4" is refused. The
    // entry's own place is skipped, so keeping its number is allowed.
    if (box != RosterBox::Players)
        boxes = {RosterBox::Starters, RosterBox::Substitutes};
    for (RosterBox b : boxes)
        for (size_t i = 0; i < BoxSize(side, b); ++i)
            if (!(b == box && i == index) && Entry(side, b, i).JerseyText() == probe.JerseyText()) {
                prompts_.error(msgDuplicateJersey);
                return false;
            }
    if (box == RosterBox::Players) {
        Entry(side, box, index) = probe;
        return true;
    }
    // The team's copy is what the game uses: it takes the new number under its new key.
    TPlayerList& list = ListOf(side, box);
    // The old entry is removed before the new one is added, so its old key is gone when the new
    // number is keyed.
    list.Delete(index);
    TTeam& team = services_.Game().Team(side);
    if (box == RosterBox::Starters)
        team.AddCourtPlayer(probe);
    else
        team.AddBenchPlayer(probe);
    return true;
}

// --- steps ---------------------------------------------------------------------------------

void NewGamePresenter::EnterTeam(int side) {
    TGame& game = services_.Game();
    TTeam& team = game.Team(side);
    // Both team lists and the box start empty, so entering a side always rebuilds its roster from
    // the club's league roster.
    team.Court.Clear();
    team.Bench.Clear();
    auto& box = boxes_.at(static_cast<size_t>(side - 1));
    box.players.clear();
    const bool home = side == 1;
    clubName_[static_cast<size_t>(side - 1)] =
        home ? chosen_.HazaiCsapatNev : chosen_.VendegCsapatNev;
    const int club = home ? chosen_.HazaiCsapatID : chosen_.VendegCsapatID;
    services_.FillTeamRecord(team, chosen_.LigaID, club);
    box.players = services_.Roster(chosen_.LigaID, club);
    // The game length comes from the settings and is set only when the home side is entered.
    if (home)
        game.SetGameLength(services_.GameLengthSetting());
    teamEntered_[static_cast<size_t>(side - 1)] = true;
}

void NewGamePresenter::ShowStep() {
    switch (step_) {
    case 3:
    case 4:
        // Step 3 builds side 1 and step 4 side 2, each only once per chosen game, so returning by
        // Back keeps the choices made.
        if (!teamEntered_[static_cast<size_t>(step_ - 3)])
            EnterTeam(step_ - 2);
        break;
    case 5:
        // Every player on the court at this point is marked as a starter.
        for (int side = 1; side <= 2; ++side)
            for (auto& e : services_.Game().Team(side).Court)
                e.Player.Starter = 1;
        break;
    case 6: {
        folders_.clear();
        std::error_code ec;
        // The error_code forms keep a missing or unreadable save folder from throwing; the list is
        // then empty or partial.
        for (const auto& e : fs::directory_iterator(services_.SaveDir(), ec))
            if (e.is_directory(ec))
                folders_.push_back(e.path().string());
        std::sort(folders_.begin(), folders_.end());
        break;
    }
    default:
        break;
    }
}

void NewGamePresenter::FolderClicked(size_t index) {
    // The listed folder's own name: the name check accepts it and asks before reusing it.
    if (index < folders_.size())
        folderName_ = fs::path(folders_[index]).filename().string();
}

bool NewGamePresenter::LeaveStep() {
    TGame* game = &services_.Game();
    switch (step_) {
    case 1: {
        if (row_ < 0 || row_ >= static_cast<int>(schedule_.size())) {
            prompts_.error(Tr("Choose a game from the schedule."));
            return false;
        }
        // The pointer taken before the reset may no longer be the current game, so it is fetched
        // again.
        services_.ResetGame();
        game = &services_.Game();
        game->Online = online_ ? 1 : 0;
        if (!online_) {
            if (!prompts_.ask(msgNotOnlineConfirm))
                return false;
            services_.SetSendingEnabled(false);
        }
        chosen_ = schedule_[static_cast<size_t>(row_)];
        teamEntered_ = {}; // a fresh game: both rosters are built anew
        game->GameCode = chosen_.MerkozesKod;
        // Referees, date and time come from the schedule row and are shown for editing on step 2.
        data_.referees = {chosen_.Biro1, chosen_.Biro2, chosen_.Biro3};
        data_.date = chosen_.Datum;
        data_.time = chosen_.Ora;
        // The clubs are known from here on; their coaches are proposed as the game's.
        services_.FillTeamRecord(game->Home(), chosen_.LigaID, chosen_.HazaiCsapatID);
        services_.FillTeamRecord(game->Away(), chosen_.LigaID, chosen_.VendegCsapatID);
        // The coaches are cleared first so that ProposeClubCoaches fills both from the new clubs
        // instead of keeping a previous choice.
        data_.homeCoach.clear();
        data_.awayCoach.clear();
        ProposeClubCoaches(data_, *game);
        return true;
    }
    case 2:
        // Step 2's edits go into the game, with a non-numeric crowd or takings stored as 0.
        WriteGameData(data_, *game);
        return true;
    case 3:
    case 4:
        // Exactly five starters for the side being left: step 3 is side 1, step 4 side 2.
        return BoxSize(step_ - 2, RosterBox::Starters) == 5;
    case 5: {
        std::string code = game->GameCode;
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The proposed folder is the lowercased game code plus "_" and the day and month. Code
        // "ABC12" on 3 March gives "abc12_0303".
        folderName_ = code + QDate::currentDate().toString("_ddMM").toStdString();
        return true;
    }
    case 6: {
        // Separator and quote characters, "." and ".." are refused before the empty check, so each
        // gets its own message.
        if (folderName_.find_first_of(";:'/\\") != std::string::npos || folderName_ == "." ||
            folderName_ == "..") {
            prompts_.error(msgInvalidDirectory);
            return false;
        }
        if (folderName_.empty()) {
            prompts_.error(msgSaveFolderRequired);
            return false;
        }
        const fs::path dir = services_.SaveDir() / folderName_;
        std::error_code ec;
        // An existing folder is used only after confirmation. A new one is created, and a failure
        // reports the path with the system's message.
        if (fs::exists(dir, ec)) {
            if (!prompts_.ask(msgFolderMayHoldGame))
                return false;
        } else if (!fs::create_directories(dir, ec) && ec) {
            prompts_.error(msgInvalidDirectory + "\n" + dir.string() + ": " + ec.message());
            return false;
        }
        try {
            // Taking the folder can throw when it is locked; the wizard then stays on step 6.
            services_.SetGameDir(dir);
        } catch (const std::exception& e) { // another program records the folder
            prompts_.error(e.what());
            return false;
        }
        if (game->Online)
            services_.SetSendingEnabled(true);
        // The game is written at once, so the folder holds it before the console opens.
        services_.SaveGame(); // the folder holds the game from the start
        closing_.PlayConsole();
        return true;
    }
    case 7:
        closing_.ApplyMinutes();
        return true;
    case 8:
        closing_.EndGame();
        // After the game ends a fresh game replaces it; returning false keeps the step at 8 and
        // finished_ blocks any further Next.
        services_.ResetGame();
        finished_ = true;
        return false;
    default:
        // An unknown step never advances.
        return false;
    }
}

void NewGamePresenter::Next() {
    // NextEnabled repeats the five-starters rule of steps 3 and 4, so Next does nothing there
    // until it holds.
    if (finished_ || !NextEnabled())
        return;
    if (!LeaveStep())
        return;
    ++step_;
    ShowStep();
}

void NewGamePresenter::Back() {
    if (!BackEnabled())
        return;
    // From steps 7 and 8 the console reopens on the same game and the step becomes 7. Earlier
    // steps go back one, never below 1.
    if (step_ >= 7) {
        closing_.PlayConsole();
        step_ = 7;
        return;
    }
    step_ = std::max(1, step_ - 1);
    ShowStep();
}

std::string NewGamePresenter::BackCaption() const {
    return const_cast<NewGamePresenter*>(this)->Tr(step_ >= 7 ? "Back to the console" : "Vissza");
}

std::string NewGamePresenter::NextBlockedReason() const {
    if ((step_ != 3 && step_ != 4) || NextEnabled())
        return {};
    // Only on the roster steps, and only while blocked: the text is followed by the current count,
    // for example " 3".
    return const_cast<NewGamePresenter*>(this)->Tr(
               "Choose five starting players to go on. Starting players now:") +
           " " + std::to_string(BoxSize(step_ - 2, RosterBox::Starters));
}

bool NewGamePresenter::NextEnabled() const {
    if (step_ == 3 || step_ == 4)
        return BoxSize(step_ - 2, RosterBox::Starters) == 5;
    return true;
}

std::string NewGamePresenter::NextCaption() const {
    return const_cast<NewGamePresenter*>(this)->Tr(step_ == kSteps ? "Befejezés" : "Tovább");
}

void NewGamePresenter::Print() {
    // The callback gets the current step to choose what to print.
    if (print_)
        print_(step_);
}

bool NewGamePresenter::RequestClose() {
    if (finished_)
        return true;
    // Step 7 refuses closing. Steps 2 to 6 ask because the entries would be lost, and step 8 asks
    // because the game would stay unended. Step 1 closes freely.
    if (step_ == 7) {
        prompts_.info(Tr("Use the Next button"));
        return false;
    }
    if (step_ >= 2 && step_ <= 6)
        return prompts_.ask(Tr("Close the wizard? The data entered so far is lost."));
    if (step_ == 8)
        return prompts_.ask(
            Tr("Close without ending the game? It can be continued with Load game."));
    return true;
}

void NewGamePresenter::Closed() {
    // Runs on every close, whatever step was reached.
    services_.DeleteTemporaryFiles();
}

} // namespace th::ui
