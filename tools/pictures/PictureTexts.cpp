#include "data/ShippedTranslations.h"
#include "tools/pictures/PictureSet.h"

#include <map>
#include <memory>

namespace th::pictures {

Translate ShippedTranslate(const QString& language) {
    auto texts = std::make_shared<std::map<std::string, QString>>();
    for (const auto& row : ShippedTranslations())
        if (row.type == "FORM" && row.language == language.toStdString() && !row.translated.empty())
            (*texts)[row.text] = QString::fromStdString(row.translated);
    return [texts](const char* text) {
        auto it = texts->find(text);
        return it != texts->end() ? it->second : QString::fromUtf8(text);
    };
}

} // namespace th::pictures
