/*
 * Turns a game into the bytes of its seven files and reads such a folder back into a game. A save
 * checks the game against the reader's own range rules. It then encodes the general record,
 * rosters and timeouts whole, and the event log and send queue through EventListEncoding so that
 * unchanged pieces are reused, and writes all seven as one set. A load first completes any
 * interrupted save and finds the game code. It reads the general file, rosters and timeouts,
 * checks that they belong together, then replays the events file into log, history and send queue
 * before restoring slots, histories and clock display.
 */
#include "gamefiles/core/GameFolder.h"

#include "common/GameCodeCheck.h"
#include "common/SaveFile.h"
#include "gamefiles/core/GameFolderLock.h"
#include "gamefiles/core/RecordCodec.h"
#include "model/GameSettings.h"

#include <algorithm>
#include <set>
#include <vector>

namespace th {

namespace fs = std::filesystem;
using namespace records;

// Built in the member order of GameFileNames, so the list matches All() and the slots of
// GameFileBytes::bytes; a code X gives general_X.dat, hazai_X.dat and so on.
GameFileNames GameFilesOf(const std::string& gameCode) {
    return {"general_" + gameCode + ".dat",       "hazai_" + gameCode + ".dat",
            "home_timeouts_" + gameCode + ".dat", "vendeg_" + gameCode + ".dat",
            "away_timeouts_" + gameCode + ".dat", "events_" + gameCode + ".dat",
            "events_notsend_" + gameCode + ".dat"};
}

namespace {

// Writes the team-player record first, then every court player, then every bench player;
// LoadRoster relies on this order, taking the first record as the team player and sorting the rest
// by their on-bench flag.
std::string EncodeRoster(const TTeam& team) {
    std::string out;
    out.reserve(kPlayerRecordSize * (1 + team.Court.size() + team.Bench.size()));
    AppendPlayer(out, team.TeamPlayer);
    // The on-bench flag tells the reader which list a player belongs to.
    for (const auto& [lists, onBench] :
         {std::pair{&team.Court, uint8_t{0}}, std::pair{&team.Bench, uint8_t{1}}}) {
        for (const auto& entry : *lists) {
            // A copy, so the flag is set in the written record without changing the team's own
            // player.
            TPlayer copy = entry.Player;
            copy.OnBench = onBench;
            AppendPlayer(out, copy);
        }
    }
    return out;
}

std::string EncodeTimeouts(const TTeam& team) {
    std::string out;
    out.reserve(kTimeoutRecordSize * team.Timeouts.size());
    for (const auto& t : team.Timeouts)
        AppendTimeout(out, t);
    return out;
}

// Event files are held in pieces of this many records: a save copies at most one piece.
constexpr size_t kPieceRecords = 32;
constexpr size_t kPieceBytes = kPieceRecords * kEventRecordSize;

// The whole list in pieces; a piece equal to the one `reuse` holds at the same place is taken
// from there, so only the pieces that changed take new memory.
SharedBytes EncodeEvents(const TEventList& list, const SharedBytes* reuse = nullptr) {
    SharedBytes out;
    std::string piece = SharedBytes::Buffer(kPieceBytes);
    // Closes the current piece. When `reuse` has a piece at the same index that starts at the same
    // offset and holds identical bytes, that shared piece is appended instead and the local buffer
    // is only cleared for the next records. Otherwise the buffer itself moves into `out` and a
    // fresh one is started. Because pieces sit at fixed offsets, an event inserted early changes
    // the bytes of every later piece, so none of those is reused.
    auto flush = [&] {
        const size_t index = out.Pieces().size();
        if (reuse && index < reuse->Pieces().size() &&
            reuse->Pieces()[index].offset == out.size() && *reuse->Pieces()[index].bytes == piece) {
            out.AppendPiece(reuse->Pieces()[index].bytes);
            piece.clear();
            return;
        }
        out.AppendPiece(std::move(piece));
        piece = SharedBytes::Buffer(kPieceBytes);
    };
    // Each piece holds kPieceRecords records; with 70 events the pieces hold 32, 32 and 6 records,
    // and only the last, partial piece is flushed after the loop.
    for (const auto& ev : list) {
        AppendEvent(piece, ev);
        if (piece.size() >= kPieceBytes)
            flush();
    }
    // An empty list flushes nothing and yields an empty SharedBytes.
    if (!piece.empty())
        flush();
    return out;
}

// Field for field the inverse of the copy in LoadGameInto; a field added here must be read back
// there, or a reload loses it.
GeneralRecord GeneralOf(const TGame& game) {
    GeneralRecord r;
    r.crowd = game.Crowd;
    r.referees = {game.Referee1, game.Referee2, game.Referee3};
    r.homeCoach = game.HomeCoach;
    r.awayCoach = game.AwayCoach;
    r.stadium = game.Stadium;
    r.date = game.Date;
    r.time = game.Time;
    r.home = game.Home().Record;
    r.away = game.Away().Record;
    r.elapsed = game.ElapsedUnits;
    r.period = game.CurrentPeriod;
    r.periodsEnded = game.PeriodsEnded;
    r.income = game.Income;
    return r;
}

// Reads a file that must exist.
std::string ReadRequired(const fs::path& file) {
    std::error_code ec;
    // The error_code overload reports false instead of throwing when the path cannot be examined,
    // so such a file is reported as missing too.
    if (!fs::exists(file, ec))
        throw FileError(file, "the file is missing from the game folder");
    return ReadFileBytes(file);
}

// The reader's rules for the quarter length and the clock, shared by the save's check.
std::optional<std::string> QuarterLengthProblem(int32_t minutes) {
    // Empty when IsQuarterLength accepts the length; otherwise a description that the reader and
    // CheckGameSavable each put after their own wording.
    if (IsQuarterLength(minutes))
        return std::nullopt;
    return "quarter length " + std::to_string(minutes) + " (it must be " +
           std::to_string(kMinQuarterLength) + " to " + std::to_string(kMaxQuarterLength) +
           " minutes)";
}

// Accepts elapsed 0 through 400 inclusive with any non-negative period and count of ended periods;
// elapsed 401 or period -1 yields a description of all three values.
std::optional<std::string> ClockProblem(int32_t elapsed, int32_t period, int32_t periodsEnded) {
    // The clock never passes 400 units.
    if (elapsed >= 0 && elapsed <= 400 && period >= 0 && periodsEnded >= 0)
        return std::nullopt;
    return "clock " + std::to_string(elapsed) + ", period " + std::to_string(period) +
           ", periods ended " + std::to_string(periodsEnded);
}

// Players of another team than the general record names mean a folder mixed from two saves.
void CheckSameTeam(const fs::path& file, const TTeam& team, const char* side) {
    const int32_t general = team.Record.CsapatID;
    // A general team id of 0 skips the check, as does a player id of 0; only two non-zero ids that
    // differ count as a mixed folder.
    if (general == 0)
        return;
    for (const auto* list : {&team.Court, &team.Bench})
        for (const auto& entry : *list)
            if (entry.Player.CsapatID != 0 && entry.Player.CsapatID != general)
                throw FileError(file, "the file does not belong to this game: player " +
                                          std::to_string(entry.Player.JatekosID) + " is of team " +
                                          std::to_string(entry.Player.CsapatID) +
                                          ", the general file names team " +
                                          std::to_string(general) + " as the " + side + " team");
}

// Every point lands on a player or the team-player record and on the team's score at once, so
// a roster whose points differ from the score in the general file comes from another save.
void CheckSameScore(const fs::path& file, const TTeam& team, const char* side) {
    // Summed in 64 bits over the team player and every court and bench player; 2 team-player
    // points plus 10 and 8 from players must equal a recorded score of 20.
    int64_t points = team.TeamPlayer.Points;
    for (const auto* list : {&team.Court, &team.Bench})
        for (const auto& entry : *list)
            points += entry.Player.Points;
    if (points != team.Record.Totals.Points)
        throw FileError(file, "the file does not belong to this game: its players scored " +
                                  std::to_string(points) + " points, the general file gives the " +
                                  side + " team a score of " +
                                  std::to_string(team.Record.Totals.Points));
}

// Splits a file into records of `size` bytes; a length that is not a whole number of records
// means a torn or foreign file.
std::vector<std::string_view> Records(const fs::path& file, const std::string& bytes, size_t size) {
    // With a 1084-byte record size, 2170 bytes leaves 2 over and throws, while 2168 gives two
    // records; an empty file gives no records and does not throw.
    if (bytes.size() % size != 0)
        throw FileError(file, "the file is damaged: " + std::to_string(bytes.size()) +
                                  " bytes is not a whole number of " + std::to_string(size) +
                                  "-byte records");
    std::vector<std::string_view> out;
    out.reserve(bytes.size() / size);
    // The views point into `bytes`, so the caller must keep that string alive while it uses them,
    // as LoadRoster and LoadTimeouts do with their local copies.
    for (size_t at = 0; at < bytes.size(); at += size)
        out.push_back(std::string_view(bytes).substr(at, size));
    return out;
}

void LoadRoster(TTeam& team, const fs::path& file) {
    const std::string bytes = ReadRequired(file);
    const auto recs = Records(file, bytes, kPlayerRecordSize);
    // The team-player record is required; a file holding only that record is a team with no
    // players.
    if (recs.empty())
        throw FileError(file, "the file is empty: the team-player record is missing");
    team.TeamPlayer = DecodePlayer(recs[0]);
    // Records after the first go to the bench or the court by their OnBench flag, so within each
    // group the order follows the file.
    for (size_t i = 1; i < recs.size(); ++i) {
        TPlayer p = DecodePlayer(recs[i]);
        if (p.OnBench)
            team.AddBenchPlayer(p);
        else
            team.AddCourtPlayer(p);
    }
}

void LoadTimeouts(TTeam& team, const fs::path& file) {
    const std::string bytes = ReadRequired(file);
    // Appended after any timeouts the team already holds; an empty file adds none.
    for (auto rec : Records(file, bytes, kTimeoutRecordSize))
        team.Timeouts.push_back(DecodeTimeout(rec));
}

// Kinds that leave the histories out when a game is loaded.
bool KeptOutOfHistory(int32_t kind) {
    // These events still enter the event log and, with ResendMode::All, the send queue; only
    // HistoryList skips them.
    switch (kind) {
    case evHistoryUp:
    case evHistoryDown:
    case evClockTick:
    case evPeriodEnd:
    case evHistoryDelete:
    case evSubstitution:
    case evHistoryPageUp:
    case evHistoryPageDown:
    case evDefenseMode:
        return true;
    default:
        return false;
    }
}

bool IsRosterMessage(const std::string& message) {
    // A substring match anywhere in the message, so any message containing one of these codes is
    // left out of the history.
    for (const char* code : {"kod=0001", "kod=0002", "kod=0005", "kod=0010"})
        if (message.find(code) != std::string::npos)
            return true;
    return false;
}

// Whether the bytes at `rec` look like an event record: the checks a misaligned reading fails.
bool SoundEventRecord(std::string_view rec, bool withSubEvent) {
    // Reads a little-endian 32-bit integer at byte offset `off`, whatever the host's byte order.
    auto i32 = [&](size_t off) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(rec[off + k])) << (8 * k);
        return static_cast<int32_t>(u);
    };
    static const std::set<int32_t> kKinds = {
        evGameMessage, evPlainMessage, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
        1010,          1011,           1012, 1013, 1014, 1015, 1016, 1017, 1019, 1020, 1021,
        1023,          1024,           1025, 1036, 1050, 1051, 7000, 8000, 8001};
    // The byte at offset 4 gives the message length and the message starts at offset 5; substr
    // clamps an overlong length to the record's end.
    const auto msgLen = static_cast<uint8_t>(rec[4]);
    const std::string_view msg = rec.substr(5, msgLen);
    const int32_t side = i32(272);
    // A record passes only when its kind is listed, side is 0 to 4, the byte at 536 is at most 60,
    // the bytes at 597 and 598 are 0 or 1, a non-empty message contains "od=", and, at the current
    // size, the integer at 600 is 0 to 9. Without the sub-event the highest offset read is 598, so
    // the shorter old record is long enough.
    return kKinds.count(i32(264)) && side >= 0 && side <= 4 &&
           static_cast<uint8_t>(rec[536]) <= 60 && static_cast<uint8_t>(rec[597]) <= 1 &&
           static_cast<uint8_t>(rec[598]) <= 1 &&
           (msgLen == 0 || msg.find("od=") != std::string_view::npos) &&
           (!withSubEvent || (i32(600) >= 0 && i32(600) <= 9));
}

size_t SoundRecords(std::string_view bytes, size_t size) {
    size_t n = 0;
    // The loop condition leaves out a trailing partial record; the sub-event is checked only when
    // reading at the current record size.
    for (size_t at = 0; at + size <= bytes.size(); at += size)
        n += SoundEventRecord(bytes.substr(at, size), size == kEventRecordSize);
    return n;
}

} // namespace

size_t EventRecordSizeOf(std::string_view bytes) {
    const bool old = bytes.size() % kOldEventRecordSize == 0;
    const bool current = bytes.size() % kEventRecordSize == 0;
    // A length that is not a multiple of the old size is read as current even when it fits neither
    // size; Records then rejects it as damaged.
    if (!old)
        return kEventRecordSize;
    // An empty file, or one that fits only the old size, is read as old; an empty file gives no
    // records either way.
    if (!current || bytes.empty())
        return kOldEventRecordSize;
    // A length that is a multiple of both (150 current records make 90600 bytes = 151 old ones)
    // carries no version mark. Read wrongly, every record but a few falls out of alignment and
    // shows an unknown kind, a side outside 0..4, flags other than 0/1 or a message without
    // its "kod=", so the reading with more sound records wins; a draw goes to the current format,
    // the one this program writes.
    return SoundRecords(bytes, kEventRecordSize) >= SoundRecords(bytes, kOldEventRecordSize)
               ? kEventRecordSize
               : kOldEventRecordSize;
}

const SharedBytes& EventListEncoding::Update(const TEventList& list) {
    // A version change or a shorter list means entries were changed or removed, so the whole list
    // is encoded again with the old bytes as `reuse`, keeping the memory of unchanged pieces.
    // Otherwise the list only grew and just the new tail is encoded.
    if (list.Version() != version_ || list.size() < count_) {
        bytes_ = EncodeEvents(list, &bytes_);
    } else {
        auto it = list.end();
        // The tail starts size minus count_ from the end: with count_ 40 and 43 events the
        // iterator steps back 3, and those 3 records are appended with kPieceBytes as the piece
        // size.
        std::advance(it, -static_cast<std::ptrdiff_t>(list.size() - count_));
        std::string added;
        added.reserve(kEventRecordSize * (list.size() - count_));
        for (; it != list.end(); ++it)
            AppendEvent(added, *it);
        bytes_.Append(added, kPieceBytes);
    }
    // Recorded after encoding, so the next call compares against the list exactly as it was
    // encoded now.
    version_ = list.Version();
    count_ = list.size();
    return bytes_;
}

void EncodeGameInto(TGame& game, GameFileBytes& out, GameEncoding* kept) {
    // Fills `out` slot by slot in the order of GameFileNames::All; WriteGameFiles pairs names and
    // bytes by that index.
    out.names = GameFilesOf(game.GameCode);
    std::string general;
    general.reserve(kGeneralRecordSize);
    AppendGeneral(general, GeneralOf(game));
    out.bytes[0] = std::move(general);
    out.bytes[1] = EncodeRoster(game.Home());
    out.bytes[2] = EncodeTimeouts(game.Home());
    out.bytes[3] = EncodeRoster(game.Away());
    out.bytes[4] = EncodeTimeouts(game.Away());
    {
        // The sender thread takes entries from the queue while the game is online.
        auto lock = game.LockIfOnline();
        // Only the event lists are encoded under the lock; the general record and rosters above
        // are built without it. With `kept` only what changed since its last update is encoded,
        // without it both lists are encoded whole.
        if (kept) {
            out.bytes[5] = kept->log.Update(game.EventLog);
            out.bytes[6] = kept->queue.Update(game.SendQueue);
        } else {
            out.bytes[5] = EncodeEvents(game.EventLog);
            out.bytes[6] = EncodeEvents(game.SendQueue);
        }
    }
}

// No kept state, so both event lists are encoded whole.
GameFileBytes EncodeGame(TGame& game) {
    GameFileBytes out;
    EncodeGameInto(game, out);
    return out;
}

// Each check names the file the reader would fail on: the game code names the folder, the quarter
// length the home file, the clock the general file.
void CheckGameSavable(const TGame& game, const fs::path& dir) {
    const GameFileNames names = GameFilesOf(game.GameCode);
    if (auto problem = GameCodeProblem(game.GameCode))
        throw FileError(dir, "the game is not saved: " + *problem);
    if (auto problem = QuarterLengthProblem(game.GameLength()))
        throw FileError(dir / names.home,
                        "the game is not saved, it could not be read back: " + *problem);
    if (auto problem = ClockProblem(game.ElapsedUnits, game.CurrentPeriod, game.PeriodsEnded))
        throw FileError(dir / names.general,
                        "the game is not saved, it could not be read back: " + *problem);
}

void SaveGame(TGame& game, const fs::path& dir, const FileSetHooks* hooks) {
    // Runs before anything is encoded or written, so a refused game leaves the folder's previous
    // files as they were.
    CheckGameSavable(game, dir);
    // Saved after every input: the event files are encoded on from where the last save left them.
    thread_local GameFileBytes files;
    thread_local GameEncoding kept;
    EncodeGameInto(game, files, &kept);
    WriteGameFiles(files, dir, hooks);
}

void WriteGameFiles(const GameFileBytes& files, const fs::path& dir, const FileSetHooks* hooks) {
    std::vector<FileSetEntry> set;
    const auto names = files.names.All();
    for (size_t i = 0; i < names.size(); ++i)
        set.push_back({*names[i], files.bytes[i]});
    WriteFileSet(dir, set, hooks);
}

std::string FindGameCode(const fs::path& dir) {
    std::error_code ec;
    // A path that cannot be examined counts as no folder.
    if (!fs::is_directory(dir, ec))
        throw FileError(dir, "the game folder does not exist");
    std::set<std::string> codes;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // Only regular files whose names start with "hazai_" count; the code runs from index 6,
        // just past that prefix, to the first dot after it, so hazai_X.dat gives X.
        if (name.rfind("hazai_", 0) != 0 || !entry.is_regular_file(ec))
            continue;
        const size_t dot = name.find('.', 6);
        // Names with no dot after the prefix, or containing ".pending-", are skipped rather than
        // taken as games.
        if (dot == std::string::npos || name.find(".pending-") != std::string::npos)
            continue;
        const std::string code = name.substr(6, dot - 6);
        // An unusable code throws instead of being skipped, naming the file it came from.
        if (auto problem = GameCodeProblem(code))
            throw FileError(entry.path(),
                            "the roster file's name holds no usable game code: " + *problem);
        // A set, so the same code seen twice counts once, and several codes are listed in sorted
        // order in the error.
        codes.insert(code);
    }
    if (codes.empty())
        throw FileError(dir, "no game in this folder (no hazai_*.dat file)");
    if (codes.size() > 1) {
        std::string list;
        for (const auto& c : codes)
            list += (list.empty() ? "" : ", ") + c;
        throw FileError(dir, "the folder holds several games (" + list + ")");
    }
    return *codes.begin();
}

void LoadGameInto(TGame& game, const fs::path& dir, const LoadOptions& options) {
    // Runs before any file is read, so the reading sees a completed set.
    RecoverGameFolder(dir);
    // A code given in the options skips the folder scan but is still checked below.
    const std::string code = options.gameCode ? *options.gameCode : FindGameCode(dir);
    if (auto problem = GameCodeProblem(code))
        throw FileError(dir, "cannot read the game: " + *problem);
    const GameFileNames names = GameFilesOf(code);
    game.GameCode = code;

    // Game information, team records and clock; a folder without a general file keeps them empty.
    const fs::path general = dir / names.general;
    std::error_code ec;
    const bool hasGeneral = fs::exists(general, ec);
    // Without a general file the fields keep the values the new game started with, and the team
    // and score checks further down are skipped.
    if (hasGeneral) {
        const std::string bytes = ReadFileBytes(general);
        // Exactly one record; any other length, longer or shorter, counts as damage.
        if (bytes.size() != kGeneralRecordSize)
            throw FileError(general, "the file is damaged: " + std::to_string(bytes.size()) +
                                         " bytes instead of one " +
                                         std::to_string(kGeneralRecordSize) + "-byte record");
        const GeneralRecord r = DecodeGeneral(bytes);
        // Checked before any field is copied into the game.
        if (auto problem = ClockProblem(r.elapsed, r.period, r.periodsEnded))
            throw FileError(general, "the file is damaged: " + *problem);
        game.Crowd = r.crowd;
        game.Referee1 = r.referees[0];
        game.Referee2 = r.referees[1];
        game.Referee3 = r.referees[2];
        game.HomeCoach = r.homeCoach;
        game.AwayCoach = r.awayCoach;
        game.Stadium = r.stadium;
        game.Date = r.date;
        game.Time = r.time;
        game.Home().Record = r.home;
        game.Away().Record = r.away;
        game.ElapsedUnits = r.elapsed;
        game.CurrentPeriod = r.period;
        game.PeriodsEnded = r.periodsEnded;
        game.Income = r.income;
    }

    // The home roster is read before the quarter length is checked, because GameLength draws on
    // its team-player record.
    LoadRoster(game.Home(), dir / names.home);
    // The quarter length travels in the home team-player record; the clock divides by it.
    if (auto problem = QuarterLengthProblem(game.GameLength()))
        throw FileError(dir / names.home, "the file is damaged: " + *problem);
    LoadTimeouts(game.Home(), dir / names.homeTimeouts);
    LoadRoster(game.Away(), dir / names.away);
    // Both rosters must be loaded before these checks; a failing check throws with the rosters
    // already in the game.
    if (hasGeneral) {
        CheckSameTeam(dir / names.home, game.Home(), "home");
        CheckSameTeam(dir / names.away, game.Away(), "away");
        CheckSameScore(dir / names.home, game.Home(), "home");
        CheckSameScore(dir / names.away, game.Away(), "away");
    }
    LoadTimeouts(game.Away(), dir / names.awayTimeouts);

    const fs::path eventsFile = dir / names.events;
    const std::string events = ReadRequired(eventsFile);
    const size_t recordSize = EventRecordSizeOf(events);
    for (auto rec : Records(eventsFile, events, recordSize)) {
        const TGameEvent ev = DecodeEvent(rec);
        // With ResendMode::All every event is queued again in file order; Missing fills the queue
        // from the not-sent file below instead, and Nothing queues none.
        if (options.resend == ResendMode::All)
            game.SendQueue.Add(ev);
        game.EventLog.Add(ev);
        // Overwritten by each event, so it ends at the id of the last record in the file; an empty
        // file leaves it unchanged before the increment.
        game.EventCounter = ev.EventID;
        if (!KeptOutOfHistory(ev.Kind) && !IsRosterMessage(ev.Message))
            game.HistoryList.Add(ev);
    }
    // The next event gets an id above every id read.
    game.EventCounter += 1;

    const fs::path notSent = dir / names.notSent;
    if (options.resend == ResendMode::Missing && fs::exists(notSent, ec)) {
        const std::string bytes = ReadFileBytes(notSent);
        // The not-sent file's record size is decided on its own, so it may use the other format
        // than the events file.
        for (auto rec : Records(notSent, bytes, EventRecordSizeOf(bytes)))
            game.SendQueue.Add(DecodeEvent(rec));
    }

    for (TTeam* team : {static_cast<TTeam*>(&game.Home()), static_cast<TTeam*>(&game.Away())}) {
        // Each court slot is emptied; slot i then holds the id of court player i if there is one,
        // so with five court players every slot from index 5 on stays empty.
        for (size_t i = 0; i < team->CourtSlots.size(); ++i) {
            team->CourtSlots[i].clear();
            if (i < team->Court.size())
                team->CourtSlots[i].push_back(team->Court[i].JatekosID);
        }
    }
    // Run last, once teams, events and clock fields are all set.
    game.RestoreHistories();
    game.RestoreClockDisplay();
    // Elapsed below 2 leaves Started as it was.
    if (game.ElapsedUnits >= 2)
        game.Started = 1;
    game.Online = options.resend != ResendMode::Nothing;
}

std::unique_ptr<TGame> LoadGameFolder(const fs::path& dir, const TGameSettings& settings,
                                      const LoadOptions& options) {
    // Constructed with the settings first, so LoadGameInto works on a new game as it requires.
    auto game = std::make_unique<TGame>(settings);
    LoadGameInto(*game, dir, options);
    return game;
}

} // namespace th
