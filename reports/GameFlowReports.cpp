/*
 * Turns a game's events into two printable documents: the events list and the key-moments page.
 * EventsListRows, ScoresByMinute and KeyMoments derive plain rows and scores from the events.
 * BuildEventsList and BuildKeyMoments lay those out in millimetres on TReportDocument bands. Game
 * time is counted in units of a quarter minute, so minutes are units divided by 4. KeyMoments
 * reads HistoryList, while the other two read EventLog. The key-moments page starts from a box
 * score's header and footer and replaces only its title and bands.
 */
#include "reports/GameFlowReports.h"

#include "common/Texts.h"
#include "reports/BoxScoreReport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace th::reports {

namespace {

// Home score first, then away, for example "54-48".
std::string Pair(const TScore& s) {
    return std::to_string(s.Home) + "-" + std::to_string(s.Away);
}

// Value of a key in an event message ("&key=value"); empty when absent.
std::string MessageValue(const std::string& message, const std::string& key) {
    // Only a key preceded by "&" matches. The value runs to the next "&" or to the end of the
    // message. Example: "&a=1&b=2" with key "b" gives "2".
    const std::string pattern = "&" + key + "=";
    const size_t at = message.find(pattern);
    if (at == std::string::npos)
        return {};
    const size_t from = at + pattern.size();
    const size_t end = message.find('&', from);
    return message.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The translated word the events list appends to a player's name; nullptr for kinds it skips.
const char* FlowWord(int32_t kind) {
    // The returned texts are keys handed to env.Translate, not the printed words.
    switch (kind) {
    case evDefensiveRebound:
        return "védőlepattanó";
    case evSteal:
        return "labdaszerzés";
    case evDrawnFoul:
        return "kiharcolt személyi";
    case evAssist:
        return "assist";
    case evError:
        return "hiba";
    case evOffensiveRebound:
        return "támadólepattanó";
    case evTurnover:
        return "eladott labda";
    case evPersonalFoul:
        return "személyi hiba";
    case evBlock:
        return "blokkolt dobás";
    case evShotMade:
        return "made";
    case evShotMissed:
        return "missed";
    case evTechnicalFoul:
        return "technikai hiba";
    case evIndirectSteal:
        return "indirect labdaszerzés";
    case evTimeout:
        return "idokéres";
    default:
        return nullptr;
    }
}

// Up to three names are used. Names that are empty or all spaces are skipped, and the rest are
// joined with ", " after the translated caption. With no names, only the caption remains.
std::string RefereesLine(const TGame& game, const TReportEnvironment& env) {
    std::string refs = env.Translate(kStrPrint, "Referees:");
    bool first = true;
    for (const std::string* r : {&game.Referee1, &game.Referee2, &game.Referee3}) {
        if (r->find_first_not_of(' ') == std::string::npos)
            continue;
        refs += (first ? "" : ", ") + *r;
        first = false;
    }
    return refs;
}

// Pixel drawing of the key moments onto a band: a picture's pixels turned into millimetres.
struct TPixelPen {
    // Lines and texts go straight into this band, so the band must outlive the pen.
    TBand& Band;
    double Left;                        // mm
    double Top;                         // mm
    static constexpr double kMm = 0.25; // mm per pixel
    // Coordinates are rounded to whole pixels before scaling. Example: (10.6, 4) with Left 0 and
    // Top 2 gives (2.75 mm, 3.0 mm).
    QPointF At(double x, double y) const {
        return {Left + std::nearbyint(x) * kMm, Top + std::nearbyint(y) * kMm};
    }
    void Line(double x1, double y1, double x2, double y2, QColor colour = Qt::black,
              Qt::PenStyle style = Qt::SolidLine, double width = 0.2) {
        // Lines are appended to Band.Lines in call order.
        TLine l{At(x1, y1), At(x2, y2), width};
        l.Colour = colour;
        l.Style = style;
        Band.Lines.push_back(l);
    }
    // A text standing on the pixel row `y`..`y + h`, left of `x` when right-aligned.
    TCell& Text(double x, double y, double w, const std::string& text, Qt::Alignment align,
                bool bold = false, double h = 15) {
        // For right alignment x is the right edge, so the box starts w pixels to its left. Width
        // and height are scaled by kMm too. Every text is vertically centred at size 6.5.
        const QPointF p = At(align & Qt::AlignRight ? x - w : x, y);
        return Band.TextAt(QRectF(p.x(), p.y(), w * kMm, h * kMm), S2Q(text), 6.5,
                           align | Qt::AlignVCenter, bold);
    }
};

} // namespace

// Walks the event log in order, keeping a count of clock ticks and a running score. Only game-side
// clock ticks make a middle-only row. Substitutions, time-outs and the kinds FlowWord names make a
// row on the home or away side, and every other kind is dropped.
std::vector<TFlowRow> EventsListRows(const TGame& game, const TReportEnvironment& env) {
    std::vector<TFlowRow> rows;
    int32_t ticks = 0;
    TScore score;
    for (const TGameEvent& ev : game.EventLog) {
        TFlowRow row;
        if (ev.Kind == evClockTick) {
            if (ev.Side != sideGame)
                continue;
            // The counter is increased before formatting, so the first tick shows one unit rather
            // than zero.
            row.Middle = QuarterMinutesToText(++ticks);
            rows.push_back(std::move(row));
            continue;
        }
        std::string text;
        if (ev.Kind == evSubstitution) {
            text = game.PlayerNameByWebID(MessageValue(ev.Message, "jatekosbe")) + " " +
                   env.Translate(kStrPrint, "<->") + " " +
                   game.PlayerNameByWebID(MessageValue(ev.Message, "jatekoski"));
        } else if (ev.Kind == evTimeout) {
            text = env.Translate(kStrPrint, "idokéres");
        } else if (const char* word = FlowWord(ev.Kind)) {
            text = ev.PlayerName + " " + env.Translate(kStrPrint, word);
            if (ev.Kind == evShotMade || ev.Kind == evShotMissed) {
                // The shot's value comes from its sub-kind. A value of 0 or less appends no
                // number.
                const int32_t value = ShotPoints(ev.SubKind);
                if (value > 0)
                    text += " " + std::to_string(value);
            }
        } else {
            continue;
        }
        // Only made shots add to the score and fill the middle cell. The score takes only sideHome
        // as home, while the column choice below also accepts sideHomeTeam.
        if (ev.Kind == evShotMade) {
            (ev.Side == sideHome ? score.Home : score.Away) += ShotPoints(ev.SubKind);
            row.Middle = Pair(score);
        }
        (ev.Side == sideHome || ev.Side == sideHomeTeam ? row.Home : row.Away) = std::move(text);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Puts each made shot into a minute bucket, then turns the buckets into running totals, so entry i
// holds the points scored up to the end of minute i. A negative lastMinute still gives one entry,
// minute 0.
std::vector<TScore> ScoresByMinute(const TGame& game, int32_t lastMinute) {
    std::vector<TScore> at(static_cast<size_t>(std::max(0, lastMinute) + 1));
    for (const TGameEvent& ev : game.EventLog) {
        if (ev.Kind != evShotMade)
            continue;
        // A shot counts from the first minute whose end it does not pass.
        const int32_t minute = std::max(0, (ev.GameTime + 3) / 4);
        // Example: GameTime 5 gives (5 + 3) / 4 = 2, and GameTime 4 gives 1. Shots past lastMinute
        // are dropped, not added to the last entry.
        if (minute > lastMinute)
            continue;
        (ev.Side == sideHome ? at[static_cast<size_t>(minute)].Home
                             : at[static_cast<size_t>(minute)].Away) += ShotPoints(ev.SubKind);
    }
    // Running totals. Each entry adds the one before it, so the order of entries matters.
    for (size_t i = 1; i < at.size(); ++i) {
        at[i].Home += at[i - 1].Home;
        at[i].Away += at[i - 1].Away;
    }
    return at;
}

// Takes the next multiple of 10 strictly above the score, and adds 5 once that reaches 101.
// Examples: 87 gives 90, 90 and 95 give 100, 100 gives 115.
int32_t PointsAxisTop(int32_t largerScore) {
    int32_t top = (largerScore / 10 + 1) * 10;
    if (top >= 101)
        top += 5;
    return top;
}

// Makes two passes over the made shots. The first finds the largest home lead and the largest away
// lead, the latter as the most negative difference. The second replays the score and emits a
// moment whenever the leader changes or a difference equals one of those extremes. Example: shots
// of home 2, away 2, away 1 give the differences 2, 0 and -1. These produce "Maximum home lead",
// "Draw" and "Maximum away lead".
std::vector<TKeyMoment> KeyMoments(const TGame& game, const TReportEnvironment& env) {
    std::vector<const TGameEvent*> made;
    for (const TGameEvent& ev : game.HistoryList)
        if (ev.Kind == evShotMade)
            made.push_back(&ev);
    auto add = [](TScore& s, const TGameEvent& ev) {
        (ev.Side == sideHome ? s.Home : s.Away) += ShotPoints(ev.SubKind);
    };
    // Both start at 0, so a team that never leads keeps 0, which the diff tests below never match.
    int32_t maxHome = 0, maxAway = 0; // largest leads, as home minus away
    TScore s;
    for (const TGameEvent* ev : made) {
        add(s, *ev);
        maxHome = std::max(maxHome, s.Home - s.Away);
        maxAway = std::min(maxAway, s.Home - s.Away);
    }
    const std::string home = game.Home().Record.EgyesuletRovidNev;
    const std::string away = game.Away().Record.EgyesuletRovidNev;
    const std::string takeLead = Concat(" ", env.Translate(kStrPrint, "take the lead"));
    const std::string maximum = env.Translate(kStrPrint, "Maximum") + " ";
    const std::string lead = Concat(" ", env.Translate(kStrPrint, "lead"));
    std::vector<TKeyMoment> out;
    s = {};
    int state = 0; // 1 home leads, 0 tie, -1 away leads
    for (const TGameEvent* ev : made) {
        add(s, *ev);
        const int32_t diff = s.Home - s.Away;
        const int now = diff > 0 ? 1 : diff < 0 ? -1 : 0;
        // A largest lead is a lead: a game whose leader never changed still shows it, a tie
        // never does.
        const bool homeMax = diff > 0 && diff == maxHome;
        const bool awayMax = diff < 0 && diff == maxAway;
        // A largest lead reached more than once gives a moment each time. The largest-lead text
        // takes precedence over the take-the-lead text.
        if (now != state || homeMax || awayMax) {
            // The minute is game time divided by 4 and rounded down, whereas ScoresByMinute rounds
            // up.
            TKeyMoment m{ev->GameTime / 4, s, {}};
            if (homeMax)
                m.Text = maximum + home + lead;
            else if (awayMax)
                m.Text = maximum + away + lead;
            else if (now == 1)
                m.Text = home + takeLead;
            else if (now == -1)
                m.Text = away + takeLead;
            else
                m.Text = env.Translate(kStrPrint, "Draw");
            out.push_back(std::move(m));
        }
        state = now;
    }
    return out;
}

// Builds a portrait page. The header holds an optional logo, the title, the score, the first four
// period scores, the stadium and the referees. Below it are three columns: home text
// right-aligned, a 28 mm middle column and away text, with one 4.2 mm band per row from
// EventsListRows.
TReportDocument BuildEventsList(const TGame& game, const TReportEnvironment& env) {
    TReportDocument doc;
    doc.Title = S2Q(env.Translate(kStrPrint, "Event list"));
    doc.Orientation = QPageLayout::Portrait;
    const double w = doc.ContentWidthMm();
    const double mid = 28, side = (w - mid) / 2;
    const std::string homeName = game.Home().Record.EgyesuletNev;
    const std::string awayName = game.Away().Record.EgyesuletNev;

    TBand& h = doc.PageHeader;
    h.Height = 33;
    QImage logo = LoadReportPicture(env.Settings.LogoFile, doc);
    if (!logo.isNull()) {
        // The logo is fitted into a 22 mm square with its aspect ratio kept, and the header texts
        // start at 25 mm, clear of it.
        const QSizeF s = QSizeF(logo.size()).scaled(QSizeF(22, 22), Qt::KeepAspectRatio);
        h.Pictures.push_back({QRectF(0, 0, s.width(), s.height()), logo});
    }
    const double tx = 25, tw = w - tx;
    h.TextAt(QRectF(tx, 0, tw, 3), doc.Title, 5.5);
    h.TextAt(QRectF(tx, 3, tw, 7), S2Q(homeName + " - " + awayName + " " + Pair(game.Score())),
             env.Settings.TitleFontSize, Qt::AlignLeft | Qt::AlignVCenter, true)
        .Tag = "title";
    // Exactly four period scores are printed, so PeriodScores must supply at least four.
    const auto periods = game.PeriodScores();
    std::string periodLine = "(";
    for (size_t i = 0; i < 4; ++i)
        periodLine += (i ? ", " : "") + Pair(periods[i]);
    h.TextAt(QRectF(tx, 10.5, tw, 3.4), S2Q(periodLine + ")"), 7);
    h.TextAt(QRectF(tx, 13.9, tw, 3.4), S2Q(game.Stadium), 7);
    h.TextAt(QRectF(tx, 17.3, tw, 3.4), S2Q(RefereesLine(game, env)), 7);
    h.TextAt(QRectF(0, 26, side, 5), S2Q(homeName), 8, Qt::AlignCenter, true).Tag = "homeName";
    h.TextAt(QRectF(side, 26, mid, 5), S2Q(env.Translate(kStrPrint, "Min&Score")), 7,
             Qt::AlignCenter, true);
    h.TextAt(QRectF(side + mid, 26, side, 5), S2Q(awayName), 8, Qt::AlignCenter, true).Tag =
        "awayName";
    h.HLine(0, w, 32, 0.3);

    TBand& f = doc.PageFooter;
    f.Height = 11;
    // An empty line prints nothing, but the footer keeps its full 11 mm.
    if (!env.Settings.OtherGamesLine.empty())
        f.TextAt(QRectF(0, 0, w, 3.5), S2Q(env.Settings.OtherGamesLine), 6, Qt::AlignCenter);
    f.TextAt(QRectF(20, 3.5, w - 40, 7),
             S2Q(env.Translate(kStrPrint, "Statistics recorded live with Tallyhoop.") + "\n" +
                 env.Translate(kStrPrint, "Unofficial until confirmed by the league.")),
             5.0, Qt::AlignCenter);

    const std::vector<TFlowRow> rows = EventsListRows(game, env);
    doc.Bands.reserve(rows.size());
    for (const TFlowRow& r : rows) {
        TBand b;
        b.Height = 4.2;
        if (!r.Home.empty())
            b.Text(0, side - 2, S2Q(r.Home), 7, Qt::AlignRight | Qt::AlignVCenter).Tag = "home";
        // The middle cell is bold only when neither side has text, which is the case for clock
        // rows. A running score next to a shot text stays regular.
        if (!r.Middle.empty())
            b.Text(side, mid, S2Q(r.Middle), 7, Qt::AlignCenter, r.Home.empty() && r.Away.empty())
                .Tag = "middle";
        if (!r.Away.empty())
            b.Text(side + mid + 2, side - 2, S2Q(r.Away), 7).Tag = "away";
        doc.Bands.push_back(std::move(b));
    }
    return doc;
}

// Starts from a full base box score to keep its page header, footer and page settings. It then
// renames the document, drops its bands and adds one band holding three pixel-drawn parts side by
// side.
TReportDocument BuildKeyMoments(const TGame& game, const TReportEnvironment& env) {
    TReportDocument doc =
        BuildBoxScore(game, PrepareBoxScore(game, env.Settings), TBoxScoreVariant::Base, env);
    const QString boxTitle = doc.Title;
    doc.Title = S2Q(env.Translate(kStrPrint, "Key moments"));
    // The header cell showing the box score's title is found by its text, and only the first match
    // is renamed. If nothing matches, the header keeps the old title.
    for (TCell& c : doc.PageHeader.Cells)
        if (c.Text == boxTitle) {
            c.Text = doc.Title;
            break;
        }
    doc.Bands.clear();
    doc.Copies = 1;
    const std::string home = game.Home().Record.EgyesuletRovidNev;
    const std::string away = game.Away().Record.EgyesuletRovidNev;
    const std::string minCaption = env.Translate(kStrPrint, "Min");
    const int32_t elapsedMinutes = game.ElapsedUnits / 4;
    // At least 40 minutes are computed, so byMinute covers both the table's minutes 0 to 40 and
    // the graph's 0 to elapsedMinutes.
    const std::vector<TScore> byMinute = ScoresByMinute(game, std::max(40, elapsedMinutes));

    TBand b;
    // The graph's axis top lies 30 pixels above its picture: room is kept for it.
    constexpr double kGraphTop = 2 + 30 * TPixelPen::kMm;
    // 550 pixels make 137.5 mm. Adding kGraphTop (9.5 mm) and 2 mm gives a band 149 mm high.
    b.Height = 550 * TPixelPen::kMm + kGraphTop + 2;
    // 1. Minute scores, 225 x 409.
    {
        TPixelPen pen{b, 0, 2};
        // 23 rules 16 pixels apart: one caption row plus 21 minute rows.
        for (int i = 0; i <= 22; ++i) {
            pen.Line(5, 16 * i + 5, 105, 16 * i + 5);
            pen.Line(120, 16 * i + 5, 220, 16 * i + 5);
        }
        for (int x : {5, 35, 105, 120, 150, 220})
            pen.Line(x, 5, x, 16 * 22 + 5);
        // The left half shows minutes 0 to 20 and the right half 20 to 40, so minute 20 appears in
        // both. Minutes past elapsedMinutes leave their rows empty.
        for (int half = 0; half < 2; ++half) {
            const double x0 = half * 115;
            pen.Text(x0 + 5, 5, 30, minCaption, Qt::AlignCenter, true);
            pen.Text(x0 + 35, 5, 70, home + " - " + away, Qt::AlignCenter, true);
            for (int row = 0; row <= 20; ++row) {
                const int minute = half * 20 + row;
                if (minute > elapsedMinutes)
                    continue;
                const bool bold = minute % 10 == 0;
                const double y = 16 * (row + 1) + 5;
                const TScore& s = byMinute[static_cast<size_t>(minute)];
                pen.Text(x0 + 33, y, 28, std::to_string(minute), Qt::AlignRight, bold).Tag =
                    "minute";
                pen.Text(x0 + 66, y, 30, std::to_string(s.Home), Qt::AlignRight, bold);
                // The home score ends at x0 + 66, the dash sits centred in pixels 66 to 74, and
                // the away score starts at 74.
                pen.Text(x0 + 66, y, 8, "-", Qt::AlignCenter, bold);
                pen.Text(x0 + 74, y, 30, std::to_string(s.Away), Qt::AlignLeft, bold);
            }
        }
    }
    // 2. Lead changes, 281 x 545.
    {
        TPixelPen pen{b, 225 * TPixelPen::kMm + 3, 2};
        const std::vector<TKeyMoment> moments = KeyMoments(game, env);
        // Lines beyond the picture's height are left off, as on the picture itself.
        const size_t fit = std::min<size_t>(moments.size(), (545 - 5) / 16 - 1);
        // The vertical rules stop at the lower edge of the last drawn row. Example: 3 moments give
        // 16 * 4 + 5 = 69.
        const double bottom = 16.0 * static_cast<double>(fit + 1) + 5;
        pen.Text(25, 5, 20, minCaption, Qt::AlignRight, true);
        pen.Text(35, 5, 70, home + " - " + away, Qt::AlignCenter, true);
        pen.Text(110, 5, 135, env.Translate(kStrPrint, "Information"), Qt::AlignLeft, true);
        pen.Text(270, 5, 25, env.Translate(kStrPrint, "Diff"), Qt::AlignRight, true);
        pen.Line(5, 5, 275, 5);
        pen.Line(5, 21, 275, 21);
        for (size_t i = 0; i < fit; ++i) {
            const TKeyMoment& m = moments[i];
            const double y = 16.0 * static_cast<double>(i + 1) + 5;
            pen.Text(25, y, 20, std::to_string(m.Minute), Qt::AlignRight).Tag = "moment-minute";
            pen.Text(60, y, 25, std::to_string(m.Score.Home), Qt::AlignRight);
            pen.Text(65, y, 12, "-", Qt::AlignLeft);
            pen.Text(85, y, 20, std::to_string(m.Score.Away), Qt::AlignLeft);
            pen.Text(110, y, 135, m.Text, Qt::AlignLeft).Tag = "moment";
            pen.Text(265, y, 20, std::to_string(std::abs(m.Score.Home - m.Score.Away)),
                     Qt::AlignRight);
            pen.Line(5, y + 16, 275, y + 16);
        }
        for (int x : {5, 35, 105, 245, 275})
            pen.Line(x, 5, x, bottom);
    }
    // 3. Points graph, 550 x 550.
    {
        // The graph starts at (225 + 281) * 0.25 + 6 = 132.5 mm.
        TPixelPen pen{b, (225 + 281) * TPixelPen::kMm + 6, kGraphTop};
        const TScore final = game.Score();
        const int32_t top = PointsAxisTop(std::max(final.Home, final.Away));
        // Pixels per point, so the axis top lands 30 pixels above y = 0. Example: a top of 90
        // gives about 6.11.
        const double scale = 550.0 / top;
        const int32_t m = elapsedMinutes + 3;
        const QColor silver(192, 192, 192);
        // Maps minute 0 to x = 35 and minute m to x = 580, leaving three spare minutes after the
        // last elapsed one.
        auto xAt = [m](int32_t t) { return 35 + t * 545.0 / m; };
        // Silver grid lines mark even minutes from 2 on. Minute 0 is the axis itself.
        for (int32_t t = 1; t <= m; ++t)
            if (t % 2 == 0)
                pen.Line(xAt(t), 5, xAt(t), 520, silver, Qt::SolidLine, 0.1);
        for (int32_t v = 5; v <= top; v += 5)
            pen.Line(35, 520 - v * scale, 545, 520 - v * scale, silver, Qt::SolidLine, 0.1);
        pen.Line(35, 5, 35, 520);
        pen.Line(35, 520, 545, 520);
        // Odd minutes get a 5-pixel tick, and even minutes get a 10-pixel tick and a label.
        for (int32_t t = 0; t <= m; ++t) {
            if (t % 2 == 1) {
                pen.Line(xAt(t), 520, xAt(t), 525);
            } else {
                pen.Line(xAt(t), 520, xAt(t), 530);
                pen.Text(xAt(t) - 10, 532, 20, std::to_string(t), Qt::AlignCenter, false, 12);
            }
        }
        // Every point gets a tick. Each fifth point gets a longer tick and a label.
        for (int32_t v = 0; v <= top; ++v) {
            const double y = 520 - v * scale;
            if (v % 5 != 0) {
                pen.Line(30, y, 35, y);
            } else {
                pen.Line(25, y, 35, y);
                pen.Text(24, y - 6, 24, std::to_string(v), Qt::AlignRight, false, 12);
            }
        }
        const std::string pointsOf = env.Translate(kStrPrint, "Pts of ");
        pen.Line(50, 25, 80, 25, Qt::black, Qt::SolidLine, 0.35);
        pen.Text(90, 17, 200, pointsOf + home, Qt::AlignLeft).Tag = "legend";
        pen.Line(50, 45, 80, 45, Qt::black, Qt::DotLine, 0.35);
        pen.Text(90, 37, 200, pointsOf + away, Qt::AlignLeft).Tag = "legend";
        // Home is drawn solid and away dotted, matching the legend. Each curve starts at the
        // origin (35, 520).
        for (int side = 0; side < 2; ++side) {
            double px = 35, py = 520;
            for (int32_t t = 0; t <= elapsedMinutes; ++t) {
                const TScore& s = byMinute[static_cast<size_t>(t)];
                const double x = xAt(t), y = 520 - (side == 0 ? s.Home : s.Away) * scale;
                pen.Line(px, py, x, y, Qt::black, side == 0 ? Qt::SolidLine : Qt::DotLine, 0.35);
                px = x;
                py = y;
            }
        }
    }
    doc.Bands.push_back(std::move(b));
    return doc;
}

} // namespace th::reports
