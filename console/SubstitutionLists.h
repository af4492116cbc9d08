#pragma once

#include "console/ConsoleKeys.h"

#include <string>
#include <vector>

namespace th::console {

// One item of the substitution dialog's lists: "jj : full name" and the jersey number.
struct SubstitutionItem {
    std::string text;
    int jersey = 0;
};

// The item text: the jersey text right-aligned in two characters, " : ", the full name.
std::string SubstitutionItemText(const std::string& jerseyText, const std::string& fullName);

// The lists and buttons of one team in the substitutions dialog. Both lists keep text order.
class SubstitutionLists {
public:
    void Fill(std::vector<SubstitutionItem> players);

    const std::vector<SubstitutionItem>& Left() const { return left_; }
    const std::vector<SubstitutionItem>& OnCourt() const { return onCourt_; }
    int LeftSelected() const { return leftSel_; }
    int OnCourtSelected() const { return courtSel_; }
    void SelectLeft(int index);
    void SelectOnCourt(int index);

    bool ChooseEnabled() const { return onCourt_.size() < 5 && !left_.empty(); }
    bool UnchooseEnabled() const { return !onCourt_.empty(); }

    // ">" and "<": move the selected item; nothing without a selection.
    void Choose();
    void Unchoose();
    // Double click or Enter in a list (Enter presses the button even when it is disabled).
    void ActivateLeft(bool enter);
    void ActivateOnCourt(bool enter);
    // A slot key in the left list: selects the slot's player and presses ">" when enabled.
    bool SlotKey(int slot, const KeySlots& slots);
    // "L5": back to the left list, then the players now on court (court order) are chosen.
    void LastFive(const std::vector<int>& courtJerseys);

    std::vector<int> ChosenJerseys() const;

private:
    static void InsertSorted(std::vector<SubstitutionItem>& list, SubstitutionItem item);
    std::vector<SubstitutionItem> left_, onCourt_;
    int leftSel_ = -1, courtSel_ = -1;
};

} // namespace th::console
