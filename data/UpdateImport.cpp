/*
 * Imports a master-data update text. Every "<br>" and line break is removed first, then the text
 * is cut into league blocks, each ended by "####". BlockParser turns one block into a LeagueBlock,
 * and only then does Storer write the league, its clubs with league links, the players with roster
 * entries, the games and the officials through TdmMain's upserts. Commits come in batches when
 * Storer opened the transaction. afterRow runs after each stored row and afterBlock after each
 * block. A stop request is checked only between blocks. Failures become UpdateImportError carrying
 * the counts stored so far.
 */
#include "data/UpdateImport.h"

#include "common/Cp1250.h"
#include "common/GameCodeCheck.h"
#include "common/SaveFile.h"
#include "common/Texts.h"
#include "data/DataModule.h"
#include "model/RecordFields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

namespace th {

namespace {

// This many stored rows of any kind are committed together when Storer owns the transaction.
constexpr int kBatchRows = 2000;

struct LeagueBlock {
    int number = 0; // 1-based position in the text
    std::string webId, name;
    std::vector<ClubRow> clubs;
    std::vector<std::pair<PlayerRow, std::string>> players; // with the club's WebID
    std::vector<GameRow> games;
    // Each official is the item's two fields, later passed to StoreStaff as name and type.
    std::vector<std::pair<std::string, std::string>> officials;
};

// Removes every "<br>" (any case), line feed and carriage return.
std::string StripBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r')
            continue;
        // "i + 3 < size" guarantees four characters. Only "b" and "r" ignore case; "<" and ">"
        // must match exactly.
        if (c == '<' && i + 3 < text.size() &&
            std::tolower(static_cast<unsigned char>(text[i + 1])) == 'b' &&
            std::tolower(static_cast<unsigned char>(text[i + 2])) == 'r' && text[i + 3] == '>') {
            i += 3;
            continue;
        }
        out += c;
    }
    return out;
}

// Integer field of an item: 0 when it is not a number; nothing for a number out of range.
std::optional<int> IntOrZero(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    // std::from_chars rejects a leading "+", so it is stripped here; "-5" still parses as -5.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Out of range is only reported when every character was a digit. For example "99999999999"
    // gives nothing, while "12x" and "" both give 0.
    if (ec == std::errc::result_out_of_range && end == s.data() + s.size())
        return std::nullopt;
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? value : 0;
}

// Texts longer than 40 bytes are cut to 40 and followed by "...".
std::string Quote(std::string_view s) {
    std::string shown(s.substr(0, 40));
    if (s.size() > 40)
        shown += "...";
    return "\"" + shown + "\"";
}

// Consumes rest_ from the front. The league header and the four lists must appear in this order:
// clubs, players, games, officials.
class BlockParser {
public:
    BlockParser(std::string_view block, int number) : rest_(block) { out_.number = number; }

    LeagueBlock Parse() {
        // Anything before the first "*" is skipped.
        size_t star = rest_.find('*');
        if (star == std::string_view::npos)
            Fail("has no \"*\" before its league");
        rest_.remove_prefix(star + 1);
        size_t hash = rest_.find('#');
        // The "|" is looked for only before "#". So "*L1|Liga A#" gives WebID "L1" and name "Liga
        // A".
        size_t bar = rest_.substr(0, hash).find('|');
        if (hash == std::string_view::npos || bar == std::string_view::npos)
            Fail("league " + Quote(rest_.substr(0, hash)) + " is not \"WebID|name#\"");
        out_.webId = rest_.substr(0, bar);
        out_.name = rest_.substr(bar + 1, hash - bar - 1);
        if (out_.webId.empty())
            Fail("league " + Quote(out_.name) + " has no WebID");
        // After the header only the "#" is skipped. The lists also skip the character after their
        // "#".
        rest_.remove_prefix(hash + 1);

        ForEachItem("club", 4, [&](const std::vector<std::string>& f, const std::string& where) {
            if (f[0].empty())
                Fail(where + " has no WebID");
            if (const std::string problem = CheckWebId(f[0]); !problem.empty())
                Fail(where + ": " + problem);
            ClubRow c;
            c.WebID = f[0];
            c.EgyesuletNev = f[1];
            c.EgyesuletRovidNev = f[2];
            c.EgyesuletEredetiNev = f[3];
            out_.clubs.push_back(std::move(c));
        });
        // f[7] is the player's club WebID. It is kept beside the row so Storer can resolve the
        // club.
        ForEachItem("player", 10, [&](const std::vector<std::string>& f, const std::string& where) {
            if (f[0].empty())
                Fail(where + " has no WebID");
            if (const std::string problem = CheckWebId(f[0]); !problem.empty())
                Fail(where + ": " + problem);
            PlayerRow p;
            p.WebID = f[0];
            p.JatekosNev = f[1];
            p.JatekosRovidNev = ShortPlayerName(f[1]);
            p.Szuletes = f[2];
            p.JatekosTestMagassag = Number(f[3], where, "height");
            p.JatekosSuly = Number(f[4], where, "weight");
            p.JatekosPoszt = f[5];
            p.JatekosOrszagID = f[6];
            p.JatekosMezSzam = Number(f[8], where, "jersey number");
            p.JatekosEredetiNev = f[9];
            out_.players.emplace_back(std::move(p), f[7]);
        });
        // Field 5 is the game code, the key StoreGame matches on.
        ForEachItem("game", 9, [&](const std::vector<std::string>& f, const std::string& where) {
            if (f[5].empty())
                Fail(where + " has no game code");
            // The code later names the game's folder and files.
            if (auto problem = GameCodeProblem(f[5]))
                Fail(where + " has an unusable game code: " + *problem);
            GameRow g;
            g.HazaiCsapatWebID = f[0];
            g.VendegCsapatWebID = f[1];
            g.Datum = f[2];
            g.Nap = f[3];
            g.Ora = f[4];
            g.MerkozesKod = f[5];
            g.Biro1 = f[6];
            g.Biro2 = f[7];
            g.Biro3 = f[8];
            out_.games.push_back(std::move(g));
        });
        ForEachItem("official", 2, [&](const std::vector<std::string>& f, const std::string&) {
            out_.officials.emplace_back(f[0], f[1]);
        });
        return std::move(out_);
    }

private:
    // A non-numeric field becomes 0 and is accepted. Only a number out of int range fails.
    int Number(std::string_view text, const std::string& where, const char* what) {
        const auto value = IntOrZero(text);
        if (!value)
            Fail(where + " has a " + what + " out of range: " + Quote(text));
        return *value;
    }

    // The league's WebID joins the message once the header has been parsed.
    [[noreturn]] void Fail(const std::string& what) {
        throw std::invalid_argument("league block " + std::to_string(out_.number) +
                                    (out_.webId.empty() ? "" : " (league " + out_.webId + ")") +
                                    ": " + what);
    }

    // A list: items separated by "*", ended by "#", followed by one skipped character. Each
    // item has `fields` fields separated by "|", the last one taking the rest of the item.
    template <class Fn> void ForEachItem(const char* kind, size_t fields, Fn&& store) {
        // For example, with rest_ "a|b*c|d#Xnext" and two fields, the items "a|b" and "c|d" are
        // stored, and rest_ becomes "next".
        size_t hash = rest_.find('#');
        if (hash == std::string_view::npos)
            Fail(std::string("the ") + kind + " list has no closing \"#\"");
        std::string_view list = rest_.substr(0, hash);
        // std::min handles a "#" that ends the text, where no following character exists.
        rest_.remove_prefix(std::min(hash + 2, rest_.size()));
        size_t index = 0;
        while (true) {
            size_t star = list.find('*');
            std::string_view item = list.substr(0, star);
            // An empty item (an empty list, a doubled "*") carries nothing to store.
            if (!item.empty()) {
                ++index;
                std::string where =
                    std::string(kind) + " item " + std::to_string(index) + " " + Quote(item);
                std::vector<std::string> f;
                // fields - 1 splits are made. Extra "|" characters stay in the last field; too few
                // fail.
                for (size_t i = 0; i + 1 < fields; ++i) {
                    size_t bar = item.find('|');
                    if (bar == std::string_view::npos)
                        Fail(where + " has " + std::to_string(i + 1) + " fields, " +
                             std::to_string(fields) + " expected");
                    f.emplace_back(item.substr(0, bar));
                    item.remove_prefix(bar + 1);
                }
                f.emplace_back(item);
                store(f, where);
            }
            if (star == std::string_view::npos)
                break;
            list.remove_prefix(star + 1);
        }
    }

    std::string_view rest_;
    LeagueBlock out_;
};

// Opens a transaction only when the store has none. Otherwise Row, Checkpoint and Finish leave
// committing to the caller.
class Storer {
public:
    Storer(TdmMain& store, const std::function<void()>& afterRow)
        : store_(store), afterRow_(afterRow), ownTransaction_(!store.InTransaction()) {
        if (ownTransaction_)
            store_.BeginTransaction();
    }
    // It commits rather than rolls back, and it swallows a failed commit, since a destructor may
    // run during unwinding.
    ~Storer() {
        // Rows stored before a failure stay stored.
        if (ownTransaction_ && store_.InTransaction()) {
            try {
                store_.Commit();
            } catch (...) {
            }
        }
    }

    void Finish() {
        if (ownTransaction_)
            store_.Commit();
    }

    void Checkpoint() {
        if (ownTransaction_) {
            store_.Commit();
            store_.BeginTransaction();
            rowsInBatch_ = 0;
        }
    }

    // The league is stored first because its id keys every link. Clubs come before players and
    // games, whose club WebIDs are then looked up. where_ is set before each row so an error can
    // name the item.
    void Store(const LeagueBlock& b) {
        where_ = "league";
        const int ligaId = store_.StoreLeague(b.webId, b.name);
        ++counts.leagues;
        Row();
        for (size_t i = 0; i < b.clubs.size(); ++i) {
            where_ = "club item " + std::to_string(i + 1);
            const auto& c = b.clubs[i];
            const int csapatId = store_.StoreClub(c);
            ++counts.clubs;
            store_.StoreLeagueClub(ligaId, csapatId, b.webId, c.WebID);
            ++counts.leagueClubs;
            Row();
        }
        for (size_t i = 0; i < b.players.size(); ++i) {
            where_ = "player item " + std::to_string(i + 1);
            const auto& [p, clubWebId] = b.players[i];
            const int jatekosId = store_.StorePlayer(p);
            ++counts.players;
            const int csapatId = store_.ClubIdFromWebID(clubWebId);
            store_.StoreRosterEntry(ligaId, csapatId, jatekosId, b.webId, clubWebId, p.WebID);
            ++counts.rosterRows;
            Row();
        }
        for (size_t i = 0; i < b.games.size(); ++i) {
            where_ = "game item " + std::to_string(i + 1);
            // The row is copied so the league and club ids can be filled in without touching the
            // parsed block.
            GameRow g = b.games[i];
            g.LigaID = ligaId;
            g.LigaWebID = b.webId;
            g.HazaiCsapatID = store_.ClubIdFromWebID(g.HazaiCsapatWebID);
            g.VendegCsapatID = store_.ClubIdFromWebID(g.VendegCsapatWebID);
            store_.StoreGame(g);
            ++counts.games;
            Row();
        }
        for (size_t i = 0; i < b.officials.size(); ++i) {
            where_ = "official item " + std::to_string(i + 1);
            store_.StoreStaff(b.officials[i].first, b.officials[i].second);
            ++counts.officials;
            Row();
        }
    }

    const std::string& Where() const { return where_; }
    ImportCounts counts;

private:
    // With kBatchRows at 2000, the 2000th row commits and opens a new transaction. afterRow still
    // runs after every row.
    void Row() {
        if (ownTransaction_ && ++rowsInBatch_ >= kBatchRows) {
            store_.Commit();
            store_.BeginTransaction();
            rowsInBatch_ = 0;
        }
        if (afterRow_)
            afterRow_();
    }

    TdmMain& store_;
    // This is only a reference, so the caller's function must outlive the Storer.
    const std::function<void()>& afterRow_;
    bool ownTransaction_;
    int rowsInBatch_ = 0;
    std::string where_;
};

} // namespace

// Keeps the text before the first blank and adds the first character after it. "Kiss Ádám" becomes
// "Kiss Á.", with all of Á's bytes. With no blank the first part is empty, so "Pele" becomes "
// P.".
std::string ShortPlayerName(std::string_view fullName) {
    size_t blank = fullName.find(' ');
    std::string_view first =
        blank == std::string_view::npos ? std::string_view() : fullName.substr(0, blank);
    size_t at = blank == std::string_view::npos ? 0 : blank + 1;
    size_t len = 0;
    if (at < fullName.size()) {
        len = 1; // one whole UTF-8 character
        // Bytes of the form 10xxxxxx continue the current UTF-8 character.
        while (at + len < fullName.size() &&
               (static_cast<unsigned char>(fullName[at + len]) & 0xC0) == 0x80)
            ++len;
    }
    return std::string(first) + " " + std::string(fullName.substr(at, len)) + ".";
}

// The UTF-8 byte order mark is removed. Valid UTF-8 is kept as it is; anything else goes through
// Cp1250ToUtf8.
std::string UpdateBytesToUtf8(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return IsValidUtf8(bytes) ? std::string(bytes) : Cp1250ToUtf8(bytes);
}

// This form offers no stop request and drops the stopped flag, returning only the counts.
ImportCounts ImportUpdateText(TdmMain& store, std::string_view text,
                              const std::function<void()>& afterRow) {
    ImportControl control;
    control.afterRow = afterRow;
    return ImportUpdateText(store, text, control).counts;
}

namespace {

// Blocks of a text whose breaks are already removed: removing them again could join "<b" and
// "r>" into a new "<br>" and count a block the import never sees.
int CountCleanBlocks(std::string_view clean) {
    int n = 0;
    // Counts occurrences that do not overlap, so "########" counts as two blocks.
    for (size_t at = clean.find("####"); at != std::string::npos; at = clean.find("####", at + 4))
        ++n;
    return n;
}

} // namespace

int CountLeagueBlocks(std::string_view text) {
    return CountCleanBlocks(StripBreaks(text));
}

ImportOutcome ImportUpdateText(TdmMain& store, std::string_view text,
                               const ImportControl& control) {
    const std::string clean = StripBreaks(text);
    // The total is computed on the same cleaned text the loop walks, so afterBlock's number never
    // exceeds it.
    const int total = CountCleanBlocks(clean);
    std::string_view rest = clean;
    Storer storer(store, control.afterRow);
    ImportOutcome outcome;
    int number = 0;
    while (!rest.empty()) {
        // The stop is checked only before a block, so a block is never stored halfway because of
        // it.
        if (control.stopRequested && control.stopRequested()) {
            outcome.stopped = true;
            break;
        }
        ++number;
        size_t end = rest.find("####");
        // Trailing whitespace after the last "####" ends the import normally. Any other leftover
        // text throws.
        if (end == std::string_view::npos) {
            // A text cut short in transfer: what follows the last "####" is no whole block.
            if (std::all_of(rest.begin(), rest.end(),
                            [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
                break;
            throw UpdateImportError("league block " + std::to_string(number) +
                                        " is incomplete: no \"####\" after " + Quote(rest),
                                    storer.counts);
        }
        std::string_view blockText = rest.substr(0, end);
        rest.remove_prefix(end + 4);
        LeagueBlock block;
        try {
            // A block is fully parsed before any of it is stored, so a malformed block stores
            // nothing of its own. Earlier blocks stay stored.
            block = BlockParser(blockText, number).Parse();
        } catch (const std::invalid_argument& e) {
            throw UpdateImportError(e.what(), storer.counts);
        }
        try {
            storer.Store(block);
            if (control.afterBlock) {
                // What the operator saw counted stays stored, even when stopped next.
                storer.Checkpoint();
                control.afterBlock(number, total);
            }
        } catch (const UpdateImportError&) {
            throw;
        } catch (const std::exception& e) {
            throw UpdateImportError("league block " + std::to_string(number) + " (league " +
                                        block.webId + "), " + storer.Where() + ": " + e.what(),
                                    storer.counts);
        }
    }
    // Commits the last partial batch, but only when Storer owns the transaction.
    storer.Finish();
    outcome.counts = storer.counts;
    return outcome;
}

ImportCounts UpdateFromFile(TdmMain& store, const std::filesystem::path& file,
                            const std::function<void()>& afterRow) {
    return ImportUpdateText(store, UpdateBytesToUtf8(ReadFileBytes(file)), afterRow);
}

} // namespace th
