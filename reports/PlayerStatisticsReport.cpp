/*
 * Builds a landscape table of players' summed figures. The header places column captions left to
 * right with a shared running x. Each player then gets a 4.6 mm band whose cells use the same
 * widths in the same order, so header and rows line up only while both sequences match. Shooting
 * figures come in groups of three cells (made, attempts, percentage) taken from ShootingFigures.
 */
#include "reports/PlayerStatisticsReport.h"

#include "model/ShootingFigures.h"
#include "reports/CellRules.h"

#include <cmath>
#include <string>

namespace th::reports {

namespace {

// lround rounds halves away from zero, and no attempts give "0" rather than an empty cell.
// Example: 1 of 3 gives 33, and 2 of 3 gives 67.
QString Share(int64_t made, int64_t attempts) {
    return QString::number(attempts > 0 ? std::lround(static_cast<double>(made) * 100.0 /
                                                      static_cast<double>(attempts))
                                        : 0);
}

// Column widths in millimetres. Each shooting group takes 3 * kShot = 19.5 mm.
constexpr double kJersey = 7, kName = 36, kTeam = 30, kNumber = 8.4, kTime = 10, kShot = 6.5;

} // namespace

TReportDocument BuildPlayerStatistics(const TSummedPlayers& summed, const TReportEnvironment& env) {
    TReportDocument doc;
    doc.Title = S2Q(env.Translate(kStrPrint, "Játékos kimutatás"));
    doc.Orientation = QPageLayout::Landscape;
    const double w = doc.ContentWidthMm();
    auto tr = [&env](const char* text) { return S2Q(env.Translate(kStrPrint, text)); };

    TBand& h = doc.PageHeader;
    h.Height = 20;
    h.TextAt(QRectF(0, 0, w, 8), doc.Title, 13, Qt::AlignLeft | Qt::AlignVCenter, true);
    double x = 0;
    const double top = 10;
    // The lambda advances the shared x, so the order of calls is the column order.
    auto single = [&](const char* caption, double width, Qt::Alignment align = Qt::AlignCenter) {
        h.TextAt(QRectF(x, top + 4, width, 5), tr(caption), 6.5, align | Qt::AlignVCenter, true);
        x += width;
    };
    single("Mez", kJersey);
    single("Játékos", kName, Qt::AlignLeft);
    single("Csapat", kTeam, Qt::AlignLeft);
    single("Pont", kNumber);
    for (const char* group : {"Közeli", "Közép t.", "Távoli", "Összes", "Bünteto"}) {
        // The group caption spans its three sub-columns, with a thin rule under it inset 0.5 mm on
        // each side.
        h.TextAt(QRectF(x, top, 3 * kShot, 4), tr(group), 6.5, Qt::AlignCenter, true);
        for (const QString& sub : {QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("%")}) {
            h.TextAt(QRectF(x, top + 4, kShot, 5), sub, 6.5, Qt::AlignCenter, true);
            x += kShot;
        }
        h.HLine(x - 3 * kShot + 0.5, x - 0.5, top + 4, 0.1);
    }
    // Eleven captions, each kNumber wide. They pair by position with the eleven number() calls in
    // each row.
    for (const char* caption :
         {"VL", "TL", "OL", "SzL", "EL", "F", "KF", "Assist", "Blk", "Hiba", "IBM"})
        single(caption, kNumber);
    single("Perc", kTime);
    h.HLine(0, w, top + 9.5, 0.3);

    TBand& f = doc.PageFooter;
    f.Height = 8;
    f.TextAt(QRectF(20, 1, w - 40, 7),
             S2Q(env.Translate(kStrPrint, "Statistics recorded live with Tallyhoop.") + "\n" +
                 env.Translate(kStrPrint, "Unofficial until confirmed by the league.")),
             5.0, Qt::AlignCenter);

    using Shots = ShootingFigures<TPlayer>;
    const std::vector<TPlayer>& players = summed.Players();
    for (size_t i = 0; i < players.size(); ++i) {
        const TPlayer& p = players[i];
        TBand b;
        b.Height = 4.6;
        // x is reset for each row, and the row lambdas below advance it as the header's did.
        x = 0;
        auto cell = [&](const QString& text, double width, const char* tag,
                        Qt::Alignment align = Qt::AlignRight) {
            b.Text(x, width, text, 7, align | Qt::AlignVCenter).Tag = tag;
            x += width;
        };
        auto number = [&](int64_t v, const char* tag) { cell(QString::number(v), kNumber, tag); };
        auto shots = [&](const TMadeAttempts& s, const char* tag) {
            cell(QString::number(s.Made), kShot, tag);
            cell(QString::number(s.Attempts), kShot, tag);
            cell(Share(s.Made, s.Attempts), kShot, tag);
        };
        cell(S2Q(p.JerseyText()), kJersey, "jersey");
        cell(S2Q(p.JatekosNev), kName, "name", Qt::AlignLeft);
        // Teams() is indexed by the player's position, so it needs at least as many entries as
        // Players().
        cell(S2Q(summed.Teams()[i]), kTeam, "team", Qt::AlignLeft);
        number(p.Points, "points");
        shots(Shots::CloseShots(p), "close");
        shots(Shots::MidRangeShots(p), "mid");
        shots(Shots::Threes(p), "three");
        shots(Shots::FieldGoals(p), "fg");
        shots(Shots::FreeThrows(p), "ft");
        number(p.DefensiveRebounds, "dr");
        number(p.OffensiveRebounds, "or");
        number(Shots::Rebounds(p), "tr");
        number(p.Steals, "st");
        number(p.Turnovers, "to");
        number(p.PersonalFouls, "pf");
        number(p.DrawnFouls, "fd");
        number(p.Assists, "as");
        number(p.Blocks, "bl");
        number(p.Errors, "br");
        number(p.IBM, "val");
        // PlayedTime is passed as units of a quarter minute.
        cell(S2Q(MinutesCell(p.PlayedTime)), kTime, "time");
        // A thin rule along the bottom edge of each row.
        b.HLine(0, w, b.Height - 0.1, 0.05);
        doc.Bands.push_back(std::move(b));
    }
    return doc;
}

} // namespace th::reports
