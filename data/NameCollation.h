#pragma once

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace th {

// Names in the order the interface language sorts them: in Hungarian "Horváth Ádám" comes
// before "Horváth Levente" and "Czakó" before "Csonka"; byte order would put "Á" after "Z".
class NameCollation {
public:
    // `language` is an interface language code ("HUN", "ENG", "HEB", "ITA", "FRA"); an unknown
    // code sorts as Hungarian, the default language.
    explicit NameCollation(std::string_view language = "HUN");

    const std::string& Language() const { return language_; }
    // Negative, zero or positive as `a` sorts before, with or after `b`.
    int Compare(std::string_view a, std::string_view b) const;
    bool Less(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }

    // Sorts `items` by the name `nameOf` gives, keeping the order of equal names.
    template <class T, class NameOf> void Sort(std::vector<T>& items, NameOf nameOf) const {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(items.size());
        for (const T& item : items)
            keys.push_back(Key(nameOf(item)));
        std::vector<size_t> order(items.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
        std::vector<T> sorted;
        sorted.reserve(items.size());
        for (size_t i : order)
            sorted.push_back(std::move(items[i]));
        items = std::move(sorted);
    }

    // A key whose comparison with other keys of this collation orders the names (for sorting
    // many names at once).
    QCollatorSortKey Key(std::string_view name) const;

private:
    std::string language_;
    QCollator collator_;
};

} // namespace th
