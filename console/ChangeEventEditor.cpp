/*
 * Holds the state of the dialog that changes one recorded event. The constructor reads the event
 * from the history, keeps its kind, subkind and shot position, and lists the team's players as
 * choices, sorted by text. The actions ChooseKind, ChooseFreeThrow, CourtPress and SelectItem set
 * the new values and then call ChangeCheck. ChangeCheck either restores the opening state or
 * enables OK and moves the frame from navy (the old choice) to green (the new one). Ok hands the
 * new values to the history.
 */
#include "console/ChangeEventEditor.h"

#include "console/CourtGeometry.h"
#include "model/Game.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace th::console {

namespace {
// Button kinds are the numeric range from evDefensiveRebound to evBlock, so new kinds must keep
// that order.
bool IsButtonKind(int32_t kind) {
    return kind >= evDefensiveRebound && kind <= evBlock;
}
bool IsShot(int32_t kind) {
    return kind == evShotMade || kind == evShotMissed;
}

// Only button kinds and free throws get a frame. Other shots are shown with markers on the court
// instead.
ChangeEventEditor::Frame FrameOf(int32_t kind, int32_t sub) {
    if (IsButtonKind(kind))
        return {true, false, kind};
    if (IsShot(kind) && sub == skFreeThrow)
        return {true, true, 0};
    return {};
}
} // namespace

ChangeEventEditor::ChangeEventEditor(TGame& game, TEventHistory& history, int side, int32_t eventId)
    : game_(game), history_(history), team_(game.Team(side)), side_(side), eventId_(eventId) {
    const TEventHistory::Item* item = history.FindItem(eventId);
    if (!item)
        throw std::invalid_argument("event " + std::to_string(eventId) + " is not in the history");
    const TGameEvent& ev = item->Event;
    oldKind_ = ev.Kind;
    oldSub_ = ev.SubKind;
    homeEvent_ = ev.Side == sideHome;
    TEventHistory::ReadShotPosition(ev.Message, oldX_, oldY_);
    // A position is kept only for shots. Any other kind starts at (0, 0).
    if (!IsShot(oldKind_))
        oldX_ = oldY_ = 0;
    x_ = oldX_;
    y_ = oldY_;

    const bool byName = game.Settings.OrderByName();
    const std::string csapat = game.Translate("FORM", "Csapat");
    auto text = [&](const TPlayer& p) {
        char jersey[16];
        std::snprintf(jersey, sizeof jersey, "%02d", p.JatekosMezSzam);
        return byName ? p.JatekosNev : std::string(jersey) + " " + p.JatekosNev;
    };
    // For an event with a player, the team entry is offered and the current actor is left out of
    // the list. A team event lists every player and no team entry.
    if (ev.PlayerID != -1) {
        const TPlayer teamEntry = TEventHistory::TeamEntry(game);
        items_.push_back({text(teamEntry), teamEntry});
        if (const TPlayer* own = team_.FindPlayer(ev.PlayerID))
            actorLabel_ = std::to_string(own->JatekosMezSzam) + " " + own->JatekosNev;
    } else {
        actorLabel_ = csapat;
    }
    for (const TPlayerList* list : {&team_.Court, &team_.Bench})
        for (const auto& e : *list)
            if (ev.PlayerID == -1 || e.Player.JatekosID != ev.PlayerID)
                items_.push_back({text(e.Player), e.Player});
    // Jerseys are zero-padded ("07"), so when sorting by jersey the numbers below 100 come out in
    // order. The stable sort keeps court players before bench players when their texts are equal.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.text < b.text; });
    OpeningState();
}

void ChangeEventEditor::ShowOldPosition() {
    // The message holds the home team's shots turned; the mask shows them from the away basket.
    const int mx = homeEvent_ ? kMaskWidth - oldX_ : oldX_;
    const int my = homeEvent_ ? 2 * 180 - oldY_ : oldY_;
    if (oldKind_ == evShotMade && oldSub_ != skFreeThrow)
        made_ = {true, {kCourtLeft + mx + 28, kCourtTop + my + 15}};
    else if (oldKind_ == evShotMissed && oldSub_ != skFreeThrow)
        missed_ = {true, {kCourtLeft + mx + 27, kCourtTop + my + 14}};
}

void ChangeEventEditor::OpeningState() {
    okEnabled_ = false;
    selected_ = -1;
    newKind_ = oldKind_;
    newSub_ = oldSub_;
    navy_ = green_ = Frame{};
    made_ = missed_ = ShotMarker{};
    navy_ = FrameOf(oldKind_, oldSub_);
    if (!navy_.visible)
        ShowOldPosition();
}

void ChangeEventEditor::ChangeCheck() {
    // Unchanged kind and subkind with no player chosen count as no change, even when the position
    // has moved. OK is then disabled again.
    if (newKind_ == oldKind_ && newSub_ == oldSub_ && selected_ < 0) {
        OpeningState();
        return;
    }
    okEnabled_ = true;
    navy_ = Frame{};
    green_ = FrameOf(newKind_, newSub_);
}

void ChangeEventEditor::ChooseKind(int32_t kind) {
    newKind_ = kind;
    ChangeCheck();
}

void ChangeEventEditor::ChooseFreeThrow() {
    newKind_ = evShotMade;
    newSub_ = skFreeThrow;
    ChangeCheck();
}

void ChangeEventEditor::CourtPress(int px, int py, MouseButton button) {
    if (px < 31 || px > 500 || py < 20 || py > 198)
        return;
    // Turns the press into mask coordinates. A press at (131, 69) gives (101, 50), and for a home
    // event that is stored as x = kMaskWidth − 101 and y = 310.
    const int mx = px - 30, my = py - 19;
    // The dialog's mask is the half court of the away basket.
    const int sub = my < 180 ? ShotSubKind(VerticalZoneAt(mx, my)) : 0;
    if (sub != 0)
        newSub_ = sub;
    // The stored position follows the press even when only the subkind changes, or when a middle
    // press leaves the kind as it is.
    x_ = homeEvent_ ? kMaskWidth - mx : mx;
    y_ = homeEvent_ ? 2 * 180 - my : my;
    if (button == MouseButton::Left)
        newKind_ = evShotMade;
    else if (button == MouseButton::Right)
        newKind_ = evShotMissed;
    ChangeCheck();
    // Markers are hidden after ChangeCheck, because OpeningState may have just redrawn the old
    // one.
    made_.visible = missed_.visible = false;
    if (newKind_ == evShotMade)
        made_ = {true, {kCourtLeft + px - 3, kCourtTop + py - 4}};
    else if (newKind_ == evShotMissed)
        missed_ = {true, {kCourtLeft + px - 4, kCourtTop + py - 5}};
}

void ChangeEventEditor::SelectItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return;
    selected_ = index;
    ChangeCheck();
}

void ChangeEventEditor::Reset() {
    OpeningState();
}

std::string ChangeEventEditor::Ok() {
    // A disabled OK returns empty text and changes nothing.
    if (!okEnabled_)
        return {};
    // With no player chosen, `actor` is null.
    const TPlayer* actor =
        selected_ >= 0 ? &items_[static_cast<size_t>(selected_)].player : nullptr;
    return history_.ChangeEvent(game_, team_, eventId_, newKind_, newSub_, actor, x_, y_);
}

} // namespace th::console
