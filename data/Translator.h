#pragma once

#include <QString>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace th {

class TdmMain;

// String types of the translate table.
inline constexpr std::string_view kStrForm = "FORM";
inline constexpr std::string_view kStrHint = "HINT";
inline constexpr std::string_view kStrMenu = "MENU";
inline constexpr std::string_view kStrTabset = "TABSET";
inline constexpr std::string_view kStrRg = "RG";
inline constexpr std::string_view kStrPrint = "PRINT";
inline constexpr std::string_view kStrDbTable = "DBTABLE";

// Every text the user sees is looked up by (string type, language, text); the text itself is
// the key and the fallback. A text the table does not hold yet is added with an empty
// translation, so the table collects what still needs translating.
class TTranslator {
public:
    explicit TTranslator(TdmMain& store) : store_(store) {}

    std::string Translate(std::string_view type, std::string_view language, std::string_view text);
    QString Translate(std::string_view type, std::string_view language, const QString& text);
    std::string Translate(std::string_view type, std::string_view language, const char* text) {
        return Translate(type, language, std::string_view(text));
    }

    // A translating function for code that knows nothing of the store (model captions).
    std::function<std::string(std::string_view)> ForType(std::string_view type,
                                                         std::string_view language);

    // Report label captions ("PRINT"), translated in place.
    void TranslateReport(std::vector<std::string>& captions, std::string_view language);

    // The display labels of the store's fields, by field name, translated ("DBTABLE").
    std::map<std::string, std::string> TranslateFieldLabels(std::string_view language);

    // Forgets remembered lookups (after the translate table was edited by other means).
    void ClearCache() { cache_.clear(); }

private:
    TdmMain& store_;
    std::map<std::string, std::string, std::less<>> cache_;
};

// The untranslated display label of every field of the store that has one, by field name.
const std::map<std::string, std::string>& FieldDisplayLabels();

} // namespace th
