/*
 * Builds the layout tables of the box-score family. Each variant's TBoxEdition starts as a copy of
 * Base() with a handful of fields overridden. Its column list is concatenated by Join from shared
 * constexpr column pieces. BoxEditionOf builds all seven editions once, in function-local statics,
 * and hands out references that stay valid for the rest of the program. BoxFigureTag finds a
 * figure's cell tag by indexing kTags with the enum's underlying value, so kTags must follow
 * TBoxFigure's declaration order entry for entry.
 */
#include "reports/BoxScoreEditions.h"

#include <initializer_list>
#include <iterator>

namespace th::reports {

namespace {

using F = TBoxFigure;
using P = TPanelLine;
// Short aliases keep the column tables readable; a column that names no alignment takes
// TBoxColumn's default, Right.
constexpr TColumnAlign L = TColumnAlign::Left;
constexpr TColumnAlign C = TColumnAlign::Centre;

// Indexed by TBoxFigure's value, so the position of each tag must match the enum: for example TwoM
// is the sixth enumerator (value 5) and gets kTags[5], "2m"; Indirect has value 37 and gets "ind".
constexpr std::string_view kTags[] = {
    "no",   "name",    "s5",     "min",  "pts",  "2m",  "2a",  "2ma", "2p",   "3m",  "3a",
    "3ma",  "3p",      "fgm",    "fga",  "fgma", "fgp", "ftm", "fta", "ftma", "ftp", "midma",
    "midp", "closema", "closep", "dkma", "dkp",  "dr",  "or",  "tr",  "pf",   "fd",  "st",
    "to",   "as",      "bk",     "bkr",  "ind",  "sch", "val", "oer", "pm",   "pmi"};

// Catches a figure added or removed without its tag, but a reordering of either list still passes
// and silently shifts every later tag.
static_assert(std::size(kTags) == kBoxFigureCount, "one tag per figure");

// The pieces the editions' column lists are made of.
using Cols = std::span<const TBoxColumn>;

// The jersey's empty caption makes CaptionBand print nothing above it; the name's width 0 is
// replaced in MakeLayout by whatever the other columns and the side panel leave.
constexpr TBoxColumn kIdentity[] = {
    {F::Jersey, "", "", 6}, {F::Name, "", "", 0, L}, {F::StarterMark, "", "S5", 5, C}};
// kMinutes and kMinutesWide differ only in width (10 against 12 mm); the Hebrew and Quintet
// editions take the wide one.
constexpr TBoxColumn kMinutes[] = {{F::Minutes, "", "Perc", 10, C}};
constexpr TBoxColumn kMinutesWide[] = {{F::Minutes, "", "Perc", 12, C}};
constexpr TBoxColumn kPoints[] = {{F::Points, "", "Pont", 7}};

// The four shot groups with made and attempted in cells of their own.
constexpr TBoxColumn kShotsSplit[] = {
    {F::TwoM, "2-pointers", "M", 7},       {F::TwoA, "2-pointers", "A", 6, L},
    {F::TwoPercent, "2-pointers", "%", 6}, {F::ThreeM, "3-pointers", "M", 7},
    {F::ThreeA, "3-pointers", "A", 6, L},  {F::ThreePercent, "3-pointers", "%", 6},
    {F::FieldGoalM, "FG", "M", 7},         {F::FieldGoalA, "FG", "A", 6, L},
    {F::FieldGoalPercent, "FG", "%", 6},   {F::FreeThrowM, "FTS", "M", 7},
    {F::FreeThrowA, "FTS", "A", 6, L},     {F::FreeThrowPercent, "FTS", "%", 6}};

// The same groups with made and attempted in one centred cell.
constexpr TBoxColumn kShotsJoined[] = {
    {F::TwoMA, "2-pointers", "M/A", 10, C},   {F::TwoPercent, "2-pointers", "%", 6},
    {F::ThreeMA, "3-pointers", "M/A", 10, C}, {F::ThreePercent, "3-pointers", "%", 6},
    {F::FieldGoalMA, "FG", "M/A", 10, C},     {F::FieldGoalPercent, "FG", "%", 6},
    {F::FreeThrowMA, "FTS", "M/A", 10, C},    {F::FreeThrowPercent, "FTS", "%", 6}};

// Consecutive columns with the same group text get one group caption spanning their summed widths,
// e.g. the two "Foults" columns get one 13 mm caption; the group is therefore only merged while
// the columns stay adjacent.
constexpr TBoxColumn kCounters[] = {{F::DefensiveRebounds, "Rebs.", "D", 5.5},
                                    {F::OffensiveRebounds, "Rebs.", "O", 5.5},
                                    {F::TotalRebounds, "Rebs.", "T", 5.5},
                                    {F::PersonalFouls, "Foults", "F", 6.5},
                                    {F::DrawnFouls, "Foults", "KF", 6.5},
                                    {F::Steals, "", "SzL", 6},
                                    {F::Turnovers, "", "EL", 6},
                                    {F::Assists, "", "As", 6},
                                    {F::Blocks, "Blocks", "Blk", 5.5},
                                    {F::BlocksReceived, "Blocks", "H", 5.5}};

// Appended by Base and Hebrew only; the Italian tail carries its own Valuation column, so Italian
// does not add this piece as well.
constexpr TBoxColumn kValuation[] = {{F::Valuation, "", "VAL", 7}};
// Only the Hebrew edition prints this column, matching its ComputedPlusIndirect valuation rule.
constexpr TBoxColumn kIndirect[] = {{F::Indirect, "", "I", 5.5}};
constexpr TBoxColumn kItalianTail[] = {{F::Dunks, "", "Sch", 6},
                                       {F::Valuation, "", "VAL", 7},
                                       {F::PointsPerAttempt, "", "OER", 7.5},
                                       {F::PointsPerMinute, "", "P/M", 7.5},
                                       {F::PlusMinus, "", "+/-", 6}};

// The French columns follow their own order and captions.
constexpr TBoxColumn kFrenchColumns[] = {{F::Jersey, "", "", 6},
                                         {F::Name, "", "", 0, L},
                                         {F::StarterMark, "", "5d", 5, C},
                                         {F::Minutes, "", "Perc", 10, C},
                                         {F::Points, "", "Pst", 7},
                                         {F::FieldGoalMA, "Tirs Tot.", "R", 10, C},
                                         {F::FieldGoalPercent, "Tirs Tot.", "T%", 6},
                                         {F::ThreeMA, "3-pts", "R", 10, C},
                                         {F::ThreePercent, "3-pts", "T%", 6},
                                         {F::MidRangeMA, "2 pts Ext.", "R", 10, C},
                                         {F::MidRangePercent, "2 pts Ext.", "T%", 6},
                                         {F::CloseMA, "2 pts Int.", "R", 10, C},
                                         {F::ClosePercent, "2 pts Int.", "T%", 6},
                                         {F::DunkMA, "Sch", "R", 10, C},
                                         {F::DunkPercent, "Sch", "T%", 6},
                                         {F::FreeThrowMA, "FTS", "R", 10, C},
                                         {F::FreeThrowPercent, "FTS", "T%", 6},
                                         {F::PersonalFouls, "Foults", "F", 5.5},
                                         {F::DrawnFouls, "Foults", "Fp", 5.5},
                                         {F::Blocks, "Blocks", "Blk", 5.5},
                                         {F::BlocksReceived, "Blocks", "H", 5.5},
                                         {F::OffensiveRebounds, "Rebs.", "O", 5.5},
                                         {F::DefensiveRebounds, "Rebs.", "D", 5.5},
                                         {F::TotalRebounds, "Rebs.", "T", 5.5},
                                         {F::Steals, "", "In", 6},
                                         {F::Turnovers, "", "Bp", 6},
                                         {F::Assists, "", "Pd", 6},
                                         {F::Valuation, "", "Ev", 7}};

// Copies the pieces in argument order into one owning vector, so each edition keeps its own column
// list; MakeLayout later copies it again before widening the name column.
std::vector<TBoxColumn> Join(std::initializer_list<Cols> parts) {
    std::vector<TBoxColumn> out;
    for (const Cols& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The quintet's rows are line-ups: no jersey and no starter mark.
constexpr TBoxColumn kLineup[] = {{F::Name, "", "", 0, L}};

// Read by row position: row i of a team shows kPanel[i], and rows past these 13 entries show no
// panel line. There is no RatioCaptions entry because Base prints the ratio captions in the
// caption band instead.
constexpr P kPanel[] = {P::Ratios,         P::OffShare,     P::DefShare,      P::TotShare,
                        P::StarterCaption, P::StarterHeads, P::StarterShares, P::BenchCaption,
                        P::BenchHeads,     P::BenchShares,  P::BallRecover,   P::FastBreak,
                        P::SecondChance};
// The French panel has no starters and bench block.
constexpr P kFrenchPanel[] = {
    P::None,     P::None,     P::None, P::RatioCaptions, P::RatiosUnderCaptions, P::OffShare,
    P::DefShare, P::TotShare, P::None, P::CloseMade,     P::FastBreak,           P::SecondChance};

// Sets every field explicitly, so each derived edition can copy it and override only what differs.
// Panel is a span over a constexpr array with static storage, so the editions can share it without
// owning it.
TBoxEdition Base() {
    TBoxEdition e;
    e.Title = "Team results";
    e.Columns = Join({kIdentity, kMinutes, kPoints, kShotsSplit, kCounters, kValuation});
    e.PanelWidth = 76;
    e.Panel = kPanel;
    e.RatioCaptionsInHeader = true;
    e.RowHeight = 3.7;
    e.ShrinkLongLists = true;
    e.TeamRowLast = false;
    e.Figures = true;
    e.ZeroDot = true;
    e.StarterMark = "S";
    e.MarkTeamBest = false;
    e.MarkEmptyLineup = false;
    e.Valuation = TValuationRule::EditionRule;
    e.OriginalNames = false;
    e.RightToLeft = false;
    e.AwayScoreFirst = false;
    e.PeriodLine = TPeriodLine::Forward;
    e.MinuteFigures = true;
    e.GateReceipts = false;
    e.Coach = TCoachPlace::TeamHeader;
    e.CoachPrefix = "";
    e.TotalsRow = true;
    e.LargestLead = false;
    e.PeriodBands = TPeriodBands::None;
    e.Comparison = TComparison::Totals;
    e.NoticeBand = false;
    e.Sponsors = true;
    e.OtherGames = true;
    e.Notice = true;
    e.NoticePointSize = 5.0;
    return e;
}

// The right-to-left edition: wider minutes, the Indirect column before VAL, and a valuation that
// adds the indirect steals. The period line is mirrored, the coach goes to the totals row, and the
// footer keeps only the notice, at a larger size.
TBoxEdition Hebrew() {
    TBoxEdition e = Base();
    e.Columns =
        Join({kIdentity, kMinutesWide, kPoints, kShotsSplit, kCounters, kIndirect, kValuation});
    e.ZeroDot = false;
    e.StarterMark = "*";
    e.Valuation = TValuationRule::ComputedPlusIndirect;
    e.OriginalNames = true;
    e.RightToLeft = true;
    e.AwayScoreFirst = true;
    e.PeriodLine = TPeriodLine::Mirrored;
    e.Coach = TCoachPlace::TotalsRow;
    e.Sponsors = false;
    e.OtherGames = false;
    e.NoticePointSize = 6.5;
    return e;
}

// Joined made/attempted cells and a 62 mm panel. MarkTeamBest only shows on joined shot cells,
// because MarkMaxima marks the MA figures. Quarter bands follow the totals, and the notice moves
// from the footer into a last band.
TBoxEdition Italian() {
    TBoxEdition e = Base();
    e.Columns = Join({kIdentity, kMinutes, kPoints, kShotsJoined, kCounters, kItalianTail});
    e.PanelWidth = 62;
    e.RowHeight = 3.3;
    e.TeamRowLast = true;
    e.MarkTeamBest = true;
    e.GateReceipts = true;
    e.PeriodBands = TPeriodBands::Quarters;
    e.Comparison = TComparison::None;
    e.NoticeBand = true;
    e.Sponsors = false;
    e.OtherGames = false;
    e.Notice = false;
    return e;
}

// Replaces the whole column list and panel. The panel prints its own RatioCaptions line, so the
// captions are turned off in the caption band. The largest lead is shown beside the totals row,
// and group and half bands follow it.
TBoxEdition French() {
    TBoxEdition e = Base();
    e.Columns = Join({kFrenchColumns});
    e.PanelWidth = 60;
    e.Panel = kFrenchPanel;
    e.RatioCaptionsInHeader = false;
    e.RowHeight = 3.3;
    e.TeamRowLast = true;
    e.StarterMark = "#";
    e.GateReceipts = true;
    e.CoachPrefix = "Ent.:";
    e.LargestLead = true;
    e.PeriodBands = TPeriodBands::GroupsAndHalves;
    e.Comparison = TComparison::None;
    e.Sponsors = false;
    e.OtherGames = false;
    e.Notice = false;
    return e;
}

// An empty sheet for the press: names only.
TBoxEdition Press() {
    // With Figures off, RowBand fills only the jersey and name cells. The empty panel makes
    // SidePanel return on every row, and the comparison band shows only the two team names.
    TBoxEdition e = Base();
    e.Title = "Team results for press";
    e.Panel = {};
    e.RatioCaptionsInHeader = false;
    e.Figures = false;
    e.StarterMark = "";
    e.PeriodLine = TPeriodLine::None;
    e.MinuteFigures = false;
    e.Coach = TCoachPlace::TotalsRow;
    e.Comparison = TComparison::NamesOnly;
    e.Sponsors = false;
    return e;
}

// The figures of the ticked periods in the base layout.
TBoxEdition Quarter() {
    // Only the title and the coach's place differ from Base; the selected periods are chosen by
    // the data passed in, not by the edition.
    TBoxEdition e = Base();
    e.Title = "Quarter report";
    e.Coach = TCoachPlace::TotalsRow;
    return e;
}

// One row per five-player line-up.
TBoxEdition Quintet() {
    // A panel width of 0 gives the name column all the room the panel would take. Computed
    // valuation and MarkEmptyLineup apply to line-up records; there is no coach, totals row or
    // comparison band.
    TBoxEdition e = Base();
    e.Title = "Bench team results";
    e.Columns = Join({kLineup, kMinutesWide, kPoints, kShotsSplit, kCounters, kValuation});
    e.PanelWidth = 0;
    e.Panel = {};
    e.RatioCaptionsInHeader = false;
    e.ShrinkLongLists = false;
    e.ZeroDot = false;
    e.StarterMark = "";
    e.MarkEmptyLineup = true;
    e.Valuation = TValuationRule::Computed;
    e.Coach = TCoachPlace::None;
    e.TotalsRow = false;
    e.Comparison = TComparison::None;
    e.Sponsors = false;
    return e;
}

} // namespace

// Valid only for real figures: passing TBoxFigure::Count would index one past the end of kTags.
std::string_view BoxFigureTag(TBoxFigure figure) {
    return kTags[static_cast<size_t>(figure)];
}

// All seven editions are built together on the first call, with the language's thread-safe static
// initialisation, and live until exit, so the returned reference may be kept.
const TBoxEdition& BoxEditionOf(TBoxScoreVariant variant) {
    static const TBoxEdition kBase = Base(), kHebrew = Hebrew(), kItalian = Italian(),
                             kFrench = French(), kPress = Press(), kQuarter = Quarter(),
                             kQuintet = Quintet();
    // Base breaks out to the shared return, so it and any value not listed here both get kBase.
    switch (variant) {
    case TBoxScoreVariant::Hebrew:
        return kHebrew;
    case TBoxScoreVariant::Italian:
        return kItalian;
    case TBoxScoreVariant::French:
        return kFrench;
    case TBoxScoreVariant::Press:
        return kPress;
    case TBoxScoreVariant::Quarter:
        return kQuarter;
    case TBoxScoreVariant::Quintet:
        return kQuintet;
    case TBoxScoreVariant::Base:
        break;
    }
    return kBase;
}

} // namespace th::reports
