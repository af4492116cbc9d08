#pragma once

#include "model/GameEvent.h"
#include "model/Player.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace th {

class TGame;
class TTeam;

// The history filter of one team.
struct TFilterArgument {
    uint8_t PlayerFilter = 0;
    uint8_t EventFilter = 0;
    int32_t PlayerID = 0;
    int32_t EventKind = 0;

    // "PlayerID = 17 and EventID = 1002"; empty when both filters are off.
    std::string FilterText() const;
};

// The table behind one history view: rows ordered by ID, an optional filter and a current row.
// Row numbers count from 1 over the rows that pass the filter; 0 means no current row.
class TTallyhoopHistory {
public:
    struct Row {
        int32_t ID = 0;
        std::string Caption; // at most 50 characters
        int32_t EventID = 0; // event kind
        int32_t PlayerID = -1;
    };

    // Ids shown on the nine visible lines; -1 for an empty line.
    std::array<int32_t, 9> LineIds{};

    void Add(int32_t id, const std::string& caption, int32_t playerId, int32_t kind);
    void Delete(int32_t id);
    void ChangeCaption(int32_t id, const std::string& caption);
    // ID of the last (visible) row; 0 when empty.
    int32_t LastId() const;
    void ShowNewest();
    void ApplyFilter(const TFilterArgument& filter);
    bool Filtered() const { return FilterOn; }
    const std::string& FilterText() const { return Filter; }
    void Up();
    void Down();
    // Moves to the row with this ID; false (and no move) when it is not visible.
    bool Locate(int32_t id);

    int32_t RecordCount() const;
    int32_t RecNo() const { return Current; }
    // Visible rows in order, from row `from` (1-based) on.
    std::vector<const Row*> VisibleRows() const;
    // Up to nine visible rows from the current one: what the view shows.
    std::vector<const Row*> ShownRows() const;
    const Row* Find(int32_t id) const;
    const std::vector<Row>& AllRows() const { return Rows; }

private:
    bool Passes(const Row& r) const;
    int32_t PositionOf(int32_t id) const; // 1-based among visible rows, 0 when absent

    std::vector<Row> Rows; // sorted by ID
    bool FilterOn = false;
    TFilterArgument Args;
    std::string Filter;
    int32_t Current = 0;
};

// The event history of one side of the console: numbered lines with copies of their events,
// the table that shows them, the selected event and the filter.
class TEventHistory {
public:
    struct Item {
        std::string Text; // "n: caption"
        TGameEvent Event; // copy as recorded; receives corrections
    };

    explicit TEventHistory(int32_t side = sideHome) : Side(side) {}

    int32_t Side;
    std::vector<Item> Items;
    TTallyhoopHistory Table;
    int32_t SelectedEvent = -1;
    TFilterArgument Filter;

    // Adds the line of a recorded event; consecutive clock ticks merge into one line.
    // `secText` and `minText` are the translated "sec" and "min".
    void AddHistoryEntry(const std::string& caption, const TGameEvent& event,
                         const std::string& secText = "sec", const std::string& minText = "min");
    // The text of c merged clock ticks: seconds below a minute, as a single tick's "+15 sec"
    // reads ("+45 sec"); minutes and seconds from a minute on ("+01:15 min").
    static std::string TickRunText(int32_t ticks, const std::string& secText,
                                   const std::string& minText);
    // History commands 1010, 1011, 1024, 1025 (page: 7 lines home, 6 away).
    void Move(int32_t command);
    void LineUp() { Table.Up(); }
    void LineDown() { Table.Down(); }
    // Line number in front of the first ":" of an item's text; 0 when not a number.
    static int32_t LineNumber(const std::string& text);
    // Selects the event of the line numbered `line`; false when no line has that number.
    bool SelectByLineNumber(int32_t line);
    Item* FindItem(int32_t eventId);
    // Removes the line of this event from the list and the table.
    void RemoveItem(int32_t eventId);
    void ApplyFilter();
    // Fills Table.LineIds from the rows the view shows, -1 for an empty line.
    void RedrawLines();

    // Deletes the selected event: statistics reversed, delete message logged and queued, event
    // taken out of the game's lists and this history. Ticks and substitutions are kept.
    // Returns true when something was deleted.
    bool DeleteSelectedHistoryEvent(TGame& game, TTeam& team);
    // Selects the newest line and deletes its event, then the cursor moves one line up.
    bool DeleteLastEvent(TGame& game, TTeam& team);

    // The OK of "Change event": reverses the old statistics, rebuilds message and caption for the
    // new kind, sub-kind, actor and position, applies the new statistics and hands the event to
    // the game. `newActor` nullptr keeps the event's actor; TeamEntry() moves the event to the
    // team. Returns the new caption; empty when the event is not here.
    std::string ChangeEvent(TGame& game, TTeam& team, int32_t eventId, int32_t newKind,
                            int32_t newSubKind, const TPlayer* newActor, int32_t x, int32_t y);

    // The list entry that stands for the team as a whole (id -1, jersey 0, "Csapat").
    static TPlayer TeamEntry(const TGame& game);

    // The shot position written in a message ("&x=" .. "&y=" .. "&time="); 0 when not a number.
    static void ReadShotPosition(const std::string& message, int32_t& x, int32_t& y);
};

} // namespace th
