#pragma once

// The members of the box-score family as data: what each prints, in which columns, with which
// side panel, bands and footer. One builder (BoxScoreReport.cpp) reads these tables.

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace th::reports {

// The members of the box-score family that share one layout.
enum class TBoxScoreVariant { Base, Hebrew, Italian, French, Press, Quarter, Quintet };

// What a cell of a row shows. "MA" is made and attempted in one cell, "M" and "A" the two
// halves of the pair in cells of their own.
enum class TBoxFigure : uint8_t {
    Jersey,
    Name,
    StarterMark,
    Minutes,
    Points,
    TwoM,
    TwoA,
    TwoMA,
    TwoPercent,
    ThreeM,
    ThreeA,
    ThreeMA,
    ThreePercent,
    FieldGoalM,
    FieldGoalA,
    FieldGoalMA,
    FieldGoalPercent,
    FreeThrowM,
    FreeThrowA,
    FreeThrowMA,
    FreeThrowPercent,
    MidRangeMA,
    MidRangePercent,
    CloseMA,
    ClosePercent,
    DunkMA,
    DunkPercent,
    DefensiveRebounds,
    OffensiveRebounds,
    TotalRebounds,
    PersonalFouls,
    DrawnFouls,
    Steals,
    Turnovers,
    Assists,
    Blocks,
    BlocksReceived,
    Indirect,
    Dunks,
    Valuation,
    PointsPerAttempt,
    PointsPerMinute,
    PlusMinus,
    Count
};
inline constexpr size_t kBoxFigureCount = static_cast<size_t>(TBoxFigure::Count);

// The cell tag of a figure (the name a test or a reader finds the cell by).
std::string_view BoxFigureTag(TBoxFigure figure);

enum class TColumnAlign { Left, Centre, Right };

// A column of the row bands: its figure, group caption, caption and width in mm. The name
// column's width 0 means "what the other columns leave".
struct TBoxColumn {
    TBoxFigure Figure;
    const char* Group;
    const char* Caption;
    double Width;
    TColumnAlign Align = TColumnAlign::Right;
};

// The lines of a team's side panel, one per row position.
enum class TPanelLine {
    None,
    RatioCaptions,
    Ratios,
    RatiosUnderCaptions, // the three ratios under RatioCaptions' last three captions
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

// Whose valuation the VAL column prints.
enum class TValuationRule {
    EditionRule,          // the stored one in the Hungarian edition, otherwise the computed one
    ComputedPlusIndirect, // the computed one plus the indirect steals
    Computed,
};

enum class TCoachPlace { None, TeamHeader, TotalsRow };
enum class TPeriodLine { None, Forward, Mirrored };
// The bands after a team's totals row.
enum class TPeriodBands { None, Quarters, GroupsAndHalves };
enum class TComparison { None, Totals, NamesOnly };

struct TBoxEdition {
    const char* Title;
    std::vector<TBoxColumn> Columns;
    // Side panel: its width in mm and its line for each row position (none beyond the list).
    double PanelWidth;
    std::span<const TPanelLine> Panel;
    bool RatioCaptionsInHeader; // "AS/TO", "ST/TO", "PF/FD" over the panel in the caption band

    // Rows.
    double RowHeight;
    bool ShrinkLongLists; // longer lists get lower rows to stay on one page
    bool TeamRowLast;     // players first, the team row after the last player
    bool Figures;         // false: the rows show jersey and name only
    bool ZeroDot;         // zeros print as dots
    const char* StarterMark;
    bool MarkTeamBest;    // underline each player's figures that equal the team's best
    bool MarkEmptyLineup; // "+" after the minutes of a row without played time
    TValuationRule Valuation;

    // Header.
    bool OriginalNames; // names from the master data in their original script
    bool RightToLeft;
    bool AwayScoreFirst; // the title's score reads away-home (unless the result is swapped)
    TPeriodLine PeriodLine;
    bool MinuteFigures; // the minute-score table's figures (the team names always)
    bool GateReceipts;
    TCoachPlace Coach;
    const char* CoachPrefix;

    // Bands.
    bool TotalsRow;
    bool LargestLead; // beside the totals row
    TPeriodBands PeriodBands;
    TComparison Comparison;
    bool NoticeBand; // the fixed notice in a last band instead of the footer

    // Page footer.
    bool Sponsors;
    bool OtherGames;
    bool Notice;
    double NoticePointSize;
};

const TBoxEdition& BoxEditionOf(TBoxScoreVariant variant);

} // namespace th::reports
