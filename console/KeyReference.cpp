/*
 * Builds the key reference as titled sections of key-and-text rows taken from the key tables,
 * passing every title and text through the optional translator. AddRow merges keys whose
 * translated text is equal into one row, so each action appears once in its section. In keyboard
 * mode the sections are home players, away players, function keys, events and shots, in that
 * order; otherwise there is only the function-key section, without the keyboard-only entries.
 */
#include "console/KeyReference.h"

namespace th::console {

namespace {

// Keys that do the same thing share one row.
void AddRow(std::vector<KeyReferenceRow>& rows, const std::string& cap, const std::string& text) {
    // Linear search over the rows built so far; merging compares translated text, so F5 then F6
    // with the same text yield one row with keys "F5 F6".
    for (KeyReferenceRow& r : rows)
        if (r.text == text) {
            r.keys += " " + cap;
            return;
        }
    rows.push_back({cap, text});
}

} // namespace

KeyReference BuildKeyReference(const KeyReferenceInput& input) {
    // Without a translator the untranslated key text is shown.
    const auto tr = [&](const std::string& key) {
        return input.translate ? input.translate(key) : key;
    };
    KeyReference ref;
    if (input.keyboardMode) {
        const char* titles[2] = {"Home players", "Away players"};
        for (int team = 1; team <= 2; ++team) {
            KeyReferenceSection s{tr(titles[team - 1]), {}};
            if (input.players) {
                // Player rows are pushed directly rather than through AddRow, so two players are
                // never merged; team 1 reads players[0], team 2 players[1].
                for (const auto& [key, player] : (*input.players)[static_cast<size_t>(team - 1)])
                    s.rows.push_back({KeyCap(key), player});
            } else {
                std::string caps;
                // Caps of slots 1..kKeyedSlots joined by single spaces, with no leading space.
                for (int slot = 1; slot <= kKeyedSlots; ++slot)
                    caps.append(slot > 1 ? " " : "").append(KeyCap(KeyOfSlot(team, slot)));
                s.rows.push_back({caps, tr("Jerseys 4 to 15 in this order; other numbers take "
                                           "the free keys from the last one back")});
            }
            ref.push_back(std::move(s));
        }
    }
    KeyReferenceSection commands{tr("Function keys"), {}};
    // In mouse mode the keyboard-only commands are dropped.
    for (const CommandKey& c : CommandKeys())
        if (input.keyboardMode || !c.keyboardOnly)
            AddRow(commands.rows, KeyCap(c.key), tr(c.text));
    if (input.keyboardMode) {
        AddRow(commands.rows, "Alt", tr("With Alt held: enter during the intermission"));
        AddRow(commands.rows, "Ctrl", tr("With Ctrl held: the shot follows an offensive rebound"));
    }
    ref.push_back(std::move(commands));
    if (input.keyboardMode) {
        KeyReferenceSection events{tr("Events of the selected player or team"), {}};
        for (const EventKey& e : EventKeys())
            AddRow(events.rows, KeyCap(e.key), tr(e.text));
        ref.push_back(std::move(events));
        KeyReferenceSection shots{tr("Shots of the selected player"), {}};
        for (const ShotKey& s : ShotKeys())
            AddRow(shots.rows, KeyCap(s.key), tr(s.text));
        ref.push_back(std::move(shots));
    }
    return ref;
}

} // namespace th::console
