#pragma once

#include "console/ConsoleView.h"
#include "console/PointerInput.h"
#include "model/Player.h"

#include <cstdint>
#include <string>
#include <vector>

namespace th {
class TGame;
class TTeam;
class TEventHistory;
} // namespace th

namespace th::console {

// The logic of the "Change event" dialog for one event of a side's history: the possible new
// actors, the chosen kind, sub-kind and shot position, the button frames and shot markers, and
// the correction on OK.
class ChangeEventEditor {
public:
    struct Item {
        std::string text;
        TPlayer player; // JatekosID -1 for the team entry
    };
    // Which picture a frame surrounds: a statistic kind 1001..1009, or the free-throw strip.
    struct Frame {
        bool visible = false;
        bool freeThrow = false;
        int32_t kind = 0;
        bool operator==(const Frame&) const = default;
    };

    // The court picture's place in the dialog.
    static constexpr int kCourtLeft = 231, kCourtTop = 8;

    // `eventId` must be in the history; throws std::invalid_argument otherwise.
    ChangeEventEditor(TGame& game, TEventHistory& history, int side, int32_t eventId);

    const std::vector<Item>& Items() const { return items_; }
    const std::string& ActorLabel() const { return actorLabel_; }
    int32_t OldKind() const { return oldKind_; }
    int32_t OldSubKind() const { return oldSub_; }
    int32_t NewKind() const { return newKind_; }
    int32_t NewSubKind() const { return newSub_; }
    int32_t X() const { return x_; }
    int32_t Y() const { return y_; }
    bool OkEnabled() const { return okEnabled_; }
    int Selected() const { return selected_; }
    const Frame& Navy() const { return navy_; }
    const Frame& Green() const { return green_; }
    const ShotMarker& MadeMarker() const { return made_; }
    const ShotMarker& MissedMarker() const { return missed_; }

    void ChooseKind(int32_t kind); // a statistic button
    void ChooseFreeThrow();
    // A button pressed on the court picture at picture point (px, py).
    void CourtPress(int px, int py, MouseButton button);
    void SelectItem(int index);
    void Reset(); // the reset picture
    // OK: corrects the event; returns the new caption (empty when nothing could be changed).
    std::string Ok();

private:
    void OpeningState();
    void ChangeCheck();
    void ShowOldPosition();

    TGame& game_;
    TEventHistory& history_;
    TTeam& team_;
    int side_;
    int32_t eventId_;
    bool homeEvent_ = false;
    std::vector<Item> items_;
    std::string actorLabel_;
    int32_t oldKind_ = 0, oldSub_ = 0, newKind_ = 0, newSub_ = 0;
    int32_t oldX_ = 0, oldY_ = 0, x_ = 0, y_ = 0;
    bool okEnabled_ = false;
    int selected_ = -1;
    Frame navy_, green_;
    ShotMarker made_, missed_;
};

} // namespace th::console
