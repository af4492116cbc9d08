/*
 * Translates user-visible texts through a per-instance cache that sits in front of the store's
 * translate table. On a cache miss it asks the store. A text with no row is added with an empty
 * translation and falls back to itself. The other members apply Translate with a fixed string
 * type: report captions, field labels and a bound closure. The cache is never refreshed by itself;
 * ClearCache must be called after the table changes.
 */
#include "data/Translator.h"

#include "data/DataModule.h"

namespace th {

std::string TTranslator::Translate(std::string_view type, std::string_view language,
                                   std::string_view text) {
    // An empty text returns at once and touches neither the store nor the cache.
    if (text.empty())
        return {};
    std::string key;
    key.reserve(type.size() + language.size() + text.size() + 2);
    // NUL separators keep the parts apart, so the keys for ("AB", "C") and ("A", "BC") differ.
    key.append(type).append(1, '\0').append(language).append(1, '\0').append(text);
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    std::string result(text);
    if (auto found = store_.FindTranslation(type, language, text)) {
        // A row whose translation is still empty counts as untranslated and keeps the source text.
        if (!found->empty())
            result = *found;
    } else {
        // A missing row is recorded with an empty translation. MissingTranslations then reports it
        // for every language that has no non-empty row.
        store_.AddTranslation(type, language, text, "");
    }
    // Fallback results are cached too. A translation added later is therefore not seen until
    // ClearCache.
    cache_.emplace(std::move(key), result);
    return result;
}

QString TTranslator::Translate(std::string_view type, std::string_view language,
                               const QString& text) {
    if (text.isEmpty())
        return text;
    // Both conversions are UTF-8, so the text reaches the table in the same form the std::string
    // overload uses.
    return QString::fromStdString(Translate(type, language, text.toStdString()));
}

std::function<std::string(std::string_view)> TTranslator::ForType(std::string_view type,
                                                                  std::string_view language) {
    // type and language are copied into the closure, so it outlives the caller's views. It
    // captures this, however, so the translator must outlive it.
    return [this, type = std::string(type), language = std::string(language)](
               std::string_view text) { return Translate(type, language, text); };
}

void TTranslator::TranslateReport(std::vector<std::string>& captions, std::string_view language) {
    for (auto& caption : captions)
        caption = Translate(kStrPrint, language, caption);
}

std::map<std::string, std::string> TTranslator::TranslateFieldLabels(std::string_view language) {
    std::map<std::string, std::string> out;
    // Equal labels under different fields, such as "Rövid név", hit the cache after the first
    // lookup.
    for (const auto& [field, label] : FieldDisplayLabels())
        out[field] = Translate(kStrDbTable, language, label);
    return out;
}

const std::map<std::string, std::string>& FieldDisplayLabels() {
    static const std::map<std::string, std::string> labels = {
        {"LigaNev", "Liga neve"},
        {"MusorLetezik", "Online liga"},
        {"EgyesuletNev", "Egyesület neve"},
        {"EgyesuletRovidNev", "Rövid név"},
        {"EgyesuletSzin", "Színek"},
        {"EgyesuletCim", "Cím"},
        {"EgyesuletTel", "Telefon"},
        {"EgyesuletCsarnok", "Csarnok"},
        {"EgyesuletCsarnokTelefon", "Csarnok telefon"},
        {"EgyesuletCsarnokFerohely", "Férőhely"},
        {"EgyesuletElnokNev", "Elnök"},
        {"EgyesuletTechNev", "Technikai vezető"},
        {"EgyesuletEdzoNev", "Edző"},
        {"EgyesuletGyozelmek", "Eredmények"},
        {"EgyesuletEredetiNev", "Eredeti név"},
        {"JatekosNev", "Név"},
        {"JatekosEgyesulet", "Egyesület"},
        {"JatekosRovidNev", "Rövid név"},
        {"Szuletes", "Születési dátum"},
        {"JatekosTestMagassag", "Magasság"},
        {"JatekosSuly", "Súly"},
        {"JatekosPoszt", "Poszt"},
        {"JatekosMezSzam", "Mezszám"},
        {"JatekosOrszagID", "Ország"},
        {"JatekosEredetiNev", "Eredeti név"},
        {"Datum", "Dátum"},
        {"Nap", "Nap"},
        {"Ora", "Időpont"},
        {"MerkozesKod", "Mérkőzés kód"},
        {"Note", "Megjegyzés"},
        {"Biro1", "Játékvezető 1"},
        {"Biro2", "Játékvezető 2"},
        {"Biro3", "Játékvezető 3"},
        {"HazaiCsapatNev", "Hazai csapat"},
        {"VendegCsapatNev", "Vendég csapat"},
        {"MerkozesLigaNev", "Liga"},
        {"MerkozesHazaiCsapatNev", "Hazai csapat"},
        {"MerkozesVendegCsapatNev", "Vendég csapat"},
    };
    return labels;
}

} // namespace th
