/*
 * Keeps an editable copy of each team's roster notes for a game, and builds the printable roster
 * presentation from that copy. The constructor takes a snapshot per side of the team, its players
 * and the coach. SetNote edits only that snapshot, and Apply writes the player notes back to the
 * game's players. BuildRosterPresentation reads the snapshot and the game to lay out a portrait
 * page: a header with logo, sponsors and game details, and a footer. Per side it adds a team band,
 * one row per player, a coach band and an optional banner.
 */
#include "reports/RosterPresentation.h"

#include "model/Game.h"

namespace th::reports {

namespace {

// Fixed shape: the team entry first, then the Court players, then the Bench players, then the
// coach last. BuildRosterPresentation relies on front and back being the team and the coach.
std::vector<TRosterEntry> EntriesOf(TTeam& team, const std::string& coach) {
    std::vector<TRosterEntry> out;
    out.push_back({TRosterEntry::Team, team.Record.EgyesuletNev, {}, {}, nullptr});
    for (TPlayerList* list : {&team.Court, &team.Bench})
        for (auto& e : *list)
            out.push_back({TRosterEntry::Player, e.Player.JatekosNev, e.Player.JerseyText(),
                           e.Player.Note, &e.Player});
    out.push_back({TRosterEntry::Coach, coach, {}, {}, nullptr});
    return out;
}

} // namespace

// Counts UTF-8 characters by skipping continuation bytes, so a cut never splits a character. With
// a limit of 2, "aéb" is cut at the byte of b, keeping "aé".
std::string CutToCharacters(const std::string& text, size_t limit) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue; // continuation byte
        // The check fires on the first byte past the limit, so text with exactly limit characters
        // is returned whole. A limit of 0 gives an empty string.
        if (chars++ == limit)
            return text.substr(0, i);
    }
    return text;
}

// Stores a reference to the game, and the entries point into the game's players, so the game must
// outlive this object.
TRosterPresentation::TRosterPresentation(TGame& game)
    : game_(game), home_(EntriesOf(game.Home(), game.HomeCoach)),
      away_(EntriesOf(game.Away(), game.AwayCoach)) {}

const std::vector<TRosterEntry>& TRosterPresentation::Entries(int32_t side) const {
    // Any side other than sideAway selects home.
    return side == sideAway ? away_ : home_;
}

void TRosterPresentation::SetNote(int32_t side, size_t index, const std::string& note) {
    auto& list = side == sideAway ? away_ : home_;
    // An out-of-range index is ignored. A note is cut to kNoteLimit characters.
    if (index < list.size())
        list[index].Note = CutToCharacters(note, kNoteLimit);
}

void TRosterPresentation::Apply() {
    // Team and coach notes are not written back, because their entries have a null Record.
    for (auto* list : {&home_, &away_})
        for (TRosterEntry& e : *list)
            if (e.Record)
                e.Record->Note = e.Note;
}

TReportDocument BuildRosterPresentation(const TRosterPresentation& rosters,
                                        const TReportEnvironment& env) {
    const TGame& game = rosters.Game();
    TReportDocument doc;
    doc.Title = S2Q(env.Translate(kStrPrint, "Roster Presentation"));
    doc.Orientation = QPageLayout::Portrait;
    // In portrait with the default 7 mm margin, the content width is 210 - 14 = 196 mm.
    const double w = doc.ContentWidthMm();

    TBand& h = doc.PageHeader;
    h.Height = 34;
    QImage logo = LoadReportPicture(env.Settings.LogoFile, doc);
    if (!logo.isNull()) {
        // The logo is scaled to fit within 22 by 22 mm, keeping its aspect ratio, and placed at
        // the header's top left.
        const QSizeF s = QSizeF(logo.size()).scaled(QSizeF(22, 22), Qt::KeepAspectRatio);
        h.Pictures.push_back({QRectF(0, 0, s.width(), s.height()), logo});
    }
    // Both sponsors are 38 mm wide and sit at the right: one runs from w-80 to w-42 and the other
    // from w-38 to w, with 4 mm between them.
    for (const auto& [file, x] : {std::pair{env.Settings.Sponsor1File, w - 80},
                                  std::pair{env.Settings.Sponsor2File, w - 38}}) {
        QImage s = LoadReportPicture(file, doc);
        if (!s.isNull())
            h.Pictures.push_back({QRectF(x, 0, 38, 10), s});
    }
    const TScore score = game.Score();
    // The title column starts at 25 mm, right of the logo. It ends at w-82, 2 mm before the first
    // sponsor.
    const double tx = 25, tw = w - tx - 82;
    h.TextAt(QRectF(tx, 0, tw, 3), doc.Title, 5.5);
    h.TextAt(QRectF(tx, 3, tw, 7),
             S2Q(game.Home().Record.EgyesuletNev + " - " + game.Away().Record.EgyesuletNev + " " +
                 std::to_string(score.Home) + "-" + std::to_string(score.Away)),
             env.Settings.TitleFontSize, Qt::AlignLeft | Qt::AlignVCenter, true)
        .Tag = "title";
    // The detail lines start at 11 mm and each one advances 3.6 mm. With four lines the last ends
    // at 25.4 mm, above the rule at 33 mm.
    double y = 11;
    auto line = [&](const std::string& text) {
        h.TextAt(QRectF(tx, y, w - tx, 3.6), S2Q(text), 7);
        y += 3.6;
    };
    line(game.Stadium);
    std::string refs = env.Translate(kStrPrint, "Referees:");
    bool first = true;
    // Blank referee fields are skipped. The others are joined with commas after the caption.
    for (const std::string* r : {&game.Referee1, &game.Referee2, &game.Referee3})
        if (r->find_first_not_of(' ') != std::string::npos) {
            refs += (first ? "" : ", ") + *r;
            first = false;
        }
    line(refs);
    line(env.Translate(kStrPrint, "Date:") + " " + game.Date + "   " +
         env.Translate(kStrPrint, "Time:") + " " + game.Time);
    // The spectators line appears only when a crowd count is set, so the header has three or four
    // lines.
    if (game.Crowd != 0)
        line(env.Translate(kStrPrint, "Spectators:") + " " + std::to_string(game.Crowd));
    h.HLine(0, w, 33, 0.3);

    TBand& f = doc.PageFooter;
    f.Height = 12;
    f.TextAt(QRectF(40, 3, w - 80, 7),
             S2Q(env.Translate(kStrPrint, "Statistics recorded live with Tallyhoop.") + "\n" +
                 env.Translate(kStrPrint, "Unofficial until confirmed by the league.")),
             5.0, Qt::AlignCenter);
    // The footer sponsors go to the two corners, outside the centred text, which runs from 40 mm
    // to w-40.
    for (const auto& [file, x] : {std::pair{env.Settings.Sponsor1File, 0.0},
                                  std::pair{env.Settings.Sponsor2File, w - 38}}) {
        // Loading the same sponsor file a second time adds no second notice, because Notice keeps
        // each text only once.
        QImage s = LoadReportPicture(file, doc);
        if (!s.isNull())
            f.Pictures.push_back({QRectF(x, 1, 38, 10), s});
    }
    // Loaded once and reused after each team's bands.
    const QImage banner = LoadReportPicture(env.Settings.BannerFile, doc);

    for (int32_t side : {sideHome, sideAway}) {
        const auto& entries = rosters.Entries(side);
        TBand team;
        team.Height = 12;
        // front is the team entry, as EntriesOf places it first.
        team.TextAt(QRectF(0, 2, w, 6), S2Q(entries.front().Name), 11, Qt::AlignLeft, true).Tag =
            "team";
        team.TextAt(QRectF(0, 7.5, w, 4.5), S2Q(entries.front().Note), 8).Tag = "teamNote";
        doc.Bands.push_back(std::move(team));
        for (const TRosterEntry& e : entries) {
            // Only players get a row here. The team and the coach have their own bands.
            if (e.Kind != TRosterEntry::Player)
                continue;
            TBand b;
            b.Height = 5;
            b.Text(0, 10, S2Q(e.Jersey), 8, Qt::AlignRight | Qt::AlignVCenter, true).Tag = "jersey";
            b.Text(12, 60, S2Q(e.Name), 8, Qt::AlignLeft | Qt::AlignVCenter, true).Tag = "name";
            b.Text(74, w - 74, S2Q(e.Note), 8).Tag = "note";
            doc.Bands.push_back(std::move(b));
        }
        TBand coach;
        coach.Height = 7;
        coach
            .Text(12, 60, S2Q(side == sideAway ? game.AwayCoach : game.HomeCoach), 8,
                  Qt::AlignLeft | Qt::AlignVCenter, true)
            .Tag = "coach";
        // The coach's name comes from the game, but the note comes from the snapshot's last entry.
        coach.Text(74, w - 74, S2Q(entries.back().Note), 8).Tag = "coachNote";
        doc.Bands.push_back(std::move(coach));
        // The banner band is 22 mm high. The picture is scaled to fit the content width and 20 mm
        // of height, then centred horizontally 1 mm below the band's top.
        if (!banner.isNull()) {
            TBand b;
            b.Height = 22;
            const QSizeF s = QSizeF(banner.size()).scaled(QSizeF(w, 20), Qt::KeepAspectRatio);
            b.Pictures.push_back({QRectF((w - s.width()) / 2, 1, s.width(), s.height()), banner});
            doc.Bands.push_back(std::move(b));
        }
    }
    return doc;
}

} // namespace th::reports
