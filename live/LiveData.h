#pragma once

// What the live page shows, as JSON read straight from the game: the scoreboard, the box score
// of both teams, the history and the shots. Only what a printed box score shows anyway leaves
// the program: no messages, server addresses, game codes or player codes.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace th {
class TGame;
struct TGameEvent;
} // namespace th

namespace th::live {

using Json = nlohmann::ordered_json;

// (string type, text) to the text in the program's language.
using TranslateFn = std::function<std::string(std::string_view type, std::string_view text)>;

// Teams, score, period, clock, team fouls, time-outs, period scores and the game data of the
// box score's header.
Json GameJson(const TGame& game, const TranslateFn& translate);

// Both teams' box scores: the rows and totals of the printed box score with the same figures
// (the valuation as the edition prints it), and the team ratios of its side panel.
Json BoxScoreJson(const TGame& game);

// The events the consoles' histories show, in recording order: the clock steps and the teams'
// events of the game's history list, with the substitutions and time-outs of the event log (the
// console lists them, the history list does not).
std::vector<const TGameEvent*> ShownEvents(const TGame& game);

// The shown events after the one with id `since` (when no event has that id: those with a
// greater id; `since` < 0: all).
Json EventsJson(const TGame& game, int64_t since = -1);
// One history event.
Json EventJson(const TGame& game, const TGameEvent& event);

// The shots with a court position, with their centre on the shot chart's full-court picture.
Json ShotsJson(const TGame& game);

// The page's own texts in the program's language, and its writing direction.
Json TextsJson(const TranslateFn& translate, std::string_view language);

// The browser language tag of a LANGUAGE code ("HEB" is "he"); "en" for an unknown code.
std::string LanguageTag(std::string_view language);
bool RightToLeft(std::string_view language);

} // namespace th::live
