/*
 * Turns prepared box-score data into a TReportDocument made of bands, laid out according to the
 * edition from BoxEditionOf. PrepareBoxScore, PrepareQuarterReport and BuildQuintetReport each
 * fill a TBoxScoreData: two TBoxTeam sides holding row entries, totals and maxima.
 * TBoxScoreBuilder::Build walks that data. It fixes the row height, moves each team row after its
 * players where the edition asks, and places the columns. It then emits the page header and footer
 * and, for home and then away, a team header, a caption band, one band per row, the totals and the
 * period bands; the comparison band follows the home side. Figures and PutFigures turn records
 * into per-figure texts, and only the edition's columns are printed.
 */
#include "reports/BoxScoreReport.h"

#include "common/Texts.h"
#include "model/Game.h"
#include "model/ShootingFigures.h"
#include "model/stats/BoxScoreSums.h"
#include "model/stats/GameReport.h"
#include "model/stats/PlusMinus.h"
#include "model/stats/TeamTotals.h"
#include "reports/CellRules.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <filesystem>

namespace th::reports {

namespace {

// Point sizes for row figures, column captions and side-panel lines.
constexpr double kRowPt = 6.5;
constexpr double kCaptionPt = 6.0;
constexpr double kPanelPt = 5.8;

using F = TBoxFigure;
using Shots = ShootingFigures<TPlayer>;

// The edition's columns placed across the page, and the side panel beside them.
struct TLayout {
    // The edition's columns with the name column's width resolved; X runs parallel to it.
    std::vector<TBoxColumn> Columns;
    std::vector<double> X; // left edge of each column
    // The panel starts 2 mm right of the last column; MakeLayout sizes the name column so that the
    // panel ends exactly at the content width.
    double PanelX = 0;
    double PanelW = 0;
};

// The texts of one row by figure, and the figures printed underlined.
struct TRowTexts {
    // One text per figure, whether or not the edition prints it; an empty text produces no cell in
    // PutFigures.
    std::array<std::string, kBoxFigureCount> Text;
    // Bits set by MarkMaxima, indexed like Text.
    std::bitset<kBoxFigureCount> Underlined;
    std::string& operator[](TBoxFigure f) { return Text[static_cast<size_t>(f)]; }
    const std::string& operator[](TBoxFigure f) const { return Text[static_cast<size_t>(f)]; }
};

// Right is the fall-through default, so every alignment is vertically centred.
Qt::Alignment AlignOf(TColumnAlign align) {
    switch (align) {
    case TColumnAlign::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TColumnAlign::Centre:
        return Qt::AlignCenter;
    case TColumnAlign::Right:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// A team row is recognised by a record whose key starts with a blank; entries without a record
// (padding rows) are never team rows. rfind from position 0 only tests the first character.
bool IsTeamRow(const TRowEntry& e) {
    return e.Record && e.Key.rfind(' ', 0) == 0;
}

// The records of a team's list: every one, or the players' alone.
std::vector<const TPlayer*> Records(const std::vector<TRowEntry>& rows, bool withTeamRow) {
    std::vector<const TPlayer*> out;
    for (const TRowEntry& e : rows)
        if (e.Record && (withTeamRow || !IsTeamRow(e)))
            out.push_back(&*e.Record);
    return out;
}

// A percentage rounded half away from zero: 3 of 7 gives 42.857, printed 43. Zero or negative
// attempts give 0 instead of a division.
int32_t RoundedShare(const TMadeAttempts& s) {
    if (s.Attempts <= 0)
        return 0;
    return static_cast<int32_t>(std::lround(static_cast<double>(s.Made) * 100.0 / s.Attempts));
}

// Every figure of a record (player, team-player or team totals), each formatted the same way;
// an edition prints those of its columns. With `dot` "0" nothing is rewritten.
TRowTexts Figures(const TPlayer& r, const std::string& dot) {
    // The four main shot groups fill both the split (M, A) and joined (MA) cells, so either column
    // set can print. Mid-range, close and dunk shots fill only joined cells. Minutes, valuation,
    // indirect, points per minute, plus/minus, starter mark, jersey and name stay empty here for
    // callers to fill. The dunk percentage is computed locally with RoundedShare; the other
    // percentages come from the record.
    TRowTexts t;
    auto pair = [&](F m, F a, F ma, const TMadeAttempts& s) {
        std::tie(t[m], t[a]) = PairCells(s.Made, s.Attempts, dot);
        t[ma] = PairCell(s.Made, s.Attempts, dot);
    };
    auto joined = [&](F ma, const TMadeAttempts& s) { t[ma] = PairCell(s.Made, s.Attempts, dot); };
    pair(F::TwoM, F::TwoA, F::TwoMA, Shots::TwoPointers(r));
    t[F::TwoPercent] = NumberCell(r.TwoPointPercent(), dot);
    pair(F::ThreeM, F::ThreeA, F::ThreeMA, Shots::Threes(r));
    t[F::ThreePercent] = NumberCell(r.ThreePercent(), dot);
    pair(F::FieldGoalM, F::FieldGoalA, F::FieldGoalMA, Shots::FieldGoals(r));
    t[F::FieldGoalPercent] = NumberCell(r.FieldGoalPercent(), dot);
    pair(F::FreeThrowM, F::FreeThrowA, F::FreeThrowMA, Shots::FreeThrows(r));
    t[F::FreeThrowPercent] = NumberCell(r.FreeThrowPercent(), dot);
    joined(F::MidRangeMA, Shots::MidRangeShots(r));
    t[F::MidRangePercent] = NumberCell(r.MidRangePercent(), dot);
    joined(F::CloseMA, Shots::CloseShots(r));
    t[F::ClosePercent] = NumberCell(r.ClosePercent(), dot);
    joined(F::DunkMA, Shots::Dunks(r));
    t[F::DunkPercent] = NumberCell(RoundedShare(Shots::Dunks(r)), dot);
    t[F::Points] = NumberCell(r.Points, dot);
    t[F::DefensiveRebounds] = NumberCell(r.DefensiveRebounds, dot);
    t[F::OffensiveRebounds] = NumberCell(r.OffensiveRebounds, dot);
    t[F::TotalRebounds] = NumberCell(Shots::Rebounds(r), dot);
    t[F::PersonalFouls] = NumberCell(r.PersonalFouls, dot);
    t[F::DrawnFouls] = NumberCell(r.DrawnFouls, dot);
    t[F::Steals] = NumberCell(r.Steals, dot);
    t[F::Turnovers] = NumberCell(r.Turnovers, dot);
    t[F::Assists] = NumberCell(r.Assists, dot);
    t[F::Blocks] = NumberCell(r.Blocks, dot);
    // BlocksReceived is filled from the record's Errors field, the same field MarkMaxima compares
    // against the team's BlocksReceived best.
    t[F::BlocksReceived] = NumberCell(r.Errors, dot);
    t[F::Dunks] = NumberCell(r.DunksMade, dot);
    // The only figure formatted without the zero text, so it never prints as the dot.
    t[F::PointsPerAttempt] = TwoDecimals(r.PointsPerAttempt());
    return t;
}

// Best-of-team marks of a player row.
void MarkMaxima(TRowTexts& t, const TPlayer& p, const TTeamMaxima& mx, int32_t valuation) {
    // A zero is never marked, even when the team's best is zero; every player tying the best is
    // marked. Shot marks go on the joined MA figures, so they appear only in editions that print
    // joined cells.
    auto mark = [&](int64_t value, int32_t best, F figure) {
        if (value != 0 && value == best)
            t.Underlined.set(static_cast<size_t>(figure));
    };
    mark(Shots::TwoPointers(p).Made, mx.TwoMade, F::TwoMA);
    mark(p.TwoPointPercent(), mx.TwoPercent, F::TwoPercent);
    mark(p.ThreeMade, mx.ThreeMade, F::ThreeMA);
    mark(p.ThreePercent(), mx.ThreePercent, F::ThreePercent);
    mark(Shots::FieldGoals(p).Made, mx.FieldGoalsMade, F::FieldGoalMA);
    mark(p.FieldGoalPercent(), mx.FieldGoalPercent, F::FieldGoalPercent);
    mark(p.FreeThrowsMade, mx.FreeThrowsMade, F::FreeThrowMA);
    mark(p.FreeThrowPercent(), mx.FreeThrowPercent, F::FreeThrowPercent);
    mark(p.DunksMade, mx.DunksMade, F::Dunks);
    mark(p.DefensiveRebounds, mx.DefensiveRebounds, F::DefensiveRebounds);
    mark(p.OffensiveRebounds, mx.OffensiveRebounds, F::OffensiveRebounds);
    mark(Shots::Rebounds(p), mx.TotalRebounds, F::TotalRebounds);
    mark(p.Steals, mx.Steals, F::Steals);
    mark(p.Turnovers, mx.Turnovers, F::Turnovers);
    mark(p.PersonalFouls, mx.PersonalFouls, F::PersonalFouls);
    mark(p.DrawnFouls, mx.DrawnFouls, F::DrawnFouls);
    mark(p.Assists, mx.Assists, F::Assists);
    mark(p.Blocks, mx.Blocks, F::Blocks);
    mark(p.Errors, mx.BlocksReceived, F::BlocksReceived);
    mark(valuation, mx.Valuation, F::Valuation);
}

// What a zero prints as: "0" itself where the zero-dot rule is off.
std::string ZeroText(std::string dot, bool zeroDot) {
    // The dot text is used only when the edition turns ZeroDot on.
    return zeroDot ? dot : std::string("0");
}

class TBoxScoreBuilder {
public:
    // The member initialisers depend on declaration order: Dot is declared after E, so E.ZeroDot
    // is already bound when ZeroText runs.
    TBoxScoreBuilder(const TGame& game, const TBoxScoreData& data, TBoxScoreVariant variant,
                     const TReportEnvironment& env)
        : Game(game), Data(data), E(BoxEditionOf(variant)), Env(env),
          Dot(ZeroText(env.Translate(kStrPrint, "."), E.ZeroDot)) {}

    TReportDocument Build();

private:
    const TGame& Game;
    // A private copy, because Build rotates team rows in place.
    TBoxScoreData Data;
    const TBoxEdition& E;
    const TReportEnvironment& Env;
    std::string Dot; // what a zero prints as: "0" where the zero-dot rule is off
    TReportDocument Doc;
    TLayout L;
    // A placeholder; Build overwrites it from the edition before any band uses it.
    double RowH = 3.7;

    // Converts the environment's translation to a QString for band texts.
    QString Translate(std::string_view type, std::string_view text) const {
        return S2Q(Env.Translate(type, text));
    }
    bool Hungarian() const { return Env.Settings.Edition == TEdition::Hungarian; }

    void MakeLayout();
    std::string TeamName(const TBoxTeam& team) const;
    std::string PlayerName(const TPlayer& p) const;
    int32_t Valuation(const TPlayer& p) const;
    int32_t TeamValuation(const TBoxTeam& team) const;
    TRowTexts TotalsTexts(const TBoxTeam& team) const;

    void PageHeader();
    void PageFooter();
    void TeamHeader(const TBoxTeam& team);
    void CaptionBand(bool withPanel);
    void RowBand(const TBoxTeam& team, const TBoxTeam& other, size_t position);
    void TotalsBand(const TBoxTeam& team);
    void PeriodBands(const TBoxTeam& team);
    void ComparisonBand();
    void NoticeBand();
    void PutFigures(TBand& band, const TRowTexts& t);
    void SidePanel(TBand& band, const TBoxTeam& team, const TBoxTeam& other, size_t position);
    void SponsorStrip(TBand& band);
    QString NoticeText() const;
    // The sponsor strip is loaded lazily by the first SponsorStrip call and reused for later
    // bands.
    bool StripLoaded = false;
    QImage Strip;
    QImage StripBackground;
};

// Build must run once per builder: it fills Doc in place and moves it out at the end.
TReportDocument TBoxScoreBuilder::Build() {
    Doc.Title = Translate(kStrPrint, E.Title);
    Doc.Orientation = QPageLayout::Landscape;
    Doc.RightToLeft = E.RightToLeft;
    Doc.Copies = 1;
    RowH = E.RowHeight;
    // Longer rosters get lower rows, so the box score stays on one page.
    const size_t most = std::max(Data.Home.Rows.size(), Data.Away.Rows.size());
    // The row height shrinks by the ratio of kPaddedRows to the longer list, but not below 2.7 mm.
    // A list one third longer than kPaddedRows gets rows three quarters as high, so 3.7 mm becomes
    // 2.775 mm.
    if (E.ShrinkLongLists && most > kPaddedRows)
        RowH = std::max(2.7, RowH * static_cast<double>(kPaddedRows) / static_cast<double>(most));
    // Moves a leading team row to just after the last entry that has a record, leaving trailing
    // padding entries at the end. For example [T, P1, P2, pad] becomes [P1, P2, T, pad]. Because
    // the front entry has a record, find_if always finds one.
    if (E.TeamRowLast) {
        for (TBoxTeam* team : {&Data.Home, &Data.Away}) {
            auto& rows = team->Rows;
            if (rows.empty() || !IsTeamRow(rows.front()))
                continue;
            auto lastPlayer = std::find_if(rows.rbegin(), rows.rend(),
                                           [](const TRowEntry& e) { return e.Record.has_value(); });
            std::rotate(rows.begin(), rows.begin() + 1, lastPlayer.base());
        }
    }
    // Must run before any band is built, since the caption, row and totals bands read L.
    MakeLayout();
    PageHeader();
    PageFooter();
    // Side 1 is home and 2 away; 3 - side gives the opponent needed for the rebound shares in the
    // panel.
    for (int32_t side : {1, 2}) {
        const TBoxTeam& team = Data.Team(side);
        const TBoxTeam& other = Data.Team(3 - side);
        TeamHeader(team);
        for (size_t i = 0; i < team.Rows.size(); ++i)
            RowBand(team, other, i);
        if (E.TotalsRow)
            TotalsBand(team);
        if (E.PeriodBands != TPeriodBands::None)
            PeriodBands(team);
        if (side == 1 && E.Comparison != TComparison::None)
            ComparisonBand();
    }
    if (E.NoticeBand)
        NoticeBand();
    return std::move(Doc);
}

// The name column gets the content width less every fixed width, the panel and a 2 mm gap; the
// name's own 0 adds nothing to the sum. In Base the fixed columns sum to 169.5 mm, so the name
// gets the content width less 247.5 mm. With PanelWidth 0 it takes everything else.
void TBoxScoreBuilder::MakeLayout() {
    L.Columns = E.Columns;
    const double total = Doc.ContentWidthMm();
    double fixed = 0;
    for (const TBoxColumn& col : L.Columns)
        fixed += col.Width;
    L.PanelW = E.PanelWidth;
    for (TBoxColumn& col : L.Columns)
        if (col.Figure == F::Name)
            col.Width = total - fixed - L.PanelW - 2.0;
    double x = 0;
    for (const TBoxColumn& col : L.Columns) {
        L.X.push_back(x);
        x += col.Width;
    }
    L.PanelX = x + 2.0;
}

// PlayerName falls back to the stored name when the original one is empty; here the club's
// original name is used as returned.
std::string TBoxScoreBuilder::TeamName(const TBoxTeam& team) const {
    return E.OriginalNames ? Env.ClubOriginalName(team.WebID) : team.Name;
}

std::string TBoxScoreBuilder::PlayerName(const TPlayer& p) const {
    if (E.OriginalNames) {
        const std::string original = Env.PlayerOriginalName(p.WebID);
        if (!original.empty())
            return original;
    }
    return p.JatekosNev;
}

// Computed uses PlayerIndexValue for the environment's edition. ComputedPlusIndirect adds the
// record's indirect count. EditionRule takes the stored IBM value in the Hungarian edition and the
// computed value elsewhere.
int32_t TBoxScoreBuilder::Valuation(const TPlayer& p) const {
    const TEdition edition = Env.Settings.Edition;
    switch (E.Valuation) {
    case TValuationRule::Computed:
        return PlayerIndexValue(p, edition);
    case TValuationRule::ComputedPlusIndirect:
        return PlayerIndexValue(p, edition) + p.Indirect();
    case TValuationRule::EditionRule:
        break;
    }
    return Hungarian() ? p.IBM : PlayerIndexValue(p, edition);
}

// The same rules as Valuation, applied to the team totals and their indirect steals.
int32_t TBoxScoreBuilder::TeamValuation(const TBoxTeam& team) const {
    const TTeamTotals& t = team.Totals;
    const TEdition edition = Env.Settings.Edition;
    switch (E.Valuation) {
    case TValuationRule::Computed:
        return TeamIndexValue(t, edition);
    case TValuationRule::ComputedPlusIndirect:
        return TeamIndexValue(t, edition) + t.IndirectSteals;
    case TValuationRule::EditionRule:
        break;
    }
    return Hungarian() ? t.IBM : TeamIndexValue(t, edition);
}

// The figures of a team's totals row, the comparison band's lines as well.
TRowTexts TBoxScoreBuilder::TotalsTexts(const TBoxTeam& team) const {
    // Minutes are summed over every record, including the team row. Indirect uses to_string, so a
    // zero prints "0" even where zeros print as dots.
    TRowTexts t = Figures(TotalsAsRecord(team.Totals), Dot);
    t[F::Minutes] = MinutesCell(SumPlayedTime(Records(team.Rows, true)));
    t[F::Valuation] = NumberCell(TeamValuation(team), Dot);
    t[F::Indirect] = std::to_string(team.Totals.IndirectSteals);
    return t;
}

// Logo in a 25 mm square at the left, title block from x 28 with a width of 150, and information
// lines stacked from y 10.5 in 3.4 mm steps. A minute-score table takes the right 100 mm.
void TBoxScoreBuilder::PageHeader() {
    TBand& b = Doc.PageHeader;
    b.Height = 31;
    const double w = Doc.ContentWidthMm();
    const TBoxTeam& home = Data.Home;
    const TBoxTeam& away = Data.Away;
    // Logo at the left.
    QImage logo = LoadReportPicture(Env.Settings.LogoFile, Doc);
    if (!logo.isNull()) {
        const QSizeF size = QSizeF(logo.size()).scaled(QSizeF(25, 25), Qt::KeepAspectRatio);
        b.Pictures.push_back({QRectF(0, 1, size.width(), size.height()), logo});
    }
    // Title block.
    const double tx = 28, tw = 150;
    b.TextAt(QRectF(tx, 0, tw, 3), Doc.Title, 5.5, Qt::AlignLeft | Qt::AlignVCenter);
    const TScore score = Game.Score();
    std::string title = TeamName(home) + " - " + TeamName(away) + " ";
    // Away-home order only when the edition asks for it and the settings do not swap the result;
    // SwapResult turns the Hebrew order back to home-away.
    if (E.AwayScoreFirst && !Env.Settings.SwapResult)
        title += std::to_string(score.Away) + "-" + std::to_string(score.Home);
    else
        title += std::to_string(score.Home) + "-" + std::to_string(score.Away);
    b.TextAt(QRectF(tx, 3, tw, 7), S2Q(title), Env.Settings.TitleFontSize,
             Qt::AlignLeft | Qt::AlignVCenter, true)
        .Tag = "title";
    double y = 10.5;
    auto line = [&](const QString& text, bool bold = false) {
        b.TextAt(QRectF(tx, y, tw, 3.4), text, 7, Qt::AlignLeft | Qt::AlignVCenter, bold);
        y += 3.4;
    };
    if (E.PeriodLine != TPeriodLine::None) {
        const auto periods = Game.PeriodScores();
        auto periodScore = [&](int32_t n) {
            // The first eight periods come from the PeriodScores array, and any later period from
            // PeriodScore(n).
            return n <= 8 ? periods[static_cast<size_t>(n - 1)] : Game.PeriodScore(n);
        };
        std::string text = "(";
        // With CurrentPeriod 5 the text reads overtime (home-away), then quarters 4, 3, 2, 1
        // (away-home).
        if (E.PeriodLine == TPeriodLine::Mirrored) {
            // Right-to-left reading: overtimes first, then the quarters backwards, away first.
            for (int32_t n = Game.CurrentPeriod; n >= 5; --n) {
                const TScore s = periodScore(n);
                text += std::to_string(s.Home) + "-" + std::to_string(s.Away) + ", ";
            }
            for (int32_t n = 4; n >= 1; --n) {
                const TScore s = periodScore(n);
                text += std::to_string(s.Away) + "-" + std::to_string(s.Home);
                if (n > 1)
                    text += ", ";
            }
        } else {
            // At least four periods are listed even before they are played; with CurrentPeriod 6
            // six scores are printed.
            for (int32_t n = 1; n <= std::max(4, Game.CurrentPeriod); ++n) {
                const TScore s = periodScore(n);
                if (n > 1)
                    text += ", ";
                text += std::to_string(s.Home) + "-" + std::to_string(s.Away);
            }
        }
        line(S2Q(text + ")"));
    }
    line(S2Q(Game.Stadium));
    std::string refs = Env.Translate(kStrPrint, "Referees:");
    bool first = true;
    for (const std::string* r : {&Game.Referee1, &Game.Referee2, &Game.Referee3}) {
        // Skips referees that are empty or only blanks (find_first_not_of returns npos for both),
        // and puts commas only between printed names.
        if (r->find_first_not_of(' ') == std::string::npos)
            continue;
        refs += (first ? "" : ", ") + *r;
        first = false;
    }
    line(S2Q(refs));
    line(Translate(kStrPrint, "Date:") + " " + S2Q(Game.Date) + "   " +
         Translate(kStrPrint, "Time:") + " " + S2Q(Game.Time) + "   " +
         Translate(kStrPrint, "Played:") + " " + S2Q(QuarterMinutesToText(Game.ElapsedUnits)));
    QString extra;
    // The extra line is added only when there is a crowd figure or printed receipts, so the lines
    // below shift up when it is absent.
    if (Game.Crowd != 0)
        extra += Translate(kStrPrint, "Spectators:") + " " + QString::number(Game.Crowd);
    if (E.GateReceipts && Game.Income != 0)
        extra += (extra.isEmpty() ? "" : "   ") + Translate(kStrPrint, "Incasso:") + " " +
                 QString::number(Game.Income);
    if (!extra.isEmpty())
        line(extra);

    // Minute scores at the right.
    const double sx = w - 100, nameW = 28, colW = 8;
    const int32_t q = Game.GameLength();
    // Twelve-minute quarters give columns at 6', 12' … 48'; any other length gives 5' … 40'.
    const int32_t step = q == 12 ? 6 : 5;
    const double rowH = 4.2;
    double yy = 5;
    b.TextAt(QRectF(sx, yy, nameW, rowH), Translate(kStrPrint, "Teams/Mins"), 6,
             Qt::AlignLeft | Qt::AlignVCenter, true);
    for (int i = 1; i <= 8; ++i)
        b.TextAt(QRectF(sx + nameW + (i - 1) * colW, yy, colW, rowH),
                 QString::number(step * i) + "'", 6, Qt::AlignCenter, true)
            .Tag = "minuteCaption";
    b.TextAt(QRectF(sx + nameW + 8 * colW, yy, colW, rowH), "OT", 6, Qt::AlignCenter, true);
    b.HLine(sx, w, yy + rowH);
    for (int32_t side : {1, 2}) {
        const double ry = yy + side * rowH;
        b.TextAt(QRectF(sx, ry, nameW, rowH), S2Q(TeamName(Data.Team(side))), 6.5,
                 Qt::AlignLeft | Qt::AlignVCenter, true);
        if (!E.MinuteFigures)
            continue;
        auto put = [&](int col, const TScore& s) {
            // The figure is bold when that side leads or is level at that minute.
            const int32_t mine = side == 1 ? s.Home : s.Away;
            const int32_t theirs = side == 1 ? s.Away : s.Home;
            b.TextAt(QRectF(sx + nameW + col * colW, ry, colW, rowH), QString::number(mine), 6.5,
                     Qt::AlignCenter, mine >= theirs)
                .Tag = "minute" + std::to_string(side) + "_" + std::to_string(col + 1);
        };
        // A column is filled only once ElapsedUnits reaches step * i * 4. With step 5 the third
        // column (15') needs at least 60 units; later columns stay empty.
        for (int i = 1; i <= 8; ++i)
            if (Game.ElapsedUnits >= step * i * 4)
                put(i - 1, Game.PointsUntil(step * i));
        // The last column is filled only past regulation time, with the score read at minute 100.
        if (Game.ElapsedUnits > Game.RegulationUnits())
            put(8, Game.PointsUntil(100));
    }
    // Ten vertical rules bound the eight minute columns and the OT column.
    for (int i = 0; i <= 9; ++i)
        b.Lines.push_back({QPointF(sx + nameW + i * colW, yy),
                           QPointF(sx + nameW + i * colW, yy + 3 * rowH), 0.15});
    b.HLine(sx, w, yy + 3 * rowH);
    b.HLine(0, w, b.Height - 0.5, 0.4);
}

QString TBoxScoreBuilder::NoticeText() const {
    return S2Q(Env.Translate(kStrPrint, "Statistics recorded live with Tallyhoop.") + "\n" +
               Env.Translate(kStrPrint, "Unofficial until confirmed by the league."));
}

// A footer with nothing to show gets height 0, so it takes no room on the page. Sponsor pictures
// sit in 46 × 10 mm boxes at both corners; the texts share the middle, which is w - 100 mm wide.
void TBoxScoreBuilder::PageFooter() {
    TBand& b = Doc.PageFooter;
    if (!E.Sponsors && !E.OtherGames && !E.Notice) {
        b.Height = 0;
        return;
    }
    b.Height = 13;
    const double w = Doc.ContentWidthMm();
    if (E.Sponsors) {
        QImage s1 = LoadReportPicture(Env.Settings.Sponsor1File, Doc);
        QImage s2 = LoadReportPicture(Env.Settings.Sponsor2File, Doc);
        if (!s1.isNull())
            b.Pictures.push_back({QRectF(0, 2, 46, 10), s1});
        if (!s2.isNull())
            b.Pictures.push_back({QRectF(w - 46, 2, 46, 10), s2});
    }
    if (E.OtherGames && !Env.Settings.OtherGamesLine.empty())
        b.TextAt(QRectF(50, 1, w - 100, 4), S2Q(Env.Settings.OtherGamesLine), 6.5, Qt::AlignCenter);
    if (E.Notice)
        b.TextAt(QRectF(50, 5.5, w - 100, 7), NoticeText(), E.NoticePointSize, Qt::AlignCenter);
}

// Appended after both teams; used where the edition moves the notice out of the footer.
void TBoxScoreBuilder::NoticeBand() {
    TBand b;
    b.Height = 7;
    b.TextAt(QRectF(0, 1, Doc.ContentWidthMm(), 6), NoticeText(), 5.0, Qt::AlignCenter);
    Doc.Bands.push_back(std::move(b));
}

// The band grows from 5 to 7.5 mm only when the coach line is printed here. The prefix is
// translated and followed by a blank only when it is not empty. Every team header is followed by
// that team's caption band.
void TBoxScoreBuilder::TeamHeader(const TBoxTeam& team) {
    TBand b;
    const bool coachHere = E.Coach == TCoachPlace::TeamHeader;
    b.Height = coachHere ? 7.5 : 5;
    b.TextAt(QRectF(0, 0.5, 120, 4), S2Q(TeamName(team)), 9, Qt::AlignLeft | Qt::AlignVCenter,
             true);
    if (coachHere) {
        const std::string prefix =
            *E.CoachPrefix ? Env.Translate(kStrPrint, E.CoachPrefix) + " " : std::string();
        b.TextAt(QRectF(0, 4.3, 120, 3), S2Q(prefix + team.Coach), 6.5);
    }
    Doc.Bands.push_back(std::move(b));
    CaptionBand(true);
}

void TBoxScoreBuilder::CaptionBand(bool withPanel) {
    TBand b;
    b.Height = 6;
    // The grey shade covers the columns only, stopping 1 mm before the panel.
    b.Shades.push_back({QRectF(0, 0, L.PanelX - 1, 6), 230});
    std::string_view lastGroup;
    for (size_t i = 0; i < L.Columns.size(); ++i) {
        const TBoxColumn& c = L.Columns[i];
        const std::string_view group = c.Group;
        // The first column of each run of equal groups draws one caption spanning the summed
        // widths of that run, with a thin rule under it. The comparison is by text, so the group
        // pointers need not be the same.
        if (!group.empty() && group != lastGroup) {
            double gw = 0;
            for (size_t j = i; j < L.Columns.size() && L.Columns[j].Group == group; ++j)
                gw += L.Columns[j].Width;
            b.TextAt(QRectF(L.X[i], 0, gw, 3), Translate(kStrPrint, group), kCaptionPt,
                     Qt::AlignCenter, true);
            b.Lines.push_back({QPointF(L.X[i] + 0.5, 3), QPointF(L.X[i] + gw - 0.5, 3), 0.1});
        }
        lastGroup = group;
        // Left-aligned columns get left captions; every other caption is centred, including those
        // over right-aligned figures.
        if (*c.Caption)
            b.TextAt(QRectF(L.X[i], 3, c.Width, 3), Translate(kStrPrint, c.Caption), kCaptionPt,
                     c.Align == TColumnAlign::Left ? Qt::AlignLeft | Qt::AlignVCenter
                                                   : Qt::AlignCenter,
                     true);
    }
    // withPanel is false for the comparison band, which has no panel beside it.
    if (withPanel && E.RatioCaptionsInHeader) {
        const double pw = L.PanelW / 3;
        int i = 0;
        for (const char* cap : {"AS/TO", "ST/TO", "PF/FD"})
            b.TextAt(QRectF(L.PanelX + pw * i++, 3, pw, 3), Translate(kStrPrint, cap), kCaptionPt,
                     Qt::AlignCenter, true);
    }
    Doc.Bands.push_back(std::move(b));
}

// Walks the layout's columns, so a figure outside the edition is never printed. Each cell is
// tagged with its figure's tag, which ComparisonBand later uses to pick the jersey and name cells.
void TBoxScoreBuilder::PutFigures(TBand& band, const TRowTexts& t) {
    for (size_t i = 0; i < L.Columns.size(); ++i) {
        const TBoxColumn& c = L.Columns[i];
        const std::string& text = t[c.Figure];
        if (text.empty())
            continue;
        TCell& cell = band.Text(L.X[i], c.Width, S2Q(text), kRowPt, AlignOf(c.Align));
        cell.Underline = t.Underlined.test(static_cast<size_t>(c.Figure));
        cell.Tag = BoxFigureTag(c.Figure);
    }
}

void TBoxScoreBuilder::RowBand(const TBoxTeam& team, const TBoxTeam& other, size_t position) {
    TBand b;
    b.Height = RowH;
    // Every second row (positions 1, 3, …) gets a light shade over the columns.
    if (position % 2 == 1)
        b.Shades.push_back({QRectF(0, 0, L.PanelX - 1, RowH), 244});
    const TRowEntry& entry = team.Rows[position];
    const bool teamRow = IsTeamRow(entry);
    // Padding entries without a record get only the shade and their panel line, which keeps the
    // panel running down the rows.
    if (entry.Record) {
        const TPlayer& p = *entry.Record;
        TRowTexts t;
        // With Figures off, t stays empty except for jersey and name.
        if (E.Figures) {
            t = Figures(p, Dot);
            t[F::Valuation] = NumberCell(Valuation(p), Dot);
            t[F::Minutes] =
                MinutesCell(p.PlayedTime) + (E.MarkEmptyLineup && p.PlayedTime == 0 ? "+" : "");
            t[F::Indirect] = std::to_string(p.Indirect());
            t[F::PointsPerMinute] = p.PointsPerMinuteText('.');
            // Index() holds the plus/minus that PrepareBoxScore resets and adds for each player
            // record.
            t[F::PlusMinus] = NumberCell(p.Index(), Dot);
            // The maxima are compared with PlayerIndexValue, whatever the edition's valuation
            // rule.
            if (E.MarkTeamBest && !teamRow)
                MarkMaxima(t, p, team.Maxima, PlayerIndexValue(p, Env.Settings.Edition));
            if (p.Starter && !teamRow)
                t[F::StarterMark] = E.StarterMark;
        }
        // With original names, the team row's name is the translation of its key without the
        // leading blank; otherwise the record's own name is used.
        if (teamRow) {
            // The key's leading blank only sorts the team row first.
            t[F::Name] =
                E.OriginalNames ? Env.Translate(kStrPrint, entry.Key.substr(1)) : p.JatekosNev;
        } else {
            t[F::Jersey] = p.JerseyText();
            t[F::Name] = PlayerName(p);
        }
        PutFigures(b, t);
    }
    SidePanel(b, team, other, position);
    Doc.Bands.push_back(std::move(b));
}

void TBoxScoreBuilder::SidePanel(TBand& b, const TBoxTeam& team, const TBoxTeam& other,
                                 size_t position) {
    // Rows past the edition's panel list, and every row of an empty panel, get no panel line.
    if (position >= E.Panel.size())
        return;
    const TTeamTotals& t = team.Totals;
    const double x = L.PanelX, w = L.PanelW, h = RowH;
    // A label takes the left 78 % of the panel and an optional value the right 22 %.
    auto caption = [&](const std::string& text, const std::string& value, bool bold = false) {
        b.TextAt(QRectF(x, 0, w * 0.78, h), Translate(kStrPrint, text), kPanelPt,
                 Qt::AlignLeft | Qt::AlignVCenter, bold);
        if (!value.empty())
            b.TextAt(QRectF(x + w * 0.78, 0, w * 0.22, h), S2Q(value), kPanelPt);
    };
    // Splits the panel evenly among the texts; four cells each take a quarter of the width.
    auto cells = [&](const std::vector<std::string>& texts, bool translate, bool bold) {
        const double cw = w / static_cast<double>(texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            b.TextAt(QRectF(x + cw * i, 0, cw, h),
                     translate ? Translate(kStrPrint, texts[i]) : S2Q(texts[i]), kPanelPt,
                     Qt::AlignCenter, bold);
    };
    auto ratios = [&] {
        return std::vector<std::string>{RatioCell(t.Assists, t.Turnovers),
                                        RatioCell(t.Steals, t.Turnovers),
                                        RatioCell(t.PersonalFouls, t.DrawnFouls)};
    };
    // Turns each starters or bench group's sums over the player records (team row excluded) into
    // points, the share of team points, made/attempted shots, rebounds, the share of team rebounds
    // and the share of all players' time.
    auto share = [](const TShare& s) { return SharePercentCell(s.Part, s.Whole); };
    // Starters' and bench shares over the player rows.
    auto group = [&](bool starters) {
        const std::vector<const TPlayer*> players = Records(team.Rows, false);
        const TPlayerGroupSums g = SumPlayerGroup(players, starters);
        return std::vector<std::string>{
            std::to_string(g.Points),
            ShareCell(g.Points, t.Points),
            ShareCell(g.Shots.Made, g.Shots.Attempts),
            std::to_string(g.Rebounds),
            ShareCell(g.Rebounds, ShootingFigures<TTeamTotals>::Rebounds(t)),
            ShareCell(g.PlayedTime, SumPlayedTime(players))};
    };
    using enum TPanelLine;
    const TPanelLine line = E.Panel[position];
    switch (line) {
    case RatioCaptions:
        cells({"Ratio", "AS/TO", "ST/TO", "PF/FD"}, true, true);
        break;
    case Ratios:
        cells(ratios(), false, false);
        break;
    // A blank first cell puts the three ratios under the last three of the four RatioCaptions
    // cells.
    case RatiosUnderCaptions: {
        std::vector<std::string> texts = ratios();
        texts.insert(texts.begin(), "");
        cells(texts, false, false);
        break;
    }
    case OffShare:
        // The rebound shares are computed from this team's totals against the opponent's.
        caption("Off. Rebs./Missed Shots", share(ReboundShares(t, other.Totals).Offensive));
        break;
    case DefShare:
        caption("Def. Rebs./Opp. Missed Shots", share(ReboundShares(t, other.Totals).Defensive));
        break;
    case TotShare:
        caption("Tot. Rebs./All Rebs.", share(ReboundShares(t, other.Totals).Total));
        break;
    case StarterCaption:
    case BenchCaption:
        caption(line == StarterCaption ? "Starters:" : "Bench:", "", true);
        break;
    case StarterHeads:
    case BenchHeads:
        cells({"Pts", "Pts%", "FG%", "Rebs", "Rebs%", "Min%"}, true, true);
        break;
    case StarterShares:
    case BenchShares:
        cells(group(line == StarterShares), false, false);
        break;
    case CloseMade:
        caption("Sikeres ziccerek", std::to_string(t.CloseMade));
        break;
    case BallRecover:
        caption("Ball recover", std::to_string(t.IndirectSteals));
        break;
    case FastBreak:
        caption("Fast Break", std::to_string(t.FastBreakPoints));
        break;
    case SecondChance:
        caption("2nd chance pts.", std::to_string(t.SecondChancePoints));
        break;
    case None:
        break;
    }
}

void TBoxScoreBuilder::TotalsBand(const TBoxTeam& team) {
    TBand b;
    // The extra 0.8 mm holds the rule at the top and the 0.4 mm shift of the cells.
    b.Height = RowH + 0.8;
    b.HLine(0, L.PanelX - 1, 0.2, 0.3);
    TRowTexts t;
    std::string name = Env.Translate(kStrPrint, "Total");
    if (E.Coach == TCoachPlace::TotalsRow)
        name += "   " + team.Coach;
    if (E.Figures) {
        t = TotalsTexts(team);
        const double x = L.PanelX, w = L.PanelW;
        b.TextAt(QRectF(x, 0.4, w * 0.78, RowH), Translate(kStrPrint, "Points in the paint"),
                 kPanelPt);
        // Points in the paint are printed as twice CloseMade, widened to 64 bits before the
        // doubling.
        b.TextAt(QRectF(x + w * 0.78, 0.4, w * 0.22, RowH),
                 S2Q(NumberCell(2 * static_cast<int64_t>(team.Totals.CloseMade), Dot)), kPanelPt,
                 Qt::AlignRight | Qt::AlignVCenter, true);
        if (E.LargestLead) {
            // The home side shows its biggest lead and the away side its own biggest lead negated;
            // the band grows by a row to hold the line.
            const int32_t lead =
                team.Side == 1 ? Data.Flow.BiggestHomeLead : -Data.Flow.BiggestAwayLead;
            b.Height += RowH;
            b.TextAt(QRectF(x, RowH + 0.4, w * 0.78, RowH),
                     Translate(kStrPrint, "Maximalis vezetes"), kPanelPt);
            b.TextAt(QRectF(x + w * 0.78, RowH + 0.4, w * 0.22, RowH), QString::number(lead),
                     kPanelPt);
        }
    }
    t[F::Name] = name;
    // PutFigures places cells at the top of the band it is given, so the cells are built in a
    // scratch band, then shifted 0.4 mm down and made bold.
    TBand tmp;
    tmp.Height = RowH;
    PutFigures(tmp, t);
    for (TCell& c : tmp.Cells) {
        c.Box.translate(0, 0.4);
        c.Bold = true;
        b.Cells.push_back(c);
    }
    Doc.Bands.push_back(std::move(b));
}

void TBoxScoreBuilder::SponsorStrip(TBand& b) {
    // At most 270 x 16 pixels of the first sponsor picture, its olive (128, 128, 0) clear, over
    // the white background picture; loaded once per report.
    if (!StripLoaded) {
        // Set before loading, so a missing or failed picture is not tried again for the rest of
        // this report.
        StripLoaded = true;
        QImage sponsor = LoadReportPicture(Env.Settings.Sponsor1File, Doc);
        if (!sponsor.isNull()) {
            Strip =
                sponsor.copy(0, 0, std::min(sponsor.width(), 270), std::min(sponsor.height(), 16))
                    .convertToFormat(QImage::Format_ARGB32);
            const QRgb olive = qRgb(128, 128, 0);
            for (int y = 0; y < Strip.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(Strip.scanLine(y));
                // Compares only the RGB bits, ignoring alpha; matching pixels become 0, fully
                // transparent.
                for (int x = 0; x < Strip.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == (olive & 0xFFFFFF))
                        line[x] = 0;
            }
            // The installation's own picture; plain white stands in for it quietly.
            const std::filesystem::path white = Env.Settings.PicturesDir / "whitebg.bmp";
            // The background is loaded only when a pictures folder is set; otherwise, or when the
            // load fails, a white shade is drawn under the strip.
            if (!Env.Settings.PicturesDir.empty())
                StripBackground = QImage(QString::fromStdString(white.string()));
        }
    }
    if (Strip.isNull())
        return;
    // 270 pixels fill 45 mm, so a 16-pixel-high strip is about 2.67 mm tall, capped at RowH - 0.4.
    // The strip is right-aligned to the panel's right edge.
    const double mmPerPixel = 45.0 / 270.0; // 270 pixels fill 45 mm
    const QSizeF size(Strip.width() * mmPerPixel,
                      std::min(RowH - 0.4, Strip.height() * mmPerPixel));
    const QRectF box(L.PanelX + L.PanelW - size.width(), 0.2, size.width(), size.height());
    if (!StripBackground.isNull())
        b.Pictures.push_back({box, StripBackground});
    else
        b.Shades.push_back({box, 255});
    b.Pictures.push_back({box, Strip});
}

void TBoxScoreBuilder::PeriodBands(const TBoxTeam& team) {
    struct TPart {
        QString Label;
        TTeamTotals Totals;
    };
    std::vector<TPart> parts;
    const int32_t side = team.Side;
    const bool quarters = E.PeriodBands == TPeriodBands::Quarters;
    // Quarters gives four quarter rows and the row for period 5.
    if (quarters) {
        for (int32_t n = 1; n <= 4; ++n)
            parts.push_back({QString::number(n) + ". " + Translate(kStrPrint, "Negyed"),
                             PeriodTeamTotals(Game, side, n)});
        parts.push_back({Translate(kStrPrint, "Hosszabbítás"), PeriodTeamTotals(Game, side, 5)});
    } else {
        // first and second are passed back into PeriodTeamTotals for quarters 2 and 4 before they
        // are printed as the two halves' rows.
        TTeamTotals first = PeriodTeamTotals(Game, side, 1);
        PeriodTeamTotals(Game, side, 2, first, false);
        TTeamTotals second = PeriodTeamTotals(Game, side, 3);
        PeriodTeamTotals(Game, side, 4, second, false);
        parts.push_back({Translate(kStrPrint, "Kezdo jatekosok"),
                         GroupTeamTotals(Game, side, TPlayerGroup::Starters)});
        parts.push_back({Translate(kStrPrint, "Csere jatekosok"),
                         GroupTeamTotals(Game, side, TPlayerGroup::Bench)});
        parts.push_back({Translate(kStrPrint, "1-2 negyed"), first});
        parts.push_back({Translate(kStrPrint, "3-4 negyed"), second});
        parts.push_back({Translate(kStrPrint, "Hosszabbítás"), PeriodTeamTotals(Game, side, 5)});
    }
    const TGameStatistics& f = Data.Flow;
    for (size_t i = 0; i < parts.size(); ++i) {
        TBand b;
        b.Height = RowH;
        if (i == 0)
            b.HLine(0, L.PanelX - 1, 0.1, 0.15);
        const TPlayer r = TotalsAsRecord(parts[i].Totals);
        TRowTexts t = Figures(r, Dot);
        // Period rows use TeamIndexValue directly, whatever the edition's valuation rule.
        t[F::Valuation] = NumberCell(TeamIndexValue(parts[i].Totals, Env.Settings.Edition), Dot);
        t[F::Name] = parts[i].Label.toStdString();
        PutFigures(b, t);
        const double x = L.PanelX, w = L.PanelW;
        // In group mode the first three rows (starters, bench, first half) carry the longest run,
        // the ties and the lead changes in the panel. Later rows show points per attempt there and
        // take the sponsor strip, as every quarter row does.
        if (!quarters && i < 3) {
            const int32_t run = side == 1 ? f.LongestHomeRun : f.LongestAwayRun;
            const std::pair<const char*, std::string> extra[] = {
                {"Maximalis rohanas", std::to_string(run) + "-0"},
                {"Dontetlen", std::to_string(f.Ties)},
                {"Vezeto csap. valtas", std::to_string(f.LeadChanges)}};
            b.TextAt(QRectF(x, 0, w * 0.6, RowH), Translate(kStrPrint, extra[i].first), kPanelPt);
            b.TextAt(QRectF(x + w * 0.6, 0, w * 0.15, RowH), S2Q(extra[i].second), kPanelPt);
        } else if (!quarters) {
            b.TextAt(QRectF(x, 0, w * 0.3, RowH), S2Q(t[F::PointsPerAttempt]), kPanelPt);
        }
        if (quarters || i >= 3)
            SponsorStrip(b);
        Doc.Bands.push_back(std::move(b));
    }
}

void TBoxScoreBuilder::ComparisonBand() {
    TBand b;
    const double w = Doc.ContentWidthMm();
    QImage banner = LoadReportPicture(Env.Settings.BannerFile, Doc);
    const bool namesOnly = E.Comparison == TComparison::NamesOnly;
    // A names-only band is 14 mm. Otherwise the band holds a 5 mm title, the 6 mm captions, two
    // rows and 1 mm of margin.
    b.Height = namesOnly ? 14 : 5 + 6 + 2 * RowH + 1;
    if (!banner.isNull()) {
        // The banner is scaled to fit the panel's width and the band's height, and right-aligned.
        const QSizeF size =
            QSizeF(banner.size()).scaled(QSizeF(L.PanelW, b.Height - 2), Qt::KeepAspectRatio);
        b.Pictures.push_back({QRectF(w - size.width(), 1, size.width(), size.height()), banner});
    }
    b.TextAt(QRectF(0, 1, 80, 4), Translate(kStrPrint, "Team Comparison"), 8,
             Qt::AlignLeft | Qt::AlignVCenter, true);
    if (namesOnly) {
        for (int32_t side : {1, 2})
            b.TextAt(QRectF(0, 5 + (side - 1) * 4, 120, 4), S2Q(TeamName(Data.Team(side))), kRowPt,
                     Qt::AlignLeft | Qt::AlignVCenter, true);
        Doc.Bands.push_back(std::move(b));
        return;
    }
    // The column captions again, then the two totals lines.
    const size_t before = Doc.Bands.size();
    CaptionBand(false);
    TBand captions = std::move(Doc.Bands.back());
    Doc.Bands.resize(before);
    for (TCell c : captions.Cells) {
        c.Box.translate(0, 5);
        b.Cells.push_back(c);
    }
    for (TLine l : captions.Lines) {
        l.From += QPointF(0, 5);
        l.To += QPointF(0, 5);
        b.Lines.push_back(l);
    }
    for (int32_t side : {1, 2}) {
        const TBoxTeam& team = Data.Team(side);
        TRowTexts t = TotalsTexts(team);
        t[F::Name] = TeamName(team);
        TBand line;
        line.Height = RowH;
        PutFigures(line, t);
        // The totals lines start at y 11, below the title and captions. Only the jersey and name
        // cells, found by tag, stay bold.
        const double top = 11 + (side - 1) * RowH;
        for (TCell c : line.Cells) {
            c.Box.translate(0, top);
            c.Bold = c.Tag == BoxFigureTag(F::Jersey) || c.Tag == BoxFigureTag(F::Name);
            b.Cells.push_back(c);
        }
    }
    Doc.Bands.push_back(std::move(b));
}

TBoxTeam TeamSide(const TGame& game, const TTeam& team, const TReportSettings& settings) {
    TBoxTeam t;
    t.Side = team.Side;
    t.Name = team.Record.EgyesuletNev;
    t.Coach = team.Side == 1 ? game.HomeCoach : game.AwayCoach;
    t.WebID = team.Record.WebID;
    // BoxScoreRows also fills the team's maxima, which MarkMaxima reads.
    t.Rows = BoxScoreRows(team, settings.OrderByName, &t.Maxima);
    t.Totals = team.Record.Totals;
    return t;
}

} // namespace

// Only the French and Italian editions have their own box score; every other edition gets Base,
// and the other variants must be asked for directly.
TBoxScoreVariant EditionBoxScore(TEdition edition) {
    switch (edition) {
    case TEdition::French:
        return TBoxScoreVariant::French;
    case TEdition::Italian:
        return TBoxScoreVariant::Italian;
    default:
        return TBoxScoreVariant::Base;
    }
}

TBoxScoreData PrepareBoxScore(const TGame& game, const TReportSettings& settings) {
    TBoxScoreData data;
    data.Home = TeamSide(game, game.Home(), settings);
    data.Away = TeamSide(game, game.Away(), settings);
    // Plus/minus goes into the private copies only.
    const auto plusMinus = PlusMinusByWebID(game);
    for (TBoxTeam* team : {&data.Home, &data.Away}) {
        for (TRowEntry& e : team->Rows) {
            if (!e.Record || IsTeamRow(e))
                continue;
            auto it = plusMinus.find(e.Record->WebID);
            e.Record->ResetIndex();
            if (it != plusMinus.end())
                e.Record->AddToIndex(it->second);
        }
    }
    // Flow supplies the leads, runs, ties and lead changes read by TotalsBand and PeriodBands.
    data.Flow = ComputeGameStatistics(game);
    return data;
}

TBoxScoreData PrepareQuarterReport(const TGame& game, const std::array<bool, 5>& periods,
                                   const TReportSettings& settings) {
    TGameReport report(game);
    // periods[n - 1] selects period n, for n from 1 to 5.
    for (int32_t n = 1; n <= 5; ++n)
        report.SelectPeriod(n, periods[static_cast<size_t>(n - 1)]);
    report.Build();
    TBoxScoreData data;
    for (int32_t side : {1, 2}) {
        TBoxTeam& t = data.Team(side);
        const TTeam& live = side == 1 ? static_cast<const TTeam&>(game.Home())
                                      : static_cast<const TTeam&>(game.Away());
        t.Side = side;
        t.Name = live.Record.EgyesuletNev;
        t.WebID = live.Record.WebID;
        t.Coach = side == 1 ? game.HomeCoach : game.AwayCoach;
        // Rows come from the report's team record and players restricted to the selected periods;
        // Flow and the maxima are left at their defaults.
        t.Rows = QuarterRows(report.TeamPlayer(side), report.Players(side), settings.OrderByName);
        t.Totals = report.TeamRecord(side).Totals;
    }
    return data;
}

TReportDocument BuildBoxScore(const TGame& game, const TBoxScoreData& data,
                              TBoxScoreVariant variant, const TReportEnvironment& env) {
    return TBoxScoreBuilder(game, data, variant, env).Build();
}

TReportDocument BuildQuintetReport(const TGame& game, const TLineupStatistics& lineups,
                                   const TReportEnvironment& env) {
    TBoxScoreData data;
    for (int32_t side : {1, 2}) {
        TBoxTeam& t = data.Team(side);
        const TTeam& live = side == 1 ? static_cast<const TTeam&>(game.Home())
                                      : static_cast<const TTeam&>(game.Away());
        t.Side = side;
        t.Name = live.Record.EgyesuletNev;
        t.WebID = live.Record.WebID;
        for (const ToCsereSorok& l : side == 1 ? lineups.Home : lineups.Away) {
            // Each line-up row copies the line-up's stats; its name becomes the players' names
            // joined with ", ". Clearing Starter keeps the starter mark off these rows.
            TPlayer record = l.Stats;
            record.JatekosNev.clear();
            for (const TQuintetPlayer& p : l.Players)
                record.JatekosNev += (record.JatekosNev.empty() ? "" : ", ") + p.Name;
            record.Starter = 0;
            t.Rows.push_back({l.IdText(), record});
        }
    }
    return TBoxScoreBuilder(game, data, TBoxScoreVariant::Quintet, env).Build();
}

} // namespace th::reports
