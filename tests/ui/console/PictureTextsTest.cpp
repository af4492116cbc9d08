// Every text the picture generator draws, in every shipped language: it has a translation and
// it fits its box.

#include "data/ShippedTranslations.h"
#include "tools/pictures/PictureSet.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using th::pictures::PictureSpec;

struct Drawn {
    std::set<std::string> keys;                  // texts asked of the translation
    std::map<std::string, QStringList> unfitted; // picture -> texts that overflowed
};

Drawn DrawAll(const QString& language) {
    Drawn drawn;
    const th::pictures::Translate shipped = th::pictures::ShippedTranslate(language);
    const th::pictures::Translate recording = [&](const char* text) {
        drawn.keys.insert(text);
        return shipped(text);
    };
    th::pictures::TakeUnfittedTexts();
    for (const PictureSpec& spec : th::pictures::AllPictures()) {
        const QImage image = th::pictures::DrawPicture(spec, language, recording);
        EXPECT_EQ(image.size(), spec.size) << spec.name;
        for (const QString& text : th::pictures::TakeUnfittedTexts())
            drawn.unfitted[spec.name] << text;
    }
    return drawn;
}

// (key, language) -> translation of the FORM rows.
std::map<std::pair<std::string, std::string>, std::string> FormRows() {
    std::map<std::pair<std::string, std::string>, std::string> rows;
    for (const auto& row : th::ShippedTranslations())
        if (row.type == "FORM")
            rows[{row.text, row.language}] = row.translated;
    return rows;
}

} // namespace

// A key is written in English or in Hungarian: an English key (its English row is the key
// itself) needs a Hungarian row as well, a Hungarian key is its own Hungarian text.
TEST(PictureTexts, EveryDrawnTextHasATranslationInEveryLanguage) {
    const auto rows = FormRows();
    for (auto lang : th::kShippedLanguages) {
        const std::string language(lang);
        const Drawn drawn = DrawAll(QString::fromStdString(language));
        EXPECT_GT(drawn.keys.size(), 40u) << language;
        for (const std::string& key : drawn.keys) {
            const auto english = rows.find({key, "ENG"});
            if (english == rows.end()) {
                ADD_FAILURE() << "no FORM row for picture text \"" << key << "\"";
                continue;
            }
            const bool needed = language != "HUN" || english->second == key;
            if (needed) {
                EXPECT_TRUE(rows.count({key, language}))
                    << "picture text \"" << key << "\" has no " << language << " row";
            }
        }
    }
}

TEST(PictureTexts, EveryDrawnTextFitsItsBox) {
    for (auto lang : th::kShippedLanguages) {
        const Drawn drawn = DrawAll(QString::fromLatin1(lang.data(), int(lang.size())));
        for (const auto& [picture, texts] : drawn.unfitted)
            ADD_FAILURE() << std::string(lang) << " " << picture << ": \""
                          << texts.join("\", \"").toStdString() << "\" overflows its box";
    }
}

TEST(PictureTexts, FitShrinksTheFontAndReportsWhatCannotFit) {
    QImage image(60, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    th::pictures::TakeUnfittedTexts();
    th::pictures::FitText(p, QRect(0, 0, 60, 20), "Bad pass", 30);
    EXPECT_LT(p.font().pixelSize(), 30);
    EXPECT_TRUE(th::pictures::TakeUnfittedTexts().empty());
    th::pictures::FitText(p, QRect(0, 0, 20, 6), "Visszajátszás", 10);
    EXPECT_EQ(th::pictures::TakeUnfittedTexts(), std::vector<QString>{"Visszajátszás"});
}
