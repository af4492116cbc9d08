// The translate table, for the translator.

#include "data/DataModule.h"
#include "data/DataModuleSql.h"
#include "data/ShippedTranslations.h"

namespace th {

using namespace sql;

// Gives nothing when no row matches and an empty string for a row still awaiting translation.
// Translator relies on that difference to decide whether to add the row.
std::optional<std::string>
TdmMain::FindTranslation(std::string_view type, std::string_view language, std::string_view text) {
    auto& q = Prepared("SELECT TranslatedString FROM translate WHERE StringType = ?"
                       " AND Language = ? AND NonTranslatedString = ? LIMIT 1");
    q.bindValue(0, Field(type, fieldwidth::StringType));
    q.bindValue(1, Field(language, fieldwidth::Language));
    q.bindValue(2, Field(text, fieldwidth::TranslateText));
    Exec(q, "Translate");
    return FirstRow(q, [](const QSqlQuery& q) { return S(q.value(0)); });
}

void TdmMain::AddTranslation(std::string_view type, std::string_view language,
                             std::string_view text, std::string_view translated) {
    // OR IGNORE, together with the unique key over type, language and text that the merge's ON
    // CONFLICT needs, leaves an existing row and its translation untouched.
    auto& q = Prepared("INSERT OR IGNORE INTO translate (StringType, Language,"
                       " NonTranslatedString, TranslatedString) VALUES (?, ?, ?, ?)");
    q.bindValue(0, Field(type, fieldwidth::StringType));
    q.bindValue(1, Field(language, fieldwidth::Language));
    q.bindValue(2, Field(text, fieldwidth::TranslateText));
    q.bindValue(3, Field(translated, fieldwidth::TranslateText));
    Exec(q, "Translate");
}

std::vector<std::pair<std::string, std::string>>
TdmMain::MissingTranslations(std::string_view language) {
    // Lists each (type, text) pair held in any language that has no non-empty translation in
    // `language`, once each, sorted. A pair with only an empty row in that language is listed.
    auto& q = Prepared("SELECT DISTINCT StringType, NonTranslatedString FROM translate t"
                       " WHERE NOT EXISTS (SELECT 1 FROM translate u WHERE"
                       " u.StringType = t.StringType AND u.NonTranslatedString ="
                       " t.NonTranslatedString AND u.Language = ? AND u.TranslatedString <> '')"
                       " ORDER BY StringType, NonTranslatedString");
    q.bindValue(0, Field(language, fieldwidth::Language));
    Exec(q, "MissingTranslations");
    std::vector<std::pair<std::string, std::string>> out;
    while (q.next())
        out.emplace_back(S(q.value(0)), S(q.value(1)));
    return out;
}

void TdmMain::LoadShippedTranslations() {
    const auto& rows = ShippedTranslations();
    // The database remembers which shipped table it holds, so a start does not redo the merge.
    qlonglong stamp = static_cast<qlonglong>(ShippedTranslationsStamp() & 0x7fffffff);
    // SQLite's user_version is a signed 32-bit value and starts at 0 in a new database. The mask
    // keeps it non-negative, and 1 replaces 0 so a fresh database never looks merged.
    if (stamp == 0)
        stamp = 1;
    QSqlQuery version(Connection());
    if (version.exec(QStringLiteral("PRAGMA user_version")) && version.next() &&
        version.value(0).toLongLong() == stamp)
        return;
    // The rows and the new user_version are written in one transaction, so the stamp is recorded
    // together with the rows.
    RunInTransaction([&] {
        // The conflict update fills only rows whose translation is still empty, so translations
        // made in the database survive a newer shipped table.
        auto& q = Prepared("INSERT INTO translate (StringType, Language, NonTranslatedString,"
                           " TranslatedString) VALUES (?, ?, ?, ?)"
                           " ON CONFLICT (StringType, Language, NonTranslatedString) DO UPDATE"
                           " SET TranslatedString = excluded.TranslatedString"
                           " WHERE translate.TranslatedString = ''");
        for (const auto& row : rows) {
            q.bindValue(0, Field(row.type, fieldwidth::StringType));
            q.bindValue(1, Field(row.language, fieldwidth::Language));
            q.bindValue(2, Field(row.text, fieldwidth::TranslateText));
            q.bindValue(3, Field(row.translated, fieldwidth::TranslateText));
            Exec(q, "LoadShippedTranslations");
        }
        ExecText(QStringLiteral("PRAGMA user_version = %1").arg(stamp), "LoadShippedTranslations");
    });
}

} // namespace th
