/*
 * Builds the report settings and environment from the program's properties, wiring translation and
 * original-name lookups to the given translator and data store when they are present. It also
 * fetches a one-line list of other games from the server.
 */
#include "reports/app/ReportSetup.h"

#include "config/Properties.h"
#include "data/DataModule.h"
#include "data/Translator.h"
#include "net/NetworkStatus.h"
#include "common/Cp1250.h"

namespace th::reports {

TReportSettings ReportSettingsFrom(const TfrmProperties& p,
                                   const std::filesystem::path& programDir) {
    TReportSettings s;
    s.Edition = p.Edition();
    s.OrderByName = p.OrderByName();
    s.Copies = p.NumberOfCopies;
    s.LogoFile = p.ReportLogoFilename;
    s.Sponsor1File = p.Sponsor1Filename;
    s.Sponsor2File = p.Sponsor2Filename;
    s.BannerFile = p.BannerFilename;
    // A title font size of zero or less falls back to 14.
    s.TitleFontSize = p.ReportTitleFontSize > 0 ? p.ReportTitleFontSize : 14;
    s.SwapResult = p.SwapResult;
    s.PicturesDir = programDir / "Pictures";
    return s;
}

TReportEnvironment ReportEnvironmentFrom(const TfrmProperties& p,
                                         const std::filesystem::path& programDir,
                                         TTranslator* translator, TdmMain* store) {
    TReportEnvironment env;
    env.Settings = ReportSettingsFrom(p, programDir);
    if (translator) {
        const std::string language = p.Language;
        // The language is copied now, so later changes to the properties do not reach this
        // function; without a translator, TranslateFn keeps its default.
        env.TranslateFn = [translator, language](std::string_view type, std::string_view text) {
            return translator->Translate(type, language, text);
        };
    }
    if (store) {
        // These lambdas keep the store pointer, so the store must outlive the environment.
        env.PlayerOriginalNameFn = [store](const std::string& webId) {
            return store->PlayerOriginalName(webId);
        };
        env.ClubOriginalNameFn = [store](const std::string& webId) {
            return store->ClubOriginalName(webId);
        };
    }
    return env;
}

std::string OtherGamesLine(const TfrmProperties& properties, const std::string& gameCode) {
    HttpTimeouts timeouts;
    timeouts.connect = std::chrono::milliseconds(2000); // a report is wanted within seconds
    timeouts.total = std::chrono::milliseconds(4000);
    // The server answers in Windows-1250, like every text it exchanges with the program.
    std::string line = Cp1250ToUtf8(QueryOtherGames(properties, gameCode, CheckOnline(), timeouts));
    // Tabs and line breaks become spaces, so the answer fits on one line.
    for (char& c : line)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return line;
}

} // namespace th::reports
