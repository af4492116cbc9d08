/*
 * Keeps one team's two substitution lists: the players not yet chosen, and the chosen ones (up to
 * five through the enabled buttons). Both lists stay sorted by item text, and each has one
 * selection index where -1 means none. Fill loads every player into the left list. Choose and
 * Unchoose move the selected item to the other list and clear the source list's selection. The
 * activation, slot-key and "L5" helpers are built on those two moves, and ChosenJerseys reads the
 * chosen list back out in text order.
 */
#include "console/SubstitutionLists.h"

#include <algorithm>

namespace th::console {

// Two leading spaces plus keeping the last two characters right-aligns short text: "7" gives " 7",
// "23" stays "23", and longer text keeps only its last two characters, so "123" gives "23".
std::string SubstitutionItemText(const std::string& jerseyText, const std::string& fullName) {
    std::string j = "  " + jerseyText;
    return j.substr(j.size() - 2) + " : " + fullName;
}

void SubstitutionLists::InsertSorted(std::vector<SubstitutionItem>& list, SubstitutionItem item) {
    // upper_bound places the item after any item with equal text, so equal texts keep the order in
    // which they were inserted.
    auto pos = std::upper_bound(
        list.begin(), list.end(), item,
        [](const SubstitutionItem& a, const SubstitutionItem& b) { return a.text < b.text; });
    list.insert(pos, std::move(item));
}

void SubstitutionLists::Fill(std::vector<SubstitutionItem> players) {
    left_.clear();
    onCourt_.clear();
    for (auto& p : players)
        InsertSorted(left_, std::move(p));
    // After a fill the first item is selected, or nothing when there are no players; the chosen
    // list starts empty.
    leftSel_ = left_.empty() ? -1 : 0;
    courtSel_ = -1;
}

void SubstitutionLists::SelectLeft(int index) {
    // An out-of-range index clears the selection instead of being clamped.
    leftSel_ = index >= 0 && index < static_cast<int>(left_.size()) ? index : -1;
}

void SubstitutionLists::SelectOnCourt(int index) {
    courtSel_ = index >= 0 && index < static_cast<int>(onCourt_.size()) ? index : -1;
}

void SubstitutionLists::Choose() {
    if (leftSel_ < 0 || leftSel_ >= static_cast<int>(left_.size()))
        return;
    // The item is copied before the erase, because erasing invalidates the element it would
    // otherwise refer to.
    SubstitutionItem item = left_[leftSel_];
    left_.erase(left_.begin() + leftSel_);
    leftSel_ = -1;
    InsertSorted(onCourt_, std::move(item));
}

void SubstitutionLists::Unchoose() {
    if (courtSel_ < 0 || courtSel_ >= static_cast<int>(onCourt_.size()))
        return;
    SubstitutionItem item = onCourt_[courtSel_];
    onCourt_.erase(onCourt_.begin() + courtSel_);
    courtSel_ = -1;
    InsertSorted(left_, std::move(item));
}

void SubstitutionLists::ActivateLeft(bool enter) {
    // With enter set the move happens whatever ChooseEnabled says, because Choose itself checks
    // only the selection and not the five-player count.
    if (enter || ChooseEnabled())
        Choose();
}

void SubstitutionLists::ActivateOnCourt(bool enter) {
    if (enter || UnchooseEnabled())
        Unchoose();
}

bool SubstitutionLists::SlotKey(int slot, const KeySlots& slots) {
    // Slots are numbered from 1 up to kKeySlots, and a negative entry marks a slot that has no
    // jersey.
    if (slot < 1 || slot > kKeySlots || slots[slot - 1] < 0)
        return false;
    const int jersey = slots[slot - 1];
    // Only the first left item with the slot's jersey is taken. A jersey that is already chosen or
    // absent returns false. When ChooseEnabled is false the player is only selected, yet true is
    // still returned.
    for (size_t i = 0; i < left_.size(); ++i)
        if (left_[i].jersey == jersey) {
            leftSel_ = static_cast<int>(i);
            if (ChooseEnabled())
                Choose();
            return true;
        }
    return false;
}

void SubstitutionLists::LastFive(const std::vector<int>& courtJerseys) {
    while (!onCourt_.empty()) {
        // Always unchoosing the last item empties the chosen list without indexes shifting under
        // the loop.
        courtSel_ = static_cast<int>(onCourt_.size()) - 1;
        Unchoose();
    }
    // Jerseys are chosen in the given order, with no limit of five. A jersey not found in the left
    // list is skipped, and after the loop no left item is selected.
    for (int jersey : courtJerseys)
        for (size_t i = 0; i < left_.size(); ++i)
            if (left_[i].jersey == jersey) {
                leftSel_ = static_cast<int>(i);
                Choose();
                break;
            }
}

std::vector<int> SubstitutionLists::ChosenJerseys() const {
    std::vector<int> v;
    for (const auto& i : onCourt_)
        v.push_back(i.jersey);
    return v;
}

} // namespace th::console
