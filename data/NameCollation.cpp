/*
 * Maps an interface language code to a Qt locale and wraps a QCollator built for it. Names are
 * compared, or turned into sort keys, after being read as UTF-8.
 */
#include "data/NameCollation.h"

#include <QLocale>

namespace th {

namespace {

// Only four codes are matched. "HUN" and any other code fall through to the Hungarian locale.
QLocale LocaleOf(std::string_view language) {
    if (language == "ENG")
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    if (language == "HEB")
        return QLocale(QLocale::Hebrew, QLocale::Israel);
    if (language == "ITA")
        return QLocale(QLocale::Italian, QLocale::Italy);
    if (language == "FRA")
        return QLocale(QLocale::French, QLocale::France);
    return QLocale(QLocale::Hungarian, QLocale::Hungary);
}

// The size is passed explicitly, so the view needs no terminating NUL.
QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

NameCollation::NameCollation(std::string_view language)
    : language_(language), collator_(LocaleOf(language)) {}

int NameCollation::Compare(std::string_view a, std::string_view b) const {
    return collator_.compare(Text(a), Text(b));
}

QCollatorSortKey NameCollation::Key(std::string_view name) const {
    return collator_.sortKey(Text(name));
}

} // namespace th
