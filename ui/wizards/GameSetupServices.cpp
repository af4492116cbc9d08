/*
 * Forwards every request of the setup windows to the application object, its data module and the
 * game-file functions, so the windows never touch them directly. Game() hands out the
 * application's current game and creates one first when there is none, so most other members work
 * on that game. The sender switch and the final upload come in as callbacks, and both may be
 * empty. SendData packs the folder, builds the summary and uploads, in that order. It turns every
 * exception into a translated result line.
 */
#include "ui/wizards/GameSetupServices.h"

#include "common/SaveFile.h"
#include "config/Properties.h"
#include "data/Translator.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/SavedGames.h"
#include "model/Game.h"
#include "model/stats/GameSummary.h"
#include "session/TallyhoopApplication.h"

namespace th::ui {

namespace fs = std::filesystem;

TGameSetupServices::TGameSetupServices(TTallyhoopApplication& app,
                                       std::function<void(bool)> setSending, UploadFn upload)
    : app_(app), setSending_(std::move(setSending)), upload_(std::move(upload)) {}

TGame& TGameSetupServices::Game() {
    // With no current game, the application is asked to reset before the dereference, so callers
    // get a game without checking first.
    if (!app_.Game())
        app_.ResetGame();
    return *app_.Game();
}

void TGameSetupServices::ResetGame() {
    app_.ResetGame();
    // The new game has no folder yet: a late save must not write it over the last game's, and
    // the last game's folder is free for other programs.
    app_.CloseGameDir();
}

void TGameSetupServices::SetSendingEnabled(bool enabled) {
    if (setSending_)
        setSending_(enabled);
}

std::string TGameSetupServices::Translate(std::string_view text) {
    // Without a translator or properties the text comes back untranslated rather than failing.
    if (!app_.Translator() || !app_.Properties())
        return std::string(text);
    return app_.Translator()->Translate("FORM", app_.Properties()->Language, text);
}

bool TGameSetupServices::OrderByName() const {
    // True only for that exact setting value; any other value counts as false.
    return app_.GameSettings().RENDEZES == "RENDEZES_NEV";
}

int32_t TGameSetupServices::GameLengthSetting() const {
    return app_.GameSettings().GAMELENGTH;
}

std::vector<LeagueItem> TGameSetupServices::Leagues() {
    std::vector<LeagueItem> out;
    // The leagues keep the data module's order, which is the order the wizard's list shows.
    for (const KeyedName& l : app_.DataModule()->Leagues())
        out.push_back({l.name, l.id, l.webId});
    return out;
}

std::vector<ScheduleRow> TGameSetupServices::Schedule(int ligaId) {
    return app_.DataModule()->Schedule(ligaId);
}

std::vector<std::string> TGameSetupServices::StaffNames(std::string_view type) {
    return app_.DataModule()->StaffNames(type);
}

void TGameSetupServices::FillTeamRecord(TTeam& team, int ligaId, int csapatId) {
    // A fresh record replaces the team's old one whole. The league and club ids are always set,
    // and the club fields only when LoadClub finds the club; otherwise they keep the record's
    // defaults.
    TTeamRecord r;
    r.LigaID = ligaId;
    r.CsapatID = csapatId;
    if (const std::optional<ClubRow> c = app_.DataModule()->LoadClub(csapatId)) {
        r.WebID = c->WebID;
        r.EgyesuletNev = c->EgyesuletNev;
        r.EgyesuletRovidNev = c->EgyesuletRovidNev;
        r.EgyesuletSzin = c->EgyesuletSzin;
        r.EgyesuletCim = c->EgyesuletCim;
        r.EgyesuletTel = c->EgyesuletTel;
        r.EgyesuletCsarnokTelefon = c->EgyesuletCsarnokTelefon;
        r.EgyesuletCsarnokFerohely = c->EgyesuletCsarnokFerohely;
        r.EgyesuletEdzoNev = c->EgyesuletEdzoNev;
        r.EgyesuletElnokNev = c->EgyesuletElnokNev;
        r.EgyesuletTechNev = c->EgyesuletTechNev;
        r.EgyesuletGyozelmek = c->EgyesuletGyozelmek;
    }
    team.Record = r;
}

std::vector<TPlayer> TGameSetupServices::Roster(int ligaId, int csapatId) {
    std::vector<TPlayer> out;
    for (const auto& [id, row] : app_.DataModule()->RosterPlayers(ligaId, csapatId))
        out.push_back(RosterPlayer(id, row, ligaId, csapatId));
    return out;
}

TPlayer TGameSetupServices::StoreNewPlayer(const PlayerRow& row, const LeagueItem& league,
                                           const TTeam& team) {
    TdmMain& dm = *app_.DataModule();
    // The player row is stored first because its new id is needed for the roster entry that links
    // league, club and player.
    const int id = dm.StorePlayer(row);
    dm.StoreRosterEntry(league.LigaID, team.Record.CsapatID, id, league.WebID, team.Record.WebID,
                        row.WebID);
    return RosterPlayer(id, row, league.LigaID, team.Record.CsapatID);
}

fs::path TGameSetupServices::SaveDir() const {
    return app_.SaveDir();
}

fs::path TGameSetupServices::GameDir() const {
    return app_.GameDir();
}

void TGameSetupServices::SetGameDir(const fs::path& dir) {
    app_.OpenGameDir(dir);
}

void TGameSetupServices::LoadGameDataLists() {
    app_.LoadGameDataLists();
}

void TGameSetupServices::SaveGame() {
    // Nothing is written without a game, an open folder and a game code. A game not yet given a
    // code from the schedule therefore leaves the folder alone.
    if (app_.Game() && !app_.GameDir().empty() && !app_.Game()->GameCode.empty())
        th::SaveGame(*app_.Game(), app_.GameDir());
}

void TGameSetupServices::LoadGame(const fs::path& dir, ResendChoice resend) {
    LoadOptions o;
    // None and any other value map to sending nothing again.
    o.resend = resend == ResendChoice::All       ? ResendMode::All
               : resend == ResendChoice::Missing ? ResendMode::Missing
                                                 : ResendMode::Nothing;
    // The reference lists first, as for a new game: the console offers the foul types.
    app_.LoadGameDataLists();
    // The folder is read into the current game; Game() creates one if needed.
    LoadGameInto(Game(), dir, o);
}

void TGameSetupServices::DeleteTemporaryFiles() {
    app_.Dumps().GameClosing();
}

void TGameSetupServices::DeleteEventListFiles() {
    app_.Dumps().DeleteEventListFiles();
}

std::string TGameSetupServices::SendData(const ProgressFn& progress) {
    try {
        // Each stage reports its line before it starts, so the dialog shows which stage was
        // running when a failure returns.
        if (progress)
            progress(Translate("Packing the game folder..."));
        if (!app_.ZipGameFolder())
            return Translate("The game folder could not be packed.");
        if (progress)
            progress(Translate("Building the game summary..."));
        const std::string summary = BuildGameSummaryText(Game());
        if (progress)
            progress(Translate("Sending to the server..."));
        const fs::path zip = app_.SaveDir() / (Game().GameCode + ".zip");
        // A missing upload callback returns the same line as a failed upload.
        if (!upload_)
            return Translate("Unable to send data to server!");
        return upload_(zip, summary);
    } catch (const std::exception& e) {
        // Any exception from packing, the summary or the upload ends here, with its message
        // appended to the translated line.
        return Translate("Unable to send data to server!") + " " + e.what();
    }
}

std::vector<SavedGameRow> ListSavedGames(const fs::path& saveDir) {
    std::vector<SavedGameRow> rows;
    for (const SavedGame& g : th::ListSavedGames(saveDir))
        rows.push_back({g.dir.filename().string(), g.home, g.away, g.code, g.problem});
    return rows;
}

void CheckGameFolder(const fs::path& dir) {
    // A throwaway game with no resend takes the load, so the current game is never touched. Only
    // the exception matters.
    TGame probe;
    LoadGameInto(probe, dir, {ResendMode::Nothing, std::nullopt});
}

UnfinishedGame FindUnfinishedGame(const fs::path& saveDir, int maxAgeHours) {
    const th::UnfinishedGame g = th::FindUnfinishedGame(saveDir, maxAgeHours);
    return {g.dir, g.code, g.online};
}

} // namespace th::ui
