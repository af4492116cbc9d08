#include "reports/BoxScoreReport.h"

#include "common/Texts.h"
#include "model/Game.h"
#include "model/stats/GameReport.h"
#include "model/stats/PlusMinus.h"
#include "model/stats/TeamTotals.h"
#include "reports/CellRules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <span>

namespace th::reports {

namespace {

constexpr double kRowPt = 6.5;
constexpr double kCaptionPt = 6.0;
constexpr double kPanelPt = 5.8;

// A column of a row band: its key into the row's figures, group caption, caption and width.
struct TColumn {
    std::string Id;
    std::string Group;
    std::string Caption;
    double Width = 6;
    Qt::Alignment Align = Qt::AlignRight | Qt::AlignVCenter;
};

struct TLayout {
    std::vector<TColumn> Columns;
    std::vector<double> X; // left edge of each column
    double PanelX = 0;
    double PanelW = 0;
    double X0(const std::string& id) const {
        for (size_t i = 0; i < Columns.size(); ++i)
            if (Columns[i].Id == id)
                return X[i];
        return -1;
    }
};

// The texts of one row by column id, and the ids printed underlined.
struct TRowTexts {
    std::map<std::string, std::string> Text;
    std::set<std::string> Underlined;
};

// The rows of a team's side panel.
enum class PanelLine {
    None,
    RatioCaptions,
    Ratios,
    FrenchRatios,
    OffShare,
    DefShare,
    TotShare,
    StarterCaption,
    StarterHeads,
    StarterShares,
    BenchCaption,
    BenchHeads,
    BenchShares,
    CloseMade,
    BallRecover,
    FastBreak,
    SecondChance
};

bool IsTeamRow(const TRowEntry& e) {
    return e.Record && e.Key.rfind(' ', 0) == 0;
}

std::string Q2S(const QString& s) {
    return s.toStdString();
}
QString S2Q(const std::string& s) {
    return QString::fromStdString(s);
}

bool IsHungarian(const TReportEnvironment& env) {
    return env.Settings.Edition == TEdition::Hungarian;
}

int32_t RoundedShare(int64_t made, int64_t attempts) {
    if (attempts <= 0)
        return 0;
    return static_cast<int32_t>(std::lround(static_cast<double>(made) * 100.0 / attempts));
}

// Every figure of a record (player, team-player or team totals), each formatted the same way;
// a variant prints the ids of its columns. With `dot` "0" nothing is rewritten.
TRowTexts Figures(const TPlayer& r, const std::string& dot) {
    TRowTexts t;
    auto& m = t.Text;
    auto pair = [&](const std::string& id, int64_t made, int64_t att) {
        auto [a, b] = PairCells(made, att, dot);
        m[id + "m"] = a;
        m[id + "a"] = b;
        m[id + "ma"] = PairCell(made, att, dot);
    };
    const int64_t two = int64_t(r.CloseMade) + r.MidRangeMade;
    const int64_t twoAtt = two + r.CloseMissed + r.MidRangeMissed;
    pair("2", two, twoAtt);
    m["2p"] = NumberCell(r.TwoPointPercent(), dot);
    pair("3", r.ThreeMade, int64_t(r.ThreeMade) + r.ThreeMissed);
    m["3p"] = NumberCell(r.ThreePercent(), dot);
    pair("fg", two + r.ThreeMade, twoAtt + r.ThreeMade + r.ThreeMissed);
    m["fgp"] = NumberCell(r.FieldGoalPercent(), dot);
    pair("ft", r.FreeThrowsMade, int64_t(r.FreeThrowsMade) + r.FreeThrowsMissed);
    m["ftp"] = NumberCell(r.FreeThrowPercent(), dot);
    pair("mid", r.MidRangeMade, int64_t(r.MidRangeMade) + r.MidRangeMissed);
    m["midp"] = NumberCell(r.MidRangePercent(), dot);
    pair("close", r.CloseMade, int64_t(r.CloseMade) + r.CloseMissed);
    m["closep"] = NumberCell(r.ClosePercent(), dot);
    pair("dk", r.DunksMade, int64_t(r.DunksMade) + r.DunksMissed);
    m["dkp"] = NumberCell(RoundedShare(r.DunksMade, int64_t(r.DunksMade) + r.DunksMissed), dot);
    m["pts"] = NumberCell(r.Points, dot);
    m["dr"] = NumberCell(r.DefensiveRebounds, dot);
    m["or"] = NumberCell(r.OffensiveRebounds, dot);
    m["tr"] = NumberCell(int64_t(r.DefensiveRebounds) + r.OffensiveRebounds, dot);
    m["pf"] = NumberCell(r.PersonalFouls, dot);
    m["fd"] = NumberCell(r.DrawnFouls, dot);
    m["st"] = NumberCell(r.Steals, dot);
    m["to"] = NumberCell(r.Turnovers, dot);
    m["as"] = NumberCell(r.Assists, dot);
    m["bk"] = NumberCell(r.Blocks, dot);
    m["bkr"] = NumberCell(r.Errors, dot);
    m["sch"] = NumberCell(r.DunksMade, dot);
    m["oer"] = TwoDecimals(r.PointsPerAttempt());
    return t;
}

// Italian best-of-team marks of a player row.
void MarkMaxima(TRowTexts& t, const TPlayer& p, const TTeamMaxima& mx, int32_t valuation) {
    auto mark = [&](int32_t value, int32_t best, std::initializer_list<const char*> ids) {
        if (value != 0 && value == best)
            for (const char* id : ids)
                t.Underlined.insert(id);
    };
    const int32_t two = p.CloseMade + p.MidRangeMade;
    mark(two, mx.TwoMade, {"2ma"});
    mark(p.TwoPointPercent(), mx.TwoPercent, {"2p"});
    mark(p.ThreeMade, mx.ThreeMade, {"3ma"});
    mark(p.ThreePercent(), mx.ThreePercent, {"3p"});
    mark(two + p.ThreeMade, mx.FieldGoalsMade, {"fgma"});
    mark(p.FieldGoalPercent(), mx.FieldGoalPercent, {"fgp"});
    mark(p.FreeThrowsMade, mx.FreeThrowsMade, {"ftma"});
    mark(p.FreeThrowPercent(), mx.FreeThrowPercent, {"ftp"});
    mark(p.DunksMade, mx.DunksMade, {"sch"});
    mark(p.DefensiveRebounds, mx.DefensiveRebounds, {"dr"});
    mark(p.OffensiveRebounds, mx.OffensiveRebounds, {"or"});
    mark(p.DefensiveRebounds + p.OffensiveRebounds, mx.TotalRebounds, {"tr"});
    mark(p.Steals, mx.Steals, {"st"});
    mark(p.Turnovers, mx.Turnovers, {"to"});
    mark(p.PersonalFouls, mx.PersonalFouls, {"pf"});
    mark(p.DrawnFouls, mx.DrawnFouls, {"fd"});
    mark(p.Assists, mx.Assists, {"as"});
    mark(p.Blocks, mx.Blocks, {"bk"});
    mark(p.Errors, mx.BlocksReceived, {"bkr"});
    mark(valuation, mx.Valuation, {"val"});
}

class TBoxScoreBuilder {
public:
    TBoxScoreBuilder(const TGame& game, const TBoxScoreData& data, TBoxScoreVariant variant,
                     const TReportEnvironment& env)
        : Game(game), Data(data), V(variant), Env(env), Dot(env.Translate(kStrPrint, ".")) {}

    TReportDocument Build();

private:
    const TGame& Game;
    TBoxScoreData Data;
    TBoxScoreVariant V;
    const TReportEnvironment& Env;
    std::string Dot;
    TReportDocument Doc;
    TLayout L;
    double RowH = 3.7;

    QString Translate(std::string_view type, std::string_view text) const {
        return S2Q(Env.Translate(type, text));
    }
    bool Italian() const { return V == TBoxScoreVariant::Italian; }
    bool French() const { return V == TBoxScoreVariant::French; }
    bool Hebrew() const { return V == TBoxScoreVariant::Hebrew; }
    bool Press() const { return V == TBoxScoreVariant::Press; }
    bool Quarter() const { return V == TBoxScoreVariant::Quarter; }
    bool Quintet() const { return V == TBoxScoreVariant::Quintet; }
    bool PeriodBand() const { return Italian() || French(); }
    bool ZeroDotRule() const { return !Hebrew() && !Quintet(); }
    std::string DotFor() const { return ZeroDotRule() ? Dot : std::string("0"); }

    void MakeLayout();
    std::string TeamName(const TBoxTeam& team) const;
    std::string PlayerName(const TPlayer& p) const;
    int32_t Valuation(const TPlayer& p) const;
    int32_t TeamValuation(const TBoxTeam& team) const;

    void PageHeader();
    void PageFooter();
    void TeamHeader(const TBoxTeam& team);
    void CaptionBand(bool withPanel);
    void RowBand(const TBoxTeam& team, const TBoxTeam& other, size_t position);
    void TotalsBand(const TBoxTeam& team);
    void PeriodBands(const TBoxTeam& team);
    void ComparisonBand();
    void NoticeBand();
    void PutFigures(TBand& band, const TRowTexts& t, bool skipIdentity = false);
    void SidePanel(TBand& band, const TBoxTeam& team, const TBoxTeam& other, size_t position);
    void SponsorStrip(TBand& band);
    bool StripLoaded = false;
    QImage Strip;
    QImage StripBackground;
};

TReportDocument TBoxScoreBuilder::Build() {
    Doc.Title = Translate(kStrPrint, Press()     ? "Team results for press"
                                     : Quarter() ? "Quarter report"
                                     : Quintet() ? "Bench team results"
                                                 : "Team results");
    Doc.Orientation = QPageLayout::Landscape;
    Doc.RightToLeft = Hebrew();
    Doc.Copies = 1;
    if (PeriodBand())
        RowH = 3.3;
    // Longer rosters get lower rows, so the box score stays on one page.
    const size_t most = std::max(Data.Home.Rows.size(), Data.Away.Rows.size());
    if (!Quintet() && most > kPaddedRows)
        RowH = std::max(2.7, RowH * static_cast<double>(kPaddedRows) / static_cast<double>(most));
    if (Italian() || French()) {
        // Players first, the team row after the last player.
        for (TBoxTeam* team : {&Data.Home, &Data.Away}) {
            auto& rows = team->Rows;
            if (rows.empty() || !IsTeamRow(rows.front()))
                continue;
            auto lastPlayer = std::find_if(rows.rbegin(), rows.rend(),
                                           [](const TRowEntry& e) { return e.Record.has_value(); });
            std::rotate(rows.begin(), rows.begin() + 1, lastPlayer.base());
        }
    }
    MakeLayout();
    PageHeader();
    PageFooter();
    for (int32_t side : {1, 2}) {
        const TBoxTeam& team = Data.Team(side);
        const TBoxTeam& other = Data.Team(3 - side);
        TeamHeader(team);
        for (size_t i = 0; i < team.Rows.size(); ++i)
            RowBand(team, other, i);
        if (Quintet())
            continue;
        TotalsBand(team);
        if (PeriodBand())
            PeriodBands(team);
        if (side == 1 && !Italian() && !French())
            ComparisonBand();
    }
    if (Italian())
        NoticeBand();
    return std::move(Doc);
}

void TBoxScoreBuilder::MakeLayout() {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    auto& c = L.Columns;
    if (!Quintet())
        c.push_back({"no", "", "", 6, Qt::AlignRight | Qt::AlignVCenter});
    c.push_back({"name", "", "", 0, left});
    if (French()) {
        c.push_back({"s5", "", "5d", 5, centre});
        c.push_back({"min", "", "Perc", 10, centre});
        c.push_back({"pts", "", "Pst", 7});
        for (auto [id, group] :
             {std::pair{"fg", "Tirs Tot."}, std::pair{"3", "3-pts"}, std::pair{"mid", "2 pts Ext."},
              std::pair{"close", "2 pts Int."}, std::pair{"dk", "Sch"}, std::pair{"ft", "FTS"}}) {
            c.push_back({std::string(id) + "ma", group, "R", 10, centre});
            c.push_back({std::string(id) + "p", group, "T%", 6});
        }
        c.push_back({"pf", "Foults", "F", 5.5});
        c.push_back({"fd", "Foults", "Fp", 5.5});
        c.push_back({"bk", "Blocks", "Blk", 5.5});
        c.push_back({"bkr", "Blocks", "H", 5.5});
        c.push_back({"or", "Rebs.", "O", 5.5});
        c.push_back({"dr", "Rebs.", "D", 5.5});
        c.push_back({"tr", "Rebs.", "T", 5.5});
        c.push_back({"st", "", "In", 6});
        c.push_back({"to", "", "Bp", 6});
        c.push_back({"as", "", "Pd", 6});
        c.push_back({"val", "", "Ev", 7});
    } else {
        if (!Quintet())
            c.push_back({"s5", "", "S5", 5, centre});
        c.push_back({"min", "", "Perc", Hebrew() || Quintet() ? 12.0 : 10.0, centre});
        c.push_back({"pts", "", "Pont", 7});
        for (auto [id, group] : {std::pair{"2", "2-pointers"}, std::pair{"3", "3-pointers"},
                                 std::pair{"fg", "FG"}, std::pair{"ft", "FTS"}}) {
            if (Italian()) {
                c.push_back({std::string(id) + "ma", group, "M/A", 10, centre});
            } else {
                c.push_back({std::string(id) + "m", group, "M", 7});
                c.push_back({std::string(id) + "a", group, "A", 6, left});
            }
            c.push_back({std::string(id) + "p", group, "%", 6});
        }
        c.push_back({"dr", "Rebs.", "D", 5.5});
        c.push_back({"or", "Rebs.", "O", 5.5});
        c.push_back({"tr", "Rebs.", "T", 5.5});
        c.push_back({"pf", "Foults", "F", 6.5});
        c.push_back({"fd", "Foults", "KF", 6.5});
        c.push_back({"st", "", "SzL", 6});
        c.push_back({"to", "", "EL", 6});
        c.push_back({"as", "", "As", 6});
        c.push_back({"bk", "Blocks", "Blk", 5.5});
        c.push_back({"bkr", "Blocks", "H", 5.5});
        if (Hebrew())
            c.push_back({"ind", "", "I", 5.5});
        if (Italian())
            c.push_back({"sch", "", "Sch", 6});
        c.push_back({"val", "", "VAL", 7});
        if (Italian()) {
            c.push_back({"oer", "", "OER", 7.5});
            c.push_back({"pm", "", "P/M", 7.5});
            c.push_back({"pmi", "", "+/-", 6});
        }
    }
    const double total = Doc.ContentWidthMm();
    double fixed = 0;
    for (const TColumn& col : c)
        fixed += col.Width;
    L.PanelW = Italian() ? 62.0 : French() ? 60.0 : Quintet() ? 0.0 : 76.0;
    for (TColumn& col : c)
        if (col.Id == "name")
            col.Width = total - fixed - L.PanelW - 2.0;
    double x = 0;
    for (const TColumn& col : c) {
        L.X.push_back(x);
        x += col.Width;
    }
    L.PanelX = x + 2.0;
}

std::string TBoxScoreBuilder::TeamName(const TBoxTeam& team) const {
    return Hebrew() ? Env.ClubOriginalName(team.WebID) : team.Name;
}

std::string TBoxScoreBuilder::PlayerName(const TPlayer& p) const {
    if (Hebrew()) {
        const std::string original = Env.PlayerOriginalName(p.WebID);
        if (!original.empty())
            return original;
    }
    return p.JatekosNev;
}

int32_t TBoxScoreBuilder::Valuation(const TPlayer& p) const {
    if (Quintet())
        return PlayerIndexValue(p, Env.Settings.Edition);
    if (Hebrew())
        return PlayerIndexValue(p, Env.Settings.Edition) + p.Indirect();
    return IsHungarian(Env) ? p.IBM : PlayerIndexValue(p, Env.Settings.Edition);
}

int32_t TBoxScoreBuilder::TeamValuation(const TBoxTeam& team) const {
    if (Hebrew())
        return TeamIndexValue(team.Totals, Env.Settings.Edition) + team.Totals.IndirectSteals;
    return IsHungarian(Env) ? team.Totals.IBM : TeamIndexValue(team.Totals, Env.Settings.Edition);
}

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
    if (Hebrew() && !Env.Settings.SwapResult)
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
    if (!Press()) {
        const auto periods = Game.PeriodScores();
        auto periodScore = [&](int32_t n) {
            return n <= 8 ? periods[static_cast<size_t>(n - 1)] : Game.PeriodScore(n);
        };
        std::string text = "(";
        if (Hebrew()) {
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
    if (Game.Crowd != 0)
        extra += Translate(kStrPrint, "Spectators:") + " " + QString::number(Game.Crowd);
    if ((Italian() || French()) && Game.Income != 0)
        extra += (extra.isEmpty() ? "" : "   ") + Translate(kStrPrint, "Incasso:") + " " +
                 QString::number(Game.Income);
    if (!extra.isEmpty())
        line(extra);

    // Minute scores at the right.
    const double sx = w - 100, nameW = 28, colW = 8;
    const int32_t q = Game.GameLength();
    const int32_t step = q == 12 ? 6 : 5;
    const double rowH = 4.2;
    double yy = 5;
    b.TextAt(QRectF(sx, yy, nameW, rowH), Translate(kStrPrint, "Teams/Mins"), 6,
             Qt::AlignLeft | Qt::AlignVCenter, true);
    for (int i = 1; i <= 8; ++i)
        b.TextAt(QRectF(sx + nameW + (i - 1) * colW, yy, colW, rowH),
                 QString::number((q == 12 ? 6 : 5) * i) + "'", 6, Qt::AlignCenter, true)
            .Tag = "minuteCaption";
    b.TextAt(QRectF(sx + nameW + 8 * colW, yy, colW, rowH), "OT", 6, Qt::AlignCenter, true);
    b.HLine(sx, w, yy + rowH);
    for (int32_t side : {1, 2}) {
        const double ry = yy + side * rowH;
        b.TextAt(QRectF(sx, ry, nameW, rowH), S2Q(TeamName(Data.Team(side))), 6.5,
                 Qt::AlignLeft | Qt::AlignVCenter, true);
        if (Press())
            continue;
        auto put = [&](int col, const TScore& s) {
            const int32_t mine = side == 1 ? s.Home : s.Away;
            const int32_t theirs = side == 1 ? s.Away : s.Home;
            b.TextAt(QRectF(sx + nameW + col * colW, ry, colW, rowH), QString::number(mine), 6.5,
                     Qt::AlignCenter, mine >= theirs)
                .Tag = "minute" + std::to_string(side) + "_" + std::to_string(col + 1);
        };
        for (int i = 1; i <= 8; ++i)
            if (Game.ElapsedUnits >= step * i * 4)
                put(i - 1, Game.PointsUntil(step * i));
        if (Game.ElapsedUnits > Game.RegulationUnits())
            put(8, Game.PointsUntil(100));
    }
    for (int i = 0; i <= 9; ++i)
        b.Lines.push_back({QPointF(sx + nameW + i * colW, yy),
                           QPointF(sx + nameW + i * colW, yy + 3 * rowH), 0.15});
    b.HLine(sx, w, yy + 3 * rowH);
    b.HLine(0, w, b.Height - 0.5, 0.4);
}

void TBoxScoreBuilder::PageFooter() {
    TBand& b = Doc.PageFooter;
    const bool sponsors = V == TBoxScoreVariant::Base || Quarter();
    // Quintet and press sheets: the other games' line and the notice, no sponsors.
    const bool otherGames = !Hebrew() && !Italian() && !French();
    const bool notice = !Italian() && !French();
    if (!sponsors && !otherGames && !notice) {
        b.Height = 0;
        return;
    }
    b.Height = 13;
    const double w = Doc.ContentWidthMm();
    if (sponsors) {
        QImage s1 = LoadReportPicture(Env.Settings.Sponsor1File, Doc);
        QImage s2 = LoadReportPicture(Env.Settings.Sponsor2File, Doc);
        if (!s1.isNull())
            b.Pictures.push_back({QRectF(0, 2, 46, 10), s1});
        if (!s2.isNull())
            b.Pictures.push_back({QRectF(w - 46, 2, 46, 10), s2});
    }
    if (otherGames && !Env.Settings.OtherGamesLine.empty())
        b.TextAt(QRectF(50, 1, w - 100, 4), S2Q(Env.Settings.OtherGamesLine), 6.5, Qt::AlignCenter);
    if (notice) {
        const double pt = Hebrew() ? 6.5 : 5.0;
        b.TextAt(QRectF(50, 5.5, w - 100, 7),
                 S2Q(Env.Translate(kStrPrint, "Statistics recorded live with Tallyhoop.") + "\n" +
                     Env.Translate(kStrPrint, "Unofficial until confirmed by the league.")),
                 pt, Qt::AlignCenter);
    }
}

void TBoxScoreBuilder::NoticeBand() {
    TBand b;
    b.Height = 7;
    b.TextAt(QRectF(0, 1, Doc.ContentWidthMm(), 6),
             S2Q(Env.Translate(kStrPrint, "Statistics recorded live with Tallyhoop.") + "\n" +
                 Env.Translate(kStrPrint, "Unofficial until confirmed by the league.")),
             5.0, Qt::AlignCenter);
    Doc.Bands.push_back(std::move(b));
}

void TBoxScoreBuilder::TeamHeader(const TBoxTeam& team) {
    TBand b;
    const bool coachHere = !Hebrew() && !Press() && !Quarter() && !Quintet();
    b.Height = coachHere ? 7.5 : 5;
    b.TextAt(QRectF(0, 0.5, 120, 4), S2Q(TeamName(team)), 9, Qt::AlignLeft | Qt::AlignVCenter,
             true);
    if (coachHere)
        b.TextAt(QRectF(0, 4.3, 120, 3),
                 S2Q((French() ? Env.Translate(kStrPrint, "Ent.:") + " " : "") + team.Coach), 6.5);
    Doc.Bands.push_back(std::move(b));
    CaptionBand(true);
}

void TBoxScoreBuilder::CaptionBand(bool withPanel) {
    TBand b;
    b.Height = 6;
    b.Shades.push_back({QRectF(0, 0, L.PanelX - 1, 6), 230});
    std::string lastGroup;
    for (size_t i = 0; i < L.Columns.size(); ++i) {
        const TColumn& c = L.Columns[i];
        if (!c.Group.empty() && c.Group != lastGroup) {
            double gw = 0;
            for (size_t j = i; j < L.Columns.size() && L.Columns[j].Group == c.Group; ++j)
                gw += L.Columns[j].Width;
            b.TextAt(QRectF(L.X[i], 0, gw, 3), Translate(kStrPrint, c.Group), kCaptionPt,
                     Qt::AlignCenter, true);
            b.Lines.push_back({QPointF(L.X[i] + 0.5, 3), QPointF(L.X[i] + gw - 0.5, 3), 0.1});
        }
        lastGroup = c.Group;
        if (!c.Caption.empty())
            b.TextAt(QRectF(L.X[i], 3, c.Width, 3), Translate(kStrPrint, c.Caption), kCaptionPt,
                     c.Align == (Qt::AlignLeft | Qt::AlignVCenter)
                         ? Qt::AlignLeft | Qt::AlignVCenter
                         : Qt::AlignCenter,
                     true);
    }
    if (withPanel && !French() && !Quintet() && !Press()) {
        const double pw = L.PanelW / 3;
        int i = 0;
        for (const char* cap : {"AS/TO", "ST/TO", "PF/FD"})
            b.TextAt(QRectF(L.PanelX + pw * i++, 3, pw, 3), Translate(kStrPrint, cap), kCaptionPt,
                     Qt::AlignCenter, true);
    }
    Doc.Bands.push_back(std::move(b));
}

void TBoxScoreBuilder::PutFigures(TBand& band, const TRowTexts& t, bool skipIdentity) {
    for (size_t i = 0; i < L.Columns.size(); ++i) {
        const TColumn& c = L.Columns[i];
        if (skipIdentity && (c.Id == "no" || c.Id == "name"))
            continue;
        auto it = t.Text.find(c.Id);
        if (it == t.Text.end() || it->second.empty())
            continue;
        TCell& cell = band.Text(L.X[i], c.Width, S2Q(it->second), kRowPt, c.Align);
        cell.Underline = t.Underlined.count(c.Id) > 0;
        cell.Tag = c.Id;
    }
}

void TBoxScoreBuilder::RowBand(const TBoxTeam& team, const TBoxTeam& other, size_t position) {
    TBand b;
    b.Height = RowH;
    if (position % 2 == 1)
        b.Shades.push_back({QRectF(0, 0, L.PanelX - 1, RowH), 244});
    const TRowEntry& entry = team.Rows[position];
    const bool teamRow = IsTeamRow(entry);
    if (entry.Record) {
        const TPlayer& p = *entry.Record;
        TRowTexts t;
        if (!Press()) {
            t = Figures(p, DotFor());
            const int32_t val = Valuation(p);
            t.Text["val"] = NumberCell(val, DotFor());
            t.Text["min"] = MinutesCell(p.PlayedTime) + (Quintet() && p.PlayedTime == 0 ? "+" : "");
            t.Text["ind"] = std::to_string(p.Indirect());
            t.Text["pm"] = p.PointsPerMinuteText('.');
            t.Text["pmi"] = NumberCell(p.Index(), DotFor());
            if (Italian() && !teamRow)
                MarkMaxima(t, p, team.Maxima, PlayerIndexValue(p, Env.Settings.Edition));
            if (p.Starter && !teamRow)
                t.Text["s5"] = Hebrew() ? "*" : French() ? "#" : "S";
        }
        if (teamRow) {
            // The key's leading blank only sorts the team row first.
            t.Text["name"] =
                Hebrew() ? Env.Translate(kStrPrint, entry.Key.substr(1)) : p.JatekosNev;
        } else {
            t.Text["no"] = p.JerseyText();
            t.Text["name"] = PlayerName(p);
        }
        PutFigures(b, t);
    }
    if (!Press() && !Quintet())
        SidePanel(b, team, other, position);
    Doc.Bands.push_back(std::move(b));
}

void TBoxScoreBuilder::SidePanel(TBand& b, const TBoxTeam& team, const TBoxTeam& other,
                                 size_t position) {
    const TTeamTotals& t = team.Totals;
    const TTeamTotals& o = other.Totals;
    const double x = L.PanelX, w = L.PanelW, h = RowH;
    auto caption = [&](const std::string& text, const std::string& value, bool bold = false) {
        b.TextAt(QRectF(x, 0, w * 0.78, h), Translate(kStrPrint, text), kPanelPt,
                 Qt::AlignLeft | Qt::AlignVCenter, bold);
        if (!value.empty())
            b.TextAt(QRectF(x + w * 0.78, 0, w * 0.22, h), S2Q(value), kPanelPt);
    };
    auto cells = [&](const std::vector<std::string>& texts, bool translate, bool bold) {
        const double cw = w / static_cast<double>(texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            b.TextAt(QRectF(x + cw * i, 0, cw, h),
                     translate ? Translate(kStrPrint, texts[i]) : S2Q(texts[i]), kPanelPt,
                     Qt::AlignCenter, bold);
    };
    const int64_t reb = int64_t(t.DefensiveRebounds) + t.OffensiveRebounds;
    const std::string offShare =
        SharePercentCell(t.OffensiveRebounds, int64_t(t.OffensiveRebounds) + o.DefensiveRebounds);
    const std::string defShare =
        SharePercentCell(t.DefensiveRebounds, int64_t(t.DefensiveRebounds) + o.OffensiveRebounds);
    const std::string totShare =
        SharePercentCell(reb, reb + o.DefensiveRebounds + o.OffensiveRebounds);
    const std::vector<std::string> ratios = {RatioCell(t.Assists, t.Turnovers),
                                             RatioCell(t.Steals, t.Turnovers),
                                             RatioCell(t.PersonalFouls, t.DrawnFouls)};
    // Starters' and bench shares over the player rows.
    auto group = [&](bool starters) {
        int64_t pts = 0, made = 0, att = 0, rebs = 0, time = 0, allTime = 0;
        for (const TRowEntry& row : team.Rows) {
            if (!row.Record || IsTeamRow(row))
                continue;
            const TPlayer& p = *row.Record;
            allTime += p.PlayedTime;
            if ((p.Starter != 0) != starters)
                continue;
            pts += p.Points;
            const int64_t m =
                int64_t(p.CloseMade) + p.MidRangeMade + p.ThreeMade + p.FreeThrowsMade;
            made += m;
            att += m + p.CloseMissed + p.MidRangeMissed + p.ThreeMissed + p.FreeThrowsMissed;
            rebs += int64_t(p.DefensiveRebounds) + p.OffensiveRebounds;
            time += p.PlayedTime;
        }
        return std::vector<std::string>{std::to_string(pts),  ShareCell(pts, t.Points),
                                        ShareCell(made, att), std::to_string(rebs),
                                        ShareCell(rebs, reb), ShareCell(time, allTime)};
    };
    // What each row of the panel shows: the French edition has no starters and bench block.
    using enum PanelLine;
    static constexpr PanelLine kFrench[] = {None,         None,      None,      RatioCaptions,
                                            FrenchRatios, OffShare,  DefShare,  TotShare,
                                            None,         CloseMade, FastBreak, SecondChance};
    static constexpr PanelLine kOthers[] = {
        Ratios,       OffShare,      DefShare,     TotShare,   StarterCaption,
        StarterHeads, StarterShares, BenchCaption, BenchHeads, BenchShares,
        BallRecover,  FastBreak,     SecondChance};
    const std::span<const PanelLine> lines =
        French() ? std::span<const PanelLine>(kFrench) : std::span<const PanelLine>(kOthers);
    switch (position < lines.size() ? lines[position] : None) {
    case RatioCaptions:
        cells({"Ratio", "AS/TO", "ST/TO", "PF/FD"}, true, true);
        break;
    case Ratios:
        cells(ratios, false, false);
        break;
    case FrenchRatios:
        cells({"", ratios[0], ratios[1], ratios[2]}, false, false);
        break;
    case OffShare:
        caption("Off. Rebs./Missed Shots", offShare);
        break;
    case DefShare:
        caption("Def. Rebs./Opp. Missed Shots", defShare);
        break;
    case TotShare:
        caption("Tot. Rebs./All Rebs.", totShare);
        break;
    case StarterCaption:
    case BenchCaption:
        caption(lines[position] == StarterCaption ? "Starters:" : "Bench:", "", true);
        break;
    case StarterHeads:
    case BenchHeads:
        cells({"Pts", "Pts%", "FG%", "Rebs", "Rebs%", "Min%"}, true, true);
        break;
    case StarterShares:
    case BenchShares:
        cells(group(lines[position] == StarterShares), false, false);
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
    b.Height = RowH + 0.8;
    b.HLine(0, L.PanelX - 1, 0.2, 0.3);
    TRowTexts t;
    std::string name = Env.Translate(kStrPrint, "Total");
    if (Hebrew() || Press() || Quarter())
        name += "   " + team.Coach;
    if (!Press()) {
        TPlayer r = TotalsAsRecord(team.Totals);
        t = Figures(r, DotFor());
        int64_t units = 0;
        for (const TRowEntry& e : team.Rows)
            if (e.Record)
                units += e.Record->PlayedTime;
        t.Text["min"] = MinutesCell(units);
        t.Text["val"] = NumberCell(TeamValuation(team), DotFor());
        t.Text["ind"] = std::to_string(team.Totals.IndirectSteals);
        const double x = L.PanelX, w = L.PanelW;
        b.TextAt(QRectF(x, 0.4, w * 0.78, RowH), Translate(kStrPrint, "Points in the paint"),
                 kPanelPt);
        b.TextAt(QRectF(x + w * 0.78, 0.4, w * 0.22, RowH),
                 S2Q(NumberCell(2 * static_cast<int64_t>(team.Totals.CloseMade), DotFor())),
                 kPanelPt, Qt::AlignRight | Qt::AlignVCenter, true);
        if (French()) {
            const int32_t lead =
                team.Side == 1 ? Data.Flow.BiggestHomeLead : -Data.Flow.BiggestAwayLead;
            b.Height += RowH;
            b.TextAt(QRectF(x, RowH + 0.4, w * 0.78, RowH),
                     Translate(kStrPrint, "Maximalis vezetes"), kPanelPt);
            b.TextAt(QRectF(x + w * 0.78, RowH + 0.4, w * 0.22, RowH), QString::number(lead),
                     kPanelPt);
        }
    }
    t.Text["name"] = name;
    for (auto& [id, text] : t.Text)
        if (id != "name")
            t.Underlined.erase(id);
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
        StripLoaded = true;
        QImage sponsor = LoadReportPicture(Env.Settings.Sponsor1File, Doc);
        if (!sponsor.isNull()) {
            Strip =
                sponsor.copy(0, 0, std::min(sponsor.width(), 270), std::min(sponsor.height(), 16))
                    .convertToFormat(QImage::Format_ARGB32);
            const QRgb olive = qRgb(128, 128, 0);
            for (int y = 0; y < Strip.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(Strip.scanLine(y));
                for (int x = 0; x < Strip.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == (olive & 0xFFFFFF))
                        line[x] = 0;
            }
            // The installation's own picture; plain white stands in for it quietly.
            const std::filesystem::path white = Env.Settings.PicturesDir / "whitebg.bmp";
            if (!Env.Settings.PicturesDir.empty())
                StripBackground = QImage(QString::fromStdString(white.string()));
        }
    }
    if (Strip.isNull())
        return;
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
    if (Italian()) {
        for (int32_t n = 1; n <= 4; ++n)
            parts.push_back({QString::number(n) + ". " + Translate(kStrPrint, "Negyed"),
                             PeriodTeamTotals(Game, side, n)});
        parts.push_back({Translate(kStrPrint, "Hosszabbítás"), PeriodTeamTotals(Game, side, 5)});
    } else {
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
        TPlayer r = TotalsAsRecord(parts[i].Totals);
        TRowTexts t = Figures(r, DotFor());
        t.Text.erase("min");
        t.Text["val"] = NumberCell(TeamIndexValue(parts[i].Totals, Env.Settings.Edition), DotFor());
        t.Text["name"] = Q2S(parts[i].Label);
        const std::string oer = TwoDecimals(r.PointsPerAttempt());
        if (Italian())
            t.Text["oer"] = oer;
        PutFigures(b, t);
        const double x = L.PanelX, w = L.PanelW;
        if (French() && i < 3) {
            const int32_t run = side == 1 ? f.LongestHomeRun : f.LongestAwayRun;
            const std::pair<const char*, std::string> extra[] = {
                {"Maximalis rohanas", std::to_string(run) + "-0"},
                {"Dontetlen", std::to_string(f.Ties)},
                {"Vezeto csap. valtas", std::to_string(f.LeadChanges)}};
            b.TextAt(QRectF(x, 0, w * 0.6, RowH), Translate(kStrPrint, extra[i].first), kPanelPt);
            b.TextAt(QRectF(x + w * 0.6, 0, w * 0.15, RowH), S2Q(extra[i].second), kPanelPt);
        } else if (French()) {
            b.TextAt(QRectF(x, 0, w * 0.3, RowH), S2Q(oer), kPanelPt);
        }
        if (!French() || i >= 3)
            SponsorStrip(b);
        Doc.Bands.push_back(std::move(b));
    }
}

void TBoxScoreBuilder::ComparisonBand() {
    TBand b;
    const double w = Doc.ContentWidthMm();
    QImage banner = LoadReportPicture(Env.Settings.BannerFile, Doc);
    b.Height = Press() ? 14 : 5 + 6 + 2 * RowH + 1;
    if (!banner.isNull()) {
        const QSizeF size =
            QSizeF(banner.size()).scaled(QSizeF(L.PanelW, b.Height - 2), Qt::KeepAspectRatio);
        b.Pictures.push_back({QRectF(w - size.width(), 1, size.width(), size.height()), banner});
    }
    b.TextAt(QRectF(0, 1, 80, 4), Translate(kStrPrint, "Team Comparison"), 8,
             Qt::AlignLeft | Qt::AlignVCenter, true);
    if (Press()) {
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
        TPlayer r = TotalsAsRecord(team.Totals);
        TRowTexts t = Figures(r, DotFor());
        int64_t units = 0;
        for (const TRowEntry& e : team.Rows)
            if (e.Record)
                units += e.Record->PlayedTime;
        t.Text["min"] = MinutesCell(units);
        t.Text["val"] = NumberCell(TeamValuation(team), DotFor());
        t.Text["ind"] = std::to_string(team.Totals.IndirectSteals);
        t.Text["name"] = TeamName(team);
        TBand line;
        line.Height = RowH;
        PutFigures(line, t);
        const double top = 11 + (side - 1) * RowH;
        for (TCell c : line.Cells) {
            c.Box.translate(0, top);
            c.Bold = c.Box.x() < L.X0("s5");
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
    t.Rows = BoxScoreRows(team, settings.OrderByName, &t.Maxima);
    t.Totals = team.Record.Totals;
    return t;
}

} // namespace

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
            if (!e.Record || e.Key.rfind(' ', 0) == 0)
                continue;
            auto it = plusMinus.find(e.Record->WebID);
            e.Record->ResetIndex();
            if (it != plusMinus.end())
                e.Record->AddToIndex(it->second);
        }
    }
    data.Flow = ComputeGameStatistics(game);
    return data;
}

TBoxScoreData PrepareQuarterReport(const TGame& game, const std::array<bool, 5>& periods,
                                   const TReportSettings& settings) {
    TGameReport report(game);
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
