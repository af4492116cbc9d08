#pragma once

#include "model/GameSettings.h"

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace th::reports {

struct TReportDocument;

// String types of the texts reports show (the translator's names).
inline constexpr std::string_view kStrPrint = "PRINT";
inline constexpr std::string_view kStrForm = "FORM";

// The settings the reports read.
struct TReportSettings {
    TEdition Edition = TEdition::English;
    bool OrderByName = true; // RENDEZES
    int Copies = 5;          // NUMBER_OF_COPIES
    std::string LogoFile;    // REPORT_LOGO_FILENAME
    std::string Sponsor1File;
    std::string Sponsor2File;
    std::string BannerFile;
    int TitleFontSize = 14;
    bool SwapResult = true;
    std::filesystem::path PicturesDir; // the installation's Pictures folder
    std::string OtherGamesLine;        // the other games' results, when online
};

// What a report needs from outside the game: settings, the translation of its captions and the
// original-script names of the master data. Every function may be left empty.
struct TReportEnvironment {
    TReportSettings Settings;
    // (string type, text) to the text in the user's language.
    std::function<std::string(std::string_view, std::string_view)> TranslateFn;
    std::function<std::string(const std::string&)> PlayerOriginalNameFn; // by player WebID
    std::function<std::string(const std::string&)> ClubOriginalNameFn;   // by club WebID

    std::string Translate(std::string_view type, std::string_view text) const;
    std::string PlayerOriginalName(const std::string& webId) const;
    std::string ClubOriginalName(const std::string& webId) const;
};

// A picture named in the settings; a blank name gives no picture, a missing or unreadable file
// gives no picture and a notice in the document.
QImage LoadReportPicture(const std::string& file, TReportDocument& doc);

} // namespace th::reports
