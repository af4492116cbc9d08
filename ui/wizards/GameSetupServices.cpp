#include "ui/wizards/GameSetupServices.h"

#include "common/SaveFile.h"
#include "config/Properties.h"
#include "data/Translator.h"
#include "session/TallyhoopApplication.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/RecordCodec.h"
#include "model/Game.h"
#include "model/stats/GameSummary.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

namespace th::ui {

namespace fs = std::filesystem;

namespace {

std::string S(const QVariant& v) {
    return v.toString().toStdString();
}

QSqlQuery Run(TdmMain& dm, const char* sql, const QVariantList& values, const char* what) {
    QSqlQuery q(dm.Database());
    q.prepare(QString::fromUtf8(sql));
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DataError(std::string(what) + ": " + q.lastError().text().toStdString());
    return q;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FileError(file, "cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TGameSetupServices::TGameSetupServices(TTallyhoopApplication& app,
                                       std::function<void(bool)> setSending, UploadFn upload)
    : app_(app), setSending_(std::move(setSending)), upload_(std::move(upload)) {}

TGame& TGameSetupServices::Game() {
    if (!app_.Game)
        app_.ResetGame();
    return *app_.Game;
}

void TGameSetupServices::ResetGame() {
    app_.ResetGame();
    // The new game has no folder yet: a late save must not write it over the last game's.
    app_.GameDir.clear();
}

void TGameSetupServices::SetSendingEnabled(bool enabled) {
    if (setSending_)
        setSending_(enabled);
}

std::string TGameSetupServices::Translate(std::string_view text) {
    if (!app_.Translator || !app_.Properties)
        return std::string(text);
    return app_.Translator->Translate("FORM", app_.Properties->Language, text);
}

bool TGameSetupServices::OrderByName() const {
    return app_.GameSettings().RENDEZES == "RENDEZES_NEV";
}

int32_t TGameSetupServices::GameLengthSetting() const {
    return app_.GameSettings().GAMELENGTH;
}

std::vector<LeagueItem> TGameSetupServices::Leagues() {
    std::vector<LeagueItem> out;
    auto q = Run(*app_.DataModule, "SELECT LigaNev, LigaID, WebID FROM League ORDER BY LigaNev", {},
                 "League list");
    while (q.next())
        out.push_back({S(q.value(0)), q.value(1).toInt(), S(q.value(2))});
    return out;
}

std::vector<ScheduleRow> TGameSetupServices::Schedule(int ligaId) {
    auto q = Run(*app_.DataModule,
                 "SELECT g.ID, g.LigaID, g.LigaWebID, g.HazaiCsapatID, g.HazaiCsapatWebID,"
                 " g.VendegCsapatID, g.VendegCsapatWebID, g.Datum, g.Nap, g.Ora, g.MerkozesKod,"
                 " g.Note, g.Biro1, g.Biro2, g.Biro3,"
                 " (SELECT EgyesuletNev FROM Team WHERE CsapatID = g.HazaiCsapatID),"
                 " (SELECT EgyesuletNev FROM Team WHERE CsapatID = g.VendegCsapatID)"
                 " FROM Game g WHERE g.LigaID = ? ORDER BY g.ID",
                 {ligaId}, "Schedule");
    std::vector<ScheduleRow> out;
    while (q.next()) {
        ScheduleRow r;
        r.ID = q.value(0).toInt();
        r.LigaID = q.value(1).toInt();
        r.LigaWebID = S(q.value(2));
        r.HazaiCsapatID = q.value(3).toInt();
        r.HazaiCsapatWebID = S(q.value(4));
        r.VendegCsapatID = q.value(5).toInt();
        r.VendegCsapatWebID = S(q.value(6));
        r.Datum = S(q.value(7));
        r.Nap = S(q.value(8));
        r.Ora = S(q.value(9));
        r.MerkozesKod = S(q.value(10));
        r.Note = S(q.value(11));
        r.Biro1 = S(q.value(12));
        r.Biro2 = S(q.value(13));
        r.Biro3 = S(q.value(14));
        r.HazaiCsapatNev = S(q.value(15));
        r.VendegCsapatNev = S(q.value(16));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<std::string> TGameSetupServices::StaffNames(std::string_view type) {
    return app_.DataModule->StaffNames(type);
}

void TGameSetupServices::FillTeamRecord(TTeam& team, int ligaId, int csapatId) {
    auto q = Run(*app_.DataModule,
                 "SELECT WebID, EgyesuletNev, EgyesuletRovidNev, EgyesuletSzin, EgyesuletCim,"
                 " EgyesuletTel, EgyesuletCsarnokTelefon, EgyesuletCsarnokFerohely,"
                 " EgyesuletEdzoNev, EgyesuletElnokNev, EgyesuletTechNev, EgyesuletGyozelmek"
                 " FROM Team WHERE CsapatID = ?",
                 {csapatId}, "Club");
    TTeamRecord r;
    r.LigaID = ligaId;
    r.CsapatID = csapatId;
    if (q.next()) {
        r.WebID = S(q.value(0));
        r.EgyesuletNev = S(q.value(1));
        r.EgyesuletRovidNev = S(q.value(2));
        r.EgyesuletSzin = S(q.value(3));
        r.EgyesuletCim = S(q.value(4));
        r.EgyesuletTel = S(q.value(5));
        r.EgyesuletCsarnokTelefon = S(q.value(6));
        r.EgyesuletCsarnokFerohely = q.value(7).toInt();
        r.EgyesuletEdzoNev = S(q.value(8));
        r.EgyesuletElnokNev = S(q.value(9));
        r.EgyesuletTechNev = S(q.value(10));
        r.EgyesuletGyozelmek = S(q.value(11));
    }
    team.Record = r;
}

std::vector<TPlayer> TGameSetupServices::Roster(int ligaId, int csapatId) {
    auto q = Run(*app_.DataModule,
                 "SELECT p.JatekosOrszagID, p.JatekosID, p.WebID, p.JatekosNev, p.JatekosRovidNev,"
                 " p.Szuletes, p.JatekosTestMagassag, p.JatekosSuly, p.JatekosPoszt,"
                 " p.JatekosMezSzam FROM TeamPlayer tp JOIN Player p ON p.JatekosID = tp.JatekosID"
                 " WHERE tp.LigaID = ? AND tp.CsapatID = ? ORDER BY p.JatekosNev",
                 {ligaId, csapatId}, "Roster");
    std::vector<TPlayer> out;
    while (q.next()) {
        TPlayer p;
        p.JatekosOrszagID = S(q.value(0));
        p.JatekosID = q.value(1).toInt();
        p.WebID = S(q.value(2));
        p.JatekosNev = S(q.value(3));
        p.JatekosRovidNev = S(q.value(4));
        p.Szuletes = S(q.value(5));
        p.JatekosTestMagassag = q.value(6).toInt();
        p.JatekosSuly = q.value(7).toInt();
        p.JatekosPoszt = S(q.value(8));
        p.JatekosMezSzam = q.value(9).toInt();
        p.LigaID = ligaId;
        p.CsapatID = csapatId;
        out.push_back(std::move(p));
    }
    return out;
}

TPlayer TGameSetupServices::StoreNewPlayer(const PlayerRow& row, const LeagueItem& league,
                                           const TTeam& team) {
    TdmMain& dm = *app_.DataModule;
    const int id = dm.StorePlayer(row);
    dm.StoreRosterEntry(league.LigaID, team.Record.CsapatID, id, league.WebID, team.Record.WebID,
                        row.WebID);
    TPlayer p;
    p.JatekosOrszagID = row.JatekosOrszagID;
    p.JatekosID = id;
    p.WebID = row.WebID;
    p.JatekosNev = row.JatekosNev;
    p.JatekosRovidNev = row.JatekosRovidNev;
    p.Szuletes = row.Szuletes;
    p.JatekosTestMagassag = row.JatekosTestMagassag;
    p.JatekosSuly = row.JatekosSuly;
    p.JatekosPoszt = row.JatekosPoszt;
    p.JatekosMezSzam = row.JatekosMezSzam;
    p.LigaID = league.LigaID;
    p.CsapatID = team.Record.CsapatID;
    return p;
}

fs::path TGameSetupServices::SaveDir() const {
    return app_.SaveDir;
}

fs::path TGameSetupServices::GameDir() const {
    return app_.GameDir;
}

void TGameSetupServices::SetGameDir(const fs::path& dir) {
    app_.GameDir = dir;
}

void TGameSetupServices::LoadGameDataLists() {
    app_.LoadGameDataLists();
}

void TGameSetupServices::SaveGame() {
    if (app_.Game && !app_.GameDir.empty() && !app_.Game->GameCode.empty())
        th::SaveGame(*app_.Game, app_.GameDir);
}

void TGameSetupServices::LoadGame(const fs::path& dir, ResendChoice resend) {
    LoadOptions o;
    o.resend = resend == ResendChoice::All       ? ResendMode::All
               : resend == ResendChoice::Missing ? ResendMode::Missing
                                                 : ResendMode::Nothing;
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
        if (progress)
            progress(Translate("Packing the game folder..."));
        if (!app_.ZipGameFolder())
            return Translate("The game folder could not be packed.");
        if (progress)
            progress(Translate("Building the game summary..."));
        const std::string summary = BuildGameSummaryText(Game());
        if (progress)
            progress(Translate("Sending to the server..."));
        const fs::path zip = app_.SaveDir / (Game().GameCode + ".zip");
        if (!upload_)
            return Translate("Unable to send data to server!");
        return upload_(zip, summary);
    } catch (const std::exception& e) {
        return Translate("Unable to send data to server!") + " " + e.what();
    }
}

namespace {

// The general record of a folder's game, for the grid.
records::GeneralRecord ReadGeneral(const fs::path& dir, const std::string& code) {
    const fs::path file = dir / GameFilesOf(code).general;
    const std::string bytes = ReadAll(file);
    if (bytes.size() != 3700)
        throw FileError(file, "the file is damaged: " + std::to_string(bytes.size()) +
                                  " bytes instead of 3700");
    return records::DecodeGeneral(bytes);
}

bool HasFileLike(const fs::path& dir, const std::string& prefix) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && e.path().extension() == ".dat")
            return true;
    }
    return false;
}

std::vector<fs::path> SubFolders(const fs::path& saveDir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(saveDir, ec))
        if (e.is_directory(ec))
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

std::vector<SavedGameRow> ListSavedGames(const fs::path& saveDir) {
    std::vector<SavedGameRow> rows;
    for (const fs::path& dir : SubFolders(saveDir)) {
        if (!HasFileLike(dir, "general_") || !HasFileLike(dir, "hazai_"))
            continue;
        SavedGameRow row;
        row.folder = dir.filename().string();
        try {
            row.code = FindGameCode(dir);
            const records::GeneralRecord g = ReadGeneral(dir, row.code);
            row.home = g.home.EgyesuletNev;
            row.away = g.away.EgyesuletNev;
        } catch (const std::exception& e) { // a FileError names the file
            row.problem = e.what();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void CheckGameFolder(const fs::path& dir) {
    TGame probe;
    LoadGameInto(probe, dir, {ResendMode::Nothing, std::nullopt});
}

UnfinishedGame FindUnfinishedGame(const fs::path& saveDir, int maxAgeHours) {
    UnfinishedGame best;
    fs::file_time_type bestTime{};
    const auto limit = fs::file_time_type::clock::now() - std::chrono::hours(maxAgeHours);
    for (const fs::path& dir : SubFolders(saveDir)) {
        try {
            const std::string code = FindGameCode(dir);
            const GameFileNames names = GameFilesOf(code);
            const auto written = fs::last_write_time(dir / names.events);
            if (written < limit || (!best.dir.empty() && written <= bestTime))
                continue;
            TGame probe;
            LoadGameInto(probe, dir, {ResendMode::Missing, code});
            bool ended = false;
            for (const TGameEvent& ev : probe.EventLog)
                ended = ended || ev.Message.find("kod=1102") != std::string::npos;
            if (ended)
                continue;
            best.dir = dir;
            best.code = code;
            // Something already reached the server: the game was sent live.
            best.online = probe.SendQueue.size() < probe.EventLog.size();
            bestTime = written;
        } catch (const std::exception&) {
            // Not a readable game: nothing to offer.
        }
    }
    return best;
}

} // namespace th::ui
