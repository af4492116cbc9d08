/*
 * Turns the game's recorded shots into printable report documents: a two-team shooting map,
 * per-player half-court charts, a landscape map filtered by team or player, and a numbered list of
 * shot captions. ShotsWithPosition reads made and missed events from the history list and parses
 * their positions, SelectShots narrows them by a TShotFilter, and three placement functions map
 * console court points to picture pixels, one per chart. CourtPicture paints the zone background
 * through the inverse mapping so positions line up with those placements, Begin scales a painter
 * so symbols are drawn in nominal pixels, and DrawSymbol marks each shot. The builders fill the
 * page header, bands and footer of a TReportDocument; the shooting map borrows the base box
 * score's frame.
 */
#include "reports/ShotCharts.h"

#include "common/Texts.h"
#include "console/CourtGeometry.h"
#include "model/Game.h"
#include "model/ShotPosition.h"
#include "reports/BoxScoreReport.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace th::reports {

namespace {

// Nearest whole number, a half to the even neighbour (the default rounding mode).
int Round(double v) {
    // Every pixel placement goes through this, so 1.44 * 125 gives exactly 180, while a .5 result
    // such as 12.5 gives 12.
    return static_cast<int>(std::nearbyint(v));
}

// A whole percentage with the same rounding, and 0 when there were no attempts: 1 of 3 gives "33",
// 2 of 3 gives "67" and 1 of 8 (12.5) gives "12".
std::string Percent(int32_t made, int32_t attempts) {
    return std::to_string(attempts > 0 ? Round(made * 100.0 / attempts) : 0);
}

// Court point (x across, y along, console pixels) shown at a picture pixel.
using TCourtMap = std::function<QPointF(double px, double py)>;

// Fill colours by zone, darker toward the basket; any zone not listed here is white.
QColor ZoneColour(console::ShotZone z) {
    switch (z) {
    case console::szDunk:
        return {214, 190, 160};
    case console::szClose:
        return {226, 206, 178};
    case console::szMidRange:
        return {238, 224, 200};
    case console::szThree:
        return {248, 240, 226};
    default:
        return Qt::white;
    }
}

// The court drawn from the console's zone geometry, so a position means the same place on
// paper as on the console: zones lightly shaded, their borders and the centre line dark.
QImage CourtPicture(QSize nominal, const TCourtMap& toCourt) {
    // Works on a grid kCourtScale times the nominal size, so each picture pixel becomes k x k
    // image pixels; with kCourtScale 4, the 347 x 520 chart court becomes a 1388 x 2080 image.
    const int k = kCourtScale;
    const int w = nominal.width() * k, h = nominal.height() * k;
    std::vector<console::ShotZone> zones(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each image pixel samples its own centre. The centre is converted back to nominal
            // picture pixels and then, by toCourt, to a console point, which is floored to whole
            // console pixels for the zone lookup.
            const QPointF c = toCourt((x + 0.5) / k, (y + 0.5) / k);
            zones[static_cast<size_t>(y) * w + x] = console::VerticalZoneAt(
                static_cast<int>(std::floor(c.x())), static_cast<int>(std::floor(c.y())));
        }
    QImage img(w, h, QImage::Format_RGB32);
    const QRgb border = qRgb(70, 70, 70);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const console::ShotZone z = zones[static_cast<size_t>(y) * w + x];
            // A pixel is border when its right or lower neighbour lies in another zone, so each
            // zone change gives a line one image pixel wide on its upper or left side. The last
            // row and column compare in one direction only.
            const bool edge = (x + 1 < w && zones[static_cast<size_t>(y) * w + x + 1] != z) ||
                              (y + 1 < h && zones[static_cast<size_t>(y + 1) * w + x] != z);
            line[x] = edge ? border : ZoneColour(z).rgb();
        }
    }
    // The centre line: where the court's along coordinate crosses the middle.
    const double mid = (console::kMaskHeight - 1) / 2.0;
    // Marks a pixel when the along coordinate passes the middle between it and its right or lower
    // neighbour, shown by the two differences having opposite signs. This happens only where the
    // pixel's across coordinate is on the console court. The mapping is called three times per
    // pixel.
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const QPointF a = toCourt((x + 0.5) / k, (y + 0.5) / k);
            const QPointF right = toCourt((x + 1.5) / k, (y + 0.5) / k);
            const QPointF below = toCourt((x + 0.5) / k, (y + 1.5) / k);
            const bool inCourt = a.x() >= 0 && a.x() < console::kMaskWidth;
            if (inCourt &&
                ((a.y() - mid) * (right.y() - mid) < 0 || (a.y() - mid) * (below.y() - mid) < 0))
                img.setPixel(x, y, border);
        }
    return img;
}

// A made shot: light number on a dark ellipse, in the 20 x 11 box; a missed one: dark number in
// the 14 x 9 box.
void DrawSymbol(QPainter& p, const QRect& box, int number, bool made) {
    // The font is sized in nominal pixels, which Begin's scale enlarges on the image; the pen and
    // brush chosen below stay set on the painter after the call.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    if (made) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 40, 90));
        p.drawEllipse(box);
        p.setPen(Qt::white);
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QColor(150, 0, 0));
    }
    // The number is centred in the box in both cases; callers choose where the box sits relative
    // to the shot.
    p.drawText(box, Qt::AlignCenter, QString::number(number));
}

QPainter& Begin(QPainter& p, QImage& img) {
    // Scaling by kCourtScale lets callers draw in nominal picture pixels on the enlarged image
    // from CourtPicture; the caller ends the painter before the image is stored.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(kCourtScale, kCourtScale);
    return p;
}

std::string TeamName(const TTeam& t) {
    return t.Record.EgyesuletNev;
}

// Both player lists of a team.
std::vector<const TPlayer*> PlayersOf(const TTeam& team) {
    // Court list first, then bench; the pointers point into the team and stay valid only as long
    // as it does.
    std::vector<const TPlayer*> out;
    for (const auto& e : team.Court)
        out.push_back(&e.Player);
    for (const auto& e : team.Bench)
        out.push_back(&e.Player);
    return out;
}

// Searches home before away and returns the first player with the id, or nullptr when no player
// has it.
const TPlayer* PlayerById(const TGame& game, int32_t id) {
    for (const TTeam* t : {&game.Home(), &game.Away()})
        for (const TPlayer* p : PlayersOf(*t))
            if (p->JatekosID == id)
                return p;
    return nullptr;
}

// The base box score's page header and footer under another title.
void BoxScoreFrame(const TGame& game, const TReportEnvironment& env, TReportDocument& doc) {
    // A whole base box score is built only to take its frame.
    TReportDocument box =
        BuildBoxScore(game, PrepareBoxScore(game, env.Settings), TBoxScoreVariant::Base, env);
    // The first header cell showing the box score's title is renamed to this document's title, so
    // the caller must set doc.Title before calling; if no cell matches, nothing is renamed.
    for (TCell& c : box.PageHeader.Cells)
        if (c.Text == box.Title) {
            c.Text = doc.Title;
            break;
        }
    doc.PageHeader = std::move(box.PageHeader);
    doc.PageFooter = std::move(box.PageFooter);
    // The box score's notices are carried over as well.
    for (const std::string& n : box.Notices)
        doc.Notice(n);
}

void FooterNotice(TReportDocument& doc, const TReportEnvironment& env) {
    // The footer height and the two-line text, inset 20 on each side, are shared by the individual
    // chart and the shot list.
    doc.PageFooter.Height = 9;
    doc.PageFooter.TextAt(
        QRectF(20, 1, doc.ContentWidthMm() - 40, 7),
        S2Q(env.Translate(kStrPrint, "Statistics recorded live with Tallyhoop.") + "\n" +
            env.Translate(kStrPrint, "Unofficial until confirmed by the league.")),
        5.0, Qt::AlignCenter);
}

// Home and away names, followed by the elapsed game time in brackets.
std::string MatchLine(const TGame& game) {
    return TeamName(game.Home()) + " - " + TeamName(game.Away()) + "   (" +
           QuarterMinutesToText(game.ElapsedUnits) + ")";
}

} // namespace

void ShotPositionOf(const std::string& message, int32_t& x, int32_t& y) {
    // The position pairs are read with "&" as the separator.
    ShotPositionIn(message, x, y, "&");
}

std::vector<TShot> ShotsWithPosition(const TGame& game) {
    std::vector<TShot> out;
    for (const TGameEvent& ev : game.HistoryList) {
        if (ev.Kind != evShotMade && ev.Kind != evShotMissed)
            continue;
        TShot s;
        ShotPositionOf(ev.Message, s.X, s.Y);
        // A zero coordinate counts as no position, so such shots are dropped together with those
        // whose message lacks x or y.
        if (s.X == 0 || s.Y == 0)
            continue;
        s.Made = ev.Kind == evShotMade;
        s.Side = ev.Side;
        s.PlayerID = ev.PlayerID;
        s.GameTime = ev.GameTime;
        s.Caption = ev.Caption;
        // WebID is the text after "jatekos=" (8 characters) up to the next "&" or the end of the
        // message, so "...&jatekos=123&x=..." gives "123"; it stays empty when the key is missing.
        const size_t js = ev.Message.find("jatekos=");
        if (js != std::string::npos) {
            const size_t end = ev.Message.find('&', js);
            s.WebID = ev.Message.substr(js + 8, end == std::string::npos ? std::string::npos
                                                                         : end - js - 8);
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<TShot> SelectShots(const TGame& game, const TShotFilter& filter) {
    std::vector<TShot> out;
    // Iterates over a temporary vector, so kept shots can be moved out. A player id of 0 or more
    // ignores the team; otherwise team 0 keeps every shot and any other value keeps that side's
    // shots.
    for (TShot& s : ShotsWithPosition(game)) {
        const bool keep = filter.PlayerID >= 0 ? s.PlayerID == filter.PlayerID
                                               : filter.Team == 0 || s.Side == filter.Team;
        if (keep)
            out.push_back(std::move(s));
    }
    return out;
}

QPoint ShotChartCentre(const TShot& shot, QSize picture) {
    // Console pixels are scaled by 1.44, so the 240 x 359 console court spans 346 x 517 of the 347
    // x 520 picture.
    int px = Round(1.44 * shot.X), py = Round(1.44 * shot.Y);
    // Home shots at GameTime 80 or less and away shots after 80 are turned by mirroring through
    // the picture's centre: (100, 50) gives (144, 72), which turned on 347 x 520 becomes (203,
    // 448).
    const bool turned = shot.Side == sideHome ? shot.GameTime <= 80 : shot.GameTime > 80;
    if (turned) {
        px = picture.width() - px;
        py = picture.height() - py;
    }
    return {px, py};
}

QPoint IndividualChartCentre(const TShot& shot, QSize picture) {
    int px = Round(shot.X / 1.2), py = Round(shot.Y / 1.2);
    // Home shots are mirrored across by the picture width, and along against a fixed 300 rather
    // than the picture height. A home shot at (60, 300) therefore lands at (150, 50), the same
    // spot as an away shot at (180, 60).
    if (shot.Side == sideHome) {
        px = picture.width() - px;
        py = 300 - py;
    }
    return {px, py};
}

QPoint AlternativeChartCorner(const TShot& shot) {
    // The court lies across the page: console Y gives the horizontal position and X the vertical,
    // both times 2.5, so 359 x 240 console pixels span about 898 x 600.
    int h = Round(2.5 * shot.Y), v = Round(2.5 * shot.X);
    // After GameTime 80 only the vertical is flipped (605 - v); up to 80 the horizontal is flipped
    // (895 - h) and the vertical moves up by 5. X 100, Y 50 gives (770, 245) at GameTime 10 and
    // (125, 355) at GameTime 100.
    if (shot.GameTime > 80) {
        v = 605 - v;
    } else {
        v = v - 5;
        h = 895 - h;
    }
    return {h, v};
}

TReportDocument BuildShotChart(const TGame& game, const TReportEnvironment& env) {
    TReportDocument doc;
    // The title is set before BoxScoreFrame, which copies it into the borrowed header.
    doc.Title = S2Q(env.Translate(kStrPrint, "Shooting map"));
    doc.Orientation = QPageLayout::Landscape;
    BoxScoreFrame(game, env, doc);
    const double w = doc.ContentWidthMm();
    // Each court is 72 mm wide with the picture's aspect ratio, so it is 72 * 520 / 347, about
    // 107.9 mm, high.
    const double courtW = 72, courtH = courtW * kShotChartCourt.height() / kShotChartCourt.width();
    const std::vector<TShot> shots = ShotsWithPosition(game);

    TBand b;
    b.Height = courtH + 8;
    for (const TTeam* team : {&game.Home(), &game.Away()}) {
        // Home goes on the left half; any other side goes on the right half, after a 2 mm gap.
        const double x0 = team->Side == sideHome ? 0 : w / 2 + 2;
        b.TextAt(QRectF(x0, 0, w / 2 - 4, 5), S2Q(TeamName(*team)), 9, Qt::AlignLeft, true).Tag =
            "team";
        // Court with the team's shots.
        const QSize size = kShotChartCourt;
        // Picture pixel to console point: the not-turned placement undone.
        QImage court =
            CourtPicture(size, [](double px, double py) { return QPointF(px / 1.44, py / 1.44); });
        QPainter p;
        Begin(p, court);
        for (const TShot& s : shots) {
            if (s.Side != team->Side)
                continue;
            const QPoint c = ShotChartCentre(s, size);
            // The shooter is found by WebID across both teams, not by PlayerID; a shot with an
            // empty WebID or no matching player gets number 0.
            const TPlayer* shooter = nullptr;
            for (const TTeam* t : {&game.Home(), &game.Away()})
                if (!shooter)
                    for (const TPlayer* pl : PlayersOf(*t))
                        if (!s.WebID.empty() && pl->WebID == s.WebID) {
                            shooter = pl;
                            break;
                        }
            // Jerseys above 99 show 0 and negative ones are raised to 0, so the drawn number has
            // at most two digits.
            const int number =
                shooter && shooter->JatekosMezSzam <= 99 ? std::max(0, shooter->JatekosMezSzam) : 0;
            // The boxes are placed around the centre, made shots in the 20 x 11 box and misses in
            // the 14 x 9 box.
            if (s.Made)
                DrawSymbol(p, QRect(c.x() - 10, c.y() - 5, 20, 11), number, true);
            else
                DrawSymbol(p, QRect(c.x() - 7, c.y() - 5, 14, 9), number, false);
        }
        p.end();
        b.Pictures.push_back({QRectF(x0, 6, courtW, courtH), court});

        // Legend: players by name, a repeated name once, twelve lines.
        const double lx = x0 + courtW + 3, lw = w / 2 - courtW - 7;
        // Legend players are sorted by name with CompareKeys; the stable sort keeps list order
        // among equal names.
        std::vector<const TPlayer*> players = PlayersOf(*team);
        std::stable_sort(players.begin(), players.end(), [](const TPlayer* a, const TPlayer* c) {
            return CompareKeys(a->JatekosNev, c->JatekosNev) < 0;
        });
        std::set<std::string> seen;
        double y = 6;
        int lines = 0;
        for (const TPlayer* pl : players) {
            // A name already listed is skipped, and after 12 lines every further player is
            // skipped; the loop runs on rather than stopping.
            if (lines == 12 || !seen.insert(pl->JatekosNev).second)
                continue;
            b.TextAt(QRectF(lx, y, 8, 4), S2Q(pl->JerseyText()), 7,
                     Qt::AlignRight | Qt::AlignVCenter)
                .Tag = "legend-jersey";
            b.TextAt(QRectF(lx + 9, y, lw - 9, 4), S2Q(pl->JatekosNev), 7).Tag = "legend-name";
            y += 4;
            ++lines;
        }
        // The half labels start at a fixed 57 mm, below the room for twelve legend lines, however
        // many lines were written.
        y = 6 + 12 * 4 + 3;
        b.TextAt(QRectF(lx, y, 18, 4), S2Q(env.Translate(kStrPrint, "Top:")), 7, Qt::AlignLeft,
                 true);
        b.TextAt(QRectF(lx + 18, y, lw - 18, 4), S2Q(env.Translate(kStrPrint, "Q1-Q2")), 7);
        y += 4;
        b.TextAt(QRectF(lx, y, 18, 4), S2Q(env.Translate(kStrPrint, "Bottom:")), 7, Qt::AlignLeft,
                 true);
        b.TextAt(QRectF(lx + 18, y, lw - 18, 4), S2Q(env.Translate(kStrPrint, "Q3-Q4 (OT)")), 7);
        y += 7;
        // Shooting summary.
        const TTeamTotals& t = team->Record.Totals;
        // Field goals are the three zones' made and missed counts added up; free throws stay
        // separate.
        const int32_t fgMade = t.CloseMade + t.MidRangeMade + t.ThreeMade;
        const int32_t fgAtt = fgMade + t.CloseMissed + t.MidRangeMissed + t.ThreeMissed;
        // Made and attempt counts come from the totals, while percent and points come from the
        // team's own methods.
        const struct {
            const char* caption;
            int32_t made, attempts, percent, points;
        } rows[] = {
            {"In the paint:", t.CloseMade, t.CloseMade + t.CloseMissed, team->ClosePercent(),
             team->CloseMadePoints()},
            {"Jumper:", t.MidRangeMade, t.MidRangeMade + t.MidRangeMissed, team->MidRangePercent(),
             team->MidRangeMadePoints()},
            {"3-pointer:", t.ThreeMade, t.ThreeMade + t.ThreeMissed, team->ThreePercent(),
             team->ThreeMadePoints()},
            {"Field Goal:", fgMade, fgAtt, team->FieldGoalPercent(), team->FieldGoalPoints()},
            {"Free Throw:", t.FreeThrowsMade, t.FreeThrowsMade + t.FreeThrowsMissed,
             team->FreeThrowPercent(), team->FreeThrowPoints()},
        };
        const std::string points = env.Translate(kStrPrint, "points");
        // Captions are translated row by row; at 4 mm per row, the five rows take 20 mm below the
        // half labels.
        for (const auto& r : rows) {
            b.TextAt(QRectF(lx, y, 22, 4), S2Q(env.Translate(kStrPrint, r.caption)), 7,
                     Qt::AlignLeft, true);
            b.TextAt(QRectF(lx + 22, y, 24, 4),
                     S2Q(std::to_string(r.made) + "/" + std::to_string(r.attempts) + " (" +
                         std::to_string(r.percent) + "%)"),
                     7)
                .Tag = "summary";
            b.TextAt(QRectF(lx + 46, y, lw - 46, 4), S2Q(std::to_string(r.points) + " " + points),
                     7);
            y += 4;
        }
    }
    // Both teams share this single band.
    doc.Bands.push_back(std::move(b));
    return doc;
}

TReportDocument BuildIndividualShotChart(const TGame& game, int32_t side,
                                         const TReportEnvironment& env) {
    // Any side other than sideAway prints the home team.
    const TTeam& team = side == sideAway ? game.Away() : game.Home();
    TReportDocument doc;
    doc.Title =
        S2Q(env.Translate(kStrPrint, side == sideAway ? "Away Team Individual shooting chart"
                                                      : "Home Team Individual shooting chart"));
    doc.Orientation = QPageLayout::Portrait;
    const double w = doc.ContentWidthMm();
    // Header: logo, title line, venue.
    TBand& hb = doc.PageHeader;
    hb.Height = 22;
    // The logo is fitted into 20 x 20 mm keeping its aspect ratio, and it is left out when it
    // cannot be loaded.
    QImage logo = LoadReportPicture(env.Settings.LogoFile, doc);
    if (!logo.isNull()) {
        const QSizeF s = QSizeF(logo.size()).scaled(QSizeF(20, 20), Qt::KeepAspectRatio);
        hb.Pictures.push_back({QRectF(0, 1, s.width(), s.height()), logo});
    }
    hb.TextAt(QRectF(24, 0, w - 24, 4), doc.Title, 7);
    // The title line shows both names and the current score.
    const TScore score = game.Score();
    hb.TextAt(QRectF(24, 4, w - 24, 8),
              S2Q(TeamName(game.Home()) + " - " + TeamName(game.Away()) + " " +
                  std::to_string(score.Home) + "-" + std::to_string(score.Away)),
              env.Settings.TitleFontSize, Qt::AlignLeft | Qt::AlignVCenter, true)
        .Tag = "title";
    hb.TextAt(QRectF(24, 13, w - 24, 4), S2Q(game.Stadium), 7);
    hb.HLine(0, w, 21.5);
    FooterNotice(doc, env);

    // Players: sorted by jersey or name, duplicates kept.
    std::vector<const TPlayer*> players = PlayersOf(team);
    const bool byName = env.Settings.OrderByName;
    // Players are ordered by SortKey, with the report setting choosing between name and jersey
    // order; duplicates are kept.
    std::stable_sort(players.begin(), players.end(), [byName](const TPlayer* a, const TPlayer* b) {
        return CompareKeys(a->SortKey(byName), b->SortKey(byName)) < 0;
    });
    const std::vector<TShot> shots = ShotsWithPosition(game);
    // The half court is 48 mm wide and 48 * 150 / 200 = 36 mm high; each player's band adds 8 mm
    // for the name line and spacing.
    const double picW = 48, picH = picW * kHalfCourt.height() / kHalfCourt.width();
    // The background is painted once and copied for each player; QImage shares the pixels until
    // the painter writes to a copy.
    const QImage clean = CourtPicture(kHalfCourt, [](double px, double py) {
        return QPointF(px * 1.2, py * 1.2); // the away placement undone: the upper half
    });
    for (const TPlayer* pl : players) {
        TBand b;
        b.Height = picH + 8;
        b.TextAt(QRectF(0, 0, w, 5), S2Q("# " + pl->JerseyText() + " " + pl->JatekosNev), 8,
                 Qt::AlignLeft | Qt::AlignVCenter, true)
            .Tag = "name";
        QImage court = clean;
        QPainter p;
        Begin(p, court);
        for (const TShot& s : shots) {
            // Shots are matched to the player by PlayerID against JatekosID.
            if (s.PlayerID != pl->JatekosID)
                continue;
            const QPoint c = IndividualChartCentre(s, kHalfCourt);
            // A 5 x 5 box around the centre. QRect's bottom right lies one pixel inside the box,
            // so the cross lines add 1 to reach its far edges.
            const QRect box(c.x() - 2, c.y() - 2, 5, 5);
            if (s.Made) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(20, 40, 90));
                p.drawEllipse(box);
            } else {
                p.setPen(QPen(QColor(150, 0, 0), 0.8));
                p.drawLine(box.topLeft(), box.bottomRight() + QPoint(1, 1));
                p.drawLine(box.topRight() + QPoint(1, 0), box.bottomLeft() + QPoint(0, 1));
            }
        }
        p.end();
        b.Pictures.push_back({QRectF(0, 6, picW, picH), court});
        // Two-point figures combine paint and mid-range counts; the totals add the threes.
        const int32_t twoMade = pl->CloseMade + pl->MidRangeMade;
        const int32_t twoAtt = twoMade + pl->CloseMissed + pl->MidRangeMissed;
        const int32_t threeAtt = pl->ThreeMade + pl->ThreeMissed;
        const int32_t ftAtt = pl->FreeThrowsMade + pl->FreeThrowsMissed;
        const int32_t fgMade = twoMade + pl->ThreeMade;
        const int32_t fgAtt = twoAtt + threeAtt;
        // Made and attempts with a rounded percentage, so 3 of 7 gives "3-7 43%".
        auto figure = [](int32_t made, int32_t att) {
            return std::to_string(made) + "-" + std::to_string(att) + " " + Percent(made, att) +
                   "%";
        };
        const std::pair<const char*, std::string> figures[] = {
            {"FG(2):", figure(twoMade, twoAtt)},
            {"FG(3):", figure(pl->ThreeMade, threeAtt)},
            {"FT:", figure(pl->FreeThrowsMade, ftAtt)},
            {"Tot:", figure(fgMade, fgAtt)},
            {"Pts:", std::to_string(pl->Points)},
            {"DR/OR",
             std::to_string(pl->DefensiveRebounds) + "/" + std::to_string(pl->OffensiveRebounds)},
        };
        double y = 7;
        // Six rows 5 mm apart, starting at 7 mm, end at 36.5 mm, inside the 44 mm band; each value
        // is tagged with its untranslated caption.
        for (const auto& [caption, value] : figures) {
            b.TextAt(QRectF(picW + 6, y, 16, 4.5), S2Q(env.Translate(kStrPrint, caption)), 7.5,
                     Qt::AlignLeft | Qt::AlignVCenter, true);
            b.TextAt(QRectF(picW + 22, y, 40, 4.5), S2Q(value), 7.5).Tag = caption;
            y += 5;
        }
        b.HLine(0, w, b.Height - 0.5, 0.1);
        doc.Bands.push_back(std::move(b));
    }
    return doc;
}

TReportDocument BuildAlternativeShotChart(const TGame& game, const TShotFilter& filter,
                                          const TReportEnvironment& env) {
    TReportDocument doc;
    doc.Title = S2Q(env.Translate(kStrPrint, "Shooting map"));
    doc.Orientation = QPageLayout::Landscape;
    // This chart alone takes the copy count from the settings.
    doc.Copies = env.Settings.Copies;
    const double w = doc.ContentWidthMm();
    std::string subtitle;
    // The player filter wins over the team filter. An unknown player id leaves the name empty, and
    // with neither filter set the subtitle stays empty.
    if (filter.PlayerID >= 0) {
        const TPlayer* pl = PlayerById(game, filter.PlayerID);
        subtitle = env.Translate(kStrPrint, "Dobástérkép") + " - " + (pl ? pl->JatekosNev : "");
    } else if (filter.Team != 0) {
        subtitle = env.Translate(kStrPrint, "Dobástérkép") + " - " +
                   TeamName(filter.Team == sideAway ? game.Away() : game.Home());
    }
    TBand& hb = doc.PageHeader;
    hb.Height = 14;
    hb.TextAt(QRectF(0, 0, w, 7), S2Q(MatchLine(game)), 12, Qt::AlignCenter, true).Tag = "match";
    hb.TextAt(QRectF(0, 7, w, 6), S2Q(subtitle), 10, Qt::AlignCenter).Tag = "subtitle";

    const std::vector<TShot> shots = SelectShots(game, filter);
    // Undoes AlternativeChartCorner's scaling but not its flips: the picture's horizontal maps to
    // the console's along coordinate and its vertical to across.
    QImage court = CourtPicture(kAlternativeCourt, [](double h, double v) {
        return QPointF(v / 2.5, h / 2.5); // the court lies across the page
    });
    QPainter p;
    Begin(p, court);
    int running = 0;
    for (const TShot& s : shots) {
        ++running;
        const QPoint c = AlternativeChartCorner(s);
        // A player's shots are numbered by game minute (GameTime is in quarter-minutes, so 37
        // gives 9); otherwise shots are numbered by running position among the selected shots,
        // starting at 1.
        const int number = filter.PlayerID >= 0 ? s.GameTime / 4 : running;
        // AlternativeChartCorner gives the symbol box's top left, not its centre.
        if (s.Made)
            DrawSymbol(p, QRect(c.x(), c.y(), 20, 11), number, true);
        else
            DrawSymbol(p, QRect(c.x(), c.y(), 14, 9), number, false);
    }
    p.end();
    TBand b;
    // The court is 255 mm wide and 255 * 600 / 900 = 170 mm high, centred across the content
    // width.
    const double picW = 255, picH = picW * kAlternativeCourt.height() / kAlternativeCourt.width();
    b.Height = picH + 2;
    b.Pictures.push_back({QRectF((w - picW) / 2, 1, picW, picH), court});
    doc.Bands.push_back(std::move(b));
    return doc;
}

TReportDocument BuildShotList(const TGame& game, const TShotFilter& filter,
                              const TReportEnvironment& env) {
    TReportDocument doc;
    doc.Title = S2Q(env.Translate(kStrPrint, "Mérközés statisztika"));
    doc.Orientation = QPageLayout::Portrait;
    const double w = doc.ContentWidthMm();
    TBand& hb = doc.PageHeader;
    hb.Height = 16;
    hb.TextAt(QRectF(0, 0, w, 7), S2Q(env.Translate(kStrPrint, "Dobáslista")), 12, Qt::AlignLeft,
              true);
    hb.TextAt(QRectF(0, 7, w, 6), S2Q(MatchLine(game)), 9, Qt::AlignLeft).Tag = "match";
    hb.HLine(0, w, 15);
    FooterNotice(doc, env);
    int running = 0;
    // Each selected shot gets a 5 mm band with its running number, right-aligned in the first 12
    // mm, followed by its caption.
    for (const TShot& s : SelectShots(game, filter)) {
        TBand b;
        b.Height = 5;
        b.Text(0, 12, S2Q(std::to_string(++running) + "."), 8, Qt::AlignRight | Qt::AlignVCenter)
            .Tag = "number";
        b.Text(14, w - 14, S2Q(s.Caption), 8).Tag = "caption";
        doc.Bands.push_back(std::move(b));
    }
    return doc;
}

} // namespace th::reports
