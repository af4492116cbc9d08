#pragma once

#include <string>

namespace th::console {

// The field of the "Set time" dialog.
class SetTimeValue {
public:
    // clockText: the game's four-character clock text ("1000"); quarterMinutes: 10 or 12.
    SetTimeValue(const std::string& clockText, int quarterMinutes);

    // Only digits, ':' and Enter reach the field; the field holds at most 5 characters.
    static bool AcceptsKey(char c) { return (c >= '0' && c <= '9') || c == ':' || c == '\r'; }
    // A text the field may hold while it is edited (typed over, pasted): digits and ':', at most
    // five characters.
    static bool AcceptsText(const std::string& text);
    void Type(char c);
    void SetText(const std::string& text) { text_ = text.substr(0, 5); }
    const std::string& Text() const { return text_; }
    // Leaving the field: digits only, four of them, capped at the quarter length, shown mm:ss.
    void Normalise();
    // The "mtime" value of the set-time message: the field's text without colons.
    std::string MessageTime() const;

private:
    std::string text_;
    std::string limit_;
};

} // namespace th::console
