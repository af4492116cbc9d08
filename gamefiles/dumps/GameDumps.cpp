/*
 * Feeds the data-dump writer from a running game and ties its writes to the game's events.
 * GameDumpSource answers the writer's questions (event list, header, whole-game snapshot, one
 * period's figures) by reading the game, and file-local helpers turn players and teams into dump
 * records. TGameDumps owns the writer and the source. Attach installs callbacks on the game's
 * services, so log changes, period ends and deletions reach the files. Every write first calls
 * Refresh, so the switches and folders follow the game's current settings, and Detach must clear
 * the callbacks before this object goes, because they capture it.
 */
#include "gamefiles/dumps/GameDumps.h"

#include "model/Game.h"
#include "model/stats/GameReport.h"

#include <utility>

namespace th::dumps {

namespace {

// Copies the raw counters field by field; nothing is summed or derived here.
DumpCounters CountersOf(const TPlayer& p) {
    DumpCounters c;
    c.closeMade = p.CloseMade;
    c.closeMissed = p.CloseMissed;
    c.midMade = p.MidRangeMade;
    c.midMissed = p.MidRangeMissed;
    c.threeMade = p.ThreeMade;
    c.threeMissed = p.ThreeMissed;
    c.freeThrowsMade = p.FreeThrowsMade;
    c.freeThrowsMissed = p.FreeThrowsMissed;
    c.defensiveRebounds = p.DefensiveRebounds;
    c.offensiveRebounds = p.OffensiveRebounds;
    c.personalFouls = p.PersonalFouls;
    c.drawnFouls = p.DrawnFouls;
    c.steals = p.Steals;
    c.turnovers = p.Turnovers;
    c.assists = p.Assists;
    c.blocks = p.Blocks;
    c.errors = p.Errors;
    return c;
}

DumpPlayer PlayerOf(const TPlayer& p) {
    DumpPlayer d;
    d.webId = p.WebID;
    d.jersey = p.JerseyText();
    d.name = p.JatekosNev;
    // Any nonzero Starter value counts as a starter.
    d.starter = p.Starter != 0;
    d.playedTime = p.PlayedTime;
    d.counters = CountersOf(p);
    // plusMinus takes the player's Index() figure.
    d.plusMinus = p.Index();
    return d;
}

// Looks in the court list first, then the bench; nullptr when the id is on neither.
const TPlayer* RosterPlayer(const TTeam& team, int32_t jatekosId) {
    for (const TPlayerList* list : {&team.Court, &team.Bench})
        for (const auto& e : *list)
            if (e.Player.JatekosID == jatekosId)
                return &e.Player;
    return nullptr;
}

// Players go in court order, then bench order; the team counters come from the team's own
// TeamPlayer record, not from a sum over the players.
DumpTeam TeamOf(const TTeam& team) {
    DumpTeam d;
    d.name = team.Record.EgyesuletNev;
    d.webId = team.TeamPlayer.WebID;
    d.jersey = team.TeamPlayer.JatekosMezSzam;
    d.counters = CountersOf(team.TeamPlayer);
    d.fastBreakPoints = team.Record.Totals.FastBreakPoints;
    d.secondChancePoints = team.Record.Totals.SecondChancePoints;
    for (const auto& e : team.Court)
        d.players.push_back(PlayerOf(e.Player));
    for (const auto& e : team.Bench)
        d.players.push_back(PlayerOf(e.Player));
    return d;
}

} // namespace

std::vector<EventListItem> GameDumpSource::EventListItems() {
    // The lock is held for the whole pass, so the log is read and mended under it when the game is
    // online.
    auto lock = game_.LockIfOnline();
    std::vector<EventListItem> items;
    items.reserve(game_.EventLog.size());
    for (const auto& ev : game_.EventLog) {
        // Only digits 0 to 8 are kept; a SubEvent of 9 or -1, for example, is reset to 0 in the
        // log entry that Find returns for the same EventID.
        if (ev.SubEvent < 0 || ev.SubEvent > 8) {
            // The digit is mended in the logged event itself, so it stays 0 from now on.
            if (TGameEvent* logged = game_.EventLog.Find(ev.EventID))
                logged->SubEvent = 0;
        }
        items.push_back({ev.Message, ev.SubEvent});
    }
    return items;
}

// The game's event counter, not the id of the log's last entry.
int32_t GameDumpSource::LastEventId() const {
    return game_.EventCounter;
}

DumpHeader GameDumpSource::Header() const {
    DumpHeader h;
    h.homeName = game_.Home().Record.EgyesuletNev;
    h.awayName = game_.Away().Record.EgyesuletNev;
    h.homeCoach = game_.HomeCoach;
    h.awayCoach = game_.AwayCoach;
    h.referee1 = game_.Referee1;
    h.referee2 = game_.Referee2;
    h.referee3 = game_.Referee3;
    h.date = game_.Date;
    h.time = game_.Time;
    h.venue = game_.Stadium;
    h.crowd = game_.Crowd;
    h.income = game_.Income;
    return h;
}

DumpSnapshot GameDumpSource::Snapshot() const {
    DumpSnapshot s;
    s.home = TeamOf(game_.Home());
    s.away = TeamOf(game_.Away());
    const TScore score = game_.Score();
    s.homePoints = score.Home;
    s.awayPoints = score.Away;
    s.gameCode = game_.GameCode;
    // Period n goes to slot n-1, so the five slots hold periods 1 to 5 and the fifth period (the
    // first beyond four) lands in slot 4; later periods are not in the snapshot.
    for (int32_t period = 1; period <= 5; ++period) {
        const TScore ps = game_.PeriodScore(period);
        s.periodScores[period - 1] = {ps.Home, ps.Away};
    }
    // Clock figures are copied as they are; periodEndShown is the only derived one.
    s.clock.elapsed = game_.ElapsedUnits;
    s.clock.period = game_.CurrentPeriod;
    s.clock.gameLength = game_.GameLength();
    // The period-end pictures show from the last tick of a period until the operator ends it.
    s.clock.periodEndShown = game_.ClockDisplayFor(game_.ElapsedUnits).PeriodEndButtons &&
                             game_.PeriodsEnded != game_.CurrentPeriod;
    return s;
}

DumpPeriod GameDumpSource::Period(int32_t period) const {
    // The period selection report knows periods 1 to 5; a later period's file has the rosters
    // with zero figures.
    TGameReport report(game_);
    // The period must be selected before Build, which then computes only that period's figures.
    report.SelectPeriod(period);
    report.Build();

    DumpPeriod out;
    out.period = period;
    const TScore score = game_.PeriodScore(period);
    out.homePoints = score.Home;
    out.awayPoints = score.Away;
    out.gameCode = game_.GameCode;
    // Both sides go through the same steps; the reference d picks out.home or out.away.
    for (int32_t side : {sideHome, sideAway}) {
        const TTeam& team = game_.Team(side);
        DumpTeam& d = side == sideHome ? out.home : out.away;
        d.name = team.Record.EgyesuletNev;
        d.webId = team.TeamPlayer.WebID;
        d.jersey = team.TeamPlayer.JatekosMezSzam;
        // Team counters come from the report's period figures, while the name, web id and jersey
        // above come from the whole-game team record.
        d.counters = CountersOf(report.TeamPlayer(side));
        for (const auto& e : report.Players(side)) {
            // PlayerOf fills plusMinus from the report's player record; the roster lookup below
            // replaces it whenever the player is found on court or bench.
            DumpPlayer p = PlayerOf(e.Player);
            // Plus/minus is a whole-game figure; the report does not carry it.
            if (const TPlayer* roster = RosterPlayer(team, e.Player.JatekosID))
                p.plusMinus = roster->Index();
            d.players.push_back(std::move(p));
        }
    }
    // The period figures hold no fast-break or second-chance points; the away line has always
    // carried the away team's whole-game points there, and readers may rely on that.
    out.away.fastBreakPoints = game_.Away().Record.Totals.FastBreakPoints;
    out.away.secondChancePoints = game_.Away().Record.Totals.SecondChancePoints;
    return out;
}

// An empty DATA_DUMP_DIRECTORY leaves dumpDir default-constructed.
DumpSettings DumpSettingsOf(const TGameSettings& settings, const std::filesystem::path& tempDir,
                            const std::filesystem::path& baseDir) {
    DumpSettings d;
    d.createTempDataFiles = settings.CREATE_TEMP_DATA_FILES;
    d.dataDump = settings.DATA_DUMP;
    d.deleteDataDump = settings.DELETE_DATA_DUMP;
    d.tempDir = tempDir;
    if (!settings.DATA_DUMP_DIRECTORY.empty()) {
        std::filesystem::path dir(settings.DATA_DUMP_DIRECTORY);
        // A relative folder such as "dumps" with baseDir "/opt/th" becomes "/opt/th/dumps"; an
        // absolute folder, or any folder when baseDir is empty, is taken as it is.
        d.dumpDir = dir.is_absolute() || baseDir.empty() ? dir : baseDir / dir;
    }
    d.serverName = settings.SERVER_NAME;
    d.italianEdition = settings.Edition() == TEdition::Italian;
    return d;
}

// The writer starts with default settings; the game's settings reach it only through Refresh once
// a game is attached.
TGameDumps::TGameDumps(std::filesystem::path tempDir, std::filesystem::path baseDir,
                       TDataDumps::Reporter reporter)
    : tempDir_(std::move(tempDir)), baseDir_(std::move(baseDir)),
      writer_(DumpSettings{}, std::move(reporter)) {}

TGameDumps::~TGameDumps() {
    Detach();
}

// With no game attached the writer keeps whatever settings it last had.
void TGameDumps::Refresh() {
    if (game_)
        writer_.SetSettings(DumpSettingsOf(game_->Settings, tempDir_, baseDir_));
}

void TGameDumps::Attach(TGame& game) {
    // Clears any previous game's callbacks first, so the old game no longer calls into this
    // object.
    Detach();
    game_ = &game;
    source_ = std::make_unique<GameDumpSource>(game);
    // The source is set and the settings refreshed before the callbacks are installed, so a
    // callback never finds the writer without them.
    writer_.SetSource(source_.get());
    Refresh();
    // The lambdas capture this; they are valid only while this object lives, which is why the
    // destructor detaches.
    game.Services.EventLogChanged = [this](TGame&) {
        Refresh();
        writer_.WriteEventListFile(EventListKind::GameData);
        writer_.WriteSnapshotFile();
    };
    game.Services.PeriodEnded = [this](TGame&, int32_t period) {
        Refresh();
        writer_.WritePeriodFile(period);
    };
    game.Services.DeleteTemporaryFiles = [this](TGame&) {
        Refresh();
        writer_.DeleteAll();
    };
}

// Only here are the game's service callbacks cleared; the writer loses its source in either case.
void TGameDumps::Detach() {
    if (game_) {
        game_->Services.EventLogChanged = nullptr;
        game_->Services.PeriodEnded = nullptr;
        game_->Services.DeleteTemporaryFiles = nullptr;
    }
    game_ = nullptr;
    writer_.SetSource(nullptr);
    source_.reset();
}

// Leaves the game's service callbacks as they are; only the pointer, the writer's source and the
// source object are dropped.
void TGameDumps::Abandon() {
    game_ = nullptr;
    writer_.SetSource(nullptr);
    source_.reset();
}

void TGameDumps::WriteGameFiles() {
    Refresh();
    writer_.WriteGameHeaderFile();
    writer_.WriteSnapshotFile();
}

void TGameDumps::SubEventAdded() {
    Refresh();
    writer_.WriteEventListFile(EventListKind::SubData);
}

void TGameDumps::GameClosing() {
    Refresh();
    // Refresh runs first so deleteDataDump reflects the game's current setting; with no game
    // attached nothing is deleted.
    if (game_ && writer_.Settings().deleteDataDump)
        writer_.DeleteAll();
}

void TGameDumps::DeleteEventListFiles() {
    Refresh();
    writer_.DeleteEventListFiles();
}

} // namespace th::dumps
