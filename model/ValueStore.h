#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace th {

// Named values kept in one short text "NAME=VALUE#NAME=VALUE#", so a fixed-size record can carry
// extra values without a change of layout. Names compare without regard to ASCII case.
class TValueStore {
public:
    TValueStore() = default;
    explicit TValueStore(std::string_view text) { Load(text); }

    // Replaces the pairs by those of `text`; later segments overwrite earlier ones. A last
    // segment without its "#" is read like the others.
    void Load(std::string_view text);
    std::string Save() const;

    // Empty text when absent.
    std::string Get(std::string_view name) const;
    // An empty value removes the pair.
    void Set(std::string_view name, std::string_view value);

    size_t Count() const { return Pairs.size(); }
    const std::vector<std::pair<std::string, std::string>>& Items() const { return Pairs; }

private:
    std::vector<std::pair<std::string, std::string>> Pairs;
};

} // namespace th
