/*
 * Edits the "Set time" field. Typing is limited to five accepted characters. Normalise then strips
 * colons, pads or trims to four digits, caps the value at the quarter length and shows it as
 * mm:ss.
 */
#include "console/SetTimeValue.h"

#include <algorithm>

namespace th::console {

namespace {
std::string WithoutColons(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ':'), s.end());
    return s;
}
std::string Shown(const std::string& four) {
    return four.substr(0, 2) + ":" + four.substr(2);
}
} // namespace

SetTimeValue::SetTimeValue(const std::string& clockText, int quarterMinutes)
    : limit_(quarterMinutes == 12 ? "1200" : "1000") {
    std::string t = ("0000" + clockText);
    text_ = Shown(t.substr(t.size() - 4));
}

bool SetTimeValue::AcceptsText(const std::string& text) {
    return text.size() <= 5 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c != '\r' && AcceptsKey(c); });
}

void SetTimeValue::Type(char c) {
    if (!AcceptsKey(c) || c == '\r' || text_.size() >= 5)
        return;
    text_ += c;
}

void SetTimeValue::Normalise() {
    std::string t = "0000" + WithoutColons(text_);
    t = t.substr(t.size() - 4);
    // The string comparison matches the numeric one because both sides have four digits: "1130"
    // against limit "1000" becomes "1000".
    if (t > limit_)
        t = limit_;
    text_ = Shown(t);
}

std::string SetTimeValue::MessageTime() const {
    return WithoutColons(text_);
}

} // namespace th::console
