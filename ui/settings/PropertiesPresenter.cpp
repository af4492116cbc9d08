/*
 * Copies the stored settings into the form state the dialog shows, lets the setters change that
 * state within fixed ranges, and on OK writes it back and saves. The constructor sorts languages
 * by description and teams by the collation of the stored language, then finds the indexes of the
 * stored language, port and team, each -1 when not found. ApplyToSettings turns those indexes back
 * into values, with a fallback for each one that is out of range, and clamps the live page port
 * again.
 */
#include "ui/settings/PropertiesPresenter.h"

#include "config/Properties.h"
#include "data/NameCollation.h"

#include <algorithm>
#include <cctype>

namespace th::ui {
namespace {

// True when both strings have the same length and each character pair matches after toupper.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Index of the first item that satisfies pred, or -1 when none does.
template <class T, class Pred> int IndexOf(const std::vector<T>& items, Pred pred) {
    const auto it = std::find_if(items.begin(), items.end(), pred);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

} // namespace

TPropertiesPresenter::TPropertiesPresenter(TfrmProperties& settings,
                                           std::vector<LanguageItem> languages,
                                           std::vector<TeamItem> teams,
                                           std::vector<std::string> ports)
    : settings_(settings) {
    const TfrmProperties& s = settings;
    PropertiesForm& f = form_;

    f.languages = std::move(languages);
    // A stable sort keeps the given order among languages with equal descriptions.
    std::stable_sort(f.languages.begin(), f.languages.end(),
                     [](const auto& a, const auto& b) { return a.description < b.description; });
    f.languageIndex =
        IndexOf(f.languages, [&](const LanguageItem& l) { return l.code == s.Language; });

    f.orderByName = s.OrderByName();
    f.length10 = s.GameLength == 10;
    f.length12 = s.GameLength == 12;
    f.autoSave = s.AutoSave;
    // Stored values outside the range are pulled inside, so the form always starts within limits.
    f.autoSavePerc = std::clamp(s.AutoSavePerc, kAutoSaveMin, kAutoSaveMax);
    // The minutes field is enabled only while autosave is on.
    f.autoSavePercEnabled = s.AutoSave;

    f.comPorts = std::move(ports);
    // Matched ignoring case, so a stored "com1" selects "COM1".
    f.comPortIndex =
        IndexOf(f.comPorts, [&](const std::string& p) { return SameIgnoringCase(p, s.ComPort); });

    f.serialMouse = s.UsesSerialMouse();
    f.systemMouse = s.SystemMouse;
    f.copies = std::clamp(s.NumberOfCopies, kCopiesMin, kCopiesMax);
    f.retries = std::clamp(s.NumberOfRetries, kRetriesMin, kRetriesMax);
    f.logo = s.ReportLogoFilename;
    f.banner = s.BannerFilename;
    f.sponsor1 = s.Sponsor1Filename;
    f.sponsor2 = s.Sponsor2Filename;
    f.proxyServer = s.ProxyServer;
    f.proxyPort = s.ProxyPort;
    f.proxyUser = s.ProxyUser;
    f.proxyPassword = s.ProxyPassword;
    f.activeAi = {s.UseActiveAi1, s.UseActiveAi2, s.UseActiveAi3, s.UseActiveAi4, s.UseActiveAi5};
    f.limitedTimeouts = s.LimitedTimeouts;
    f.dataDump = s.DataDump;
    f.dumpDirectory = s.DataDumpDirectory;
    f.deleteDump = s.DeleteDataDump;
    f.passiveAiVisible = {s.PassiveAi1Visible, s.PassiveAi2Visible, s.PassiveAi3Visible};
    f.checkNewVersion = s.CheckNewVersion;
    f.editionLine = EditionLine(s.Version);
    f.livePage = s.LivePage;
    f.livePageAddress = s.LivePageAddress;
    f.livePagePort = std::clamp(s.LivePagePort, kPortMin, kPortMax);

    f.teams = std::move(teams);
    NameCollation(s.Language).Sort(f.teams, [](const TeamItem& t) -> const std::string& {
        return t.name;
    });
    // A stored team that is not in the list leaves -1, and ApplyToSettings then writes -1.
    f.teamIndex = IndexOf(f.teams, [&](const TeamItem& t) { return t.id == s.MyTeam; });
}

void TPropertiesPresenter::SetAutoSave(bool on) {
    form_.autoSave = on;
    form_.autoSavePercEnabled = on;
}

// Ignored while autosave is off, so the form keeps its previous value.
void TPropertiesPresenter::SetAutoSavePerc(int minutes) {
    if (form_.autoSavePercEnabled)
        form_.autoSavePerc = std::clamp(minutes, kAutoSaveMin, kAutoSaveMax);
}

void TPropertiesPresenter::SetCopies(int copies) {
    form_.copies = std::clamp(copies, kCopiesMin, kCopiesMax);
}

void TPropertiesPresenter::SetRetries(int retries) {
    form_.retries = std::clamp(retries, kRetriesMin, kRetriesMax);
}

void TPropertiesPresenter::ApplyToSettings() {
    const PropertiesForm& f = form_;
    TfrmProperties& s = settings_;
    // False for -1 and for any index past the end.
    auto inRange = [](int index, size_t size) { return index >= 0 && size_t(index) < size; };

    // With no port selected, the stored port is cleared.
    s.ComPort = inRange(f.comPortIndex, f.comPorts.size()) ? f.comPorts[f.comPortIndex] : "";
    // Without a selection the language in use stays: an empty code would leave every text
    // untranslated.
    if (inRange(f.languageIndex, f.languages.size()))
        s.Language = f.languages[f.languageIndex].code;
    s.AutoSave = f.autoSave;
    // With autosave off, 1 is stored instead of the form's value.
    s.AutoSavePerc = f.autoSave ? f.autoSavePerc : 1;
    s.Rendezes = f.orderByName ? "RENDEZES_NEV" : "RENDEZES_MEZSZAM";
    // 12 only when length12 is set; otherwise 10, even if neither box is set.
    s.GameLength = f.length12 ? 12 : 10;
    s.NumberOfCopies = f.copies;
    s.ReportLogoFilename = f.logo;
    s.BannerFilename = f.banner;
    s.Input = f.serialMouse ? "INPUT_SERIALMOUSE" : "INPUT_KEYBOARD";
    s.SystemMouse = f.systemMouse;
    s.NumberOfRetries = f.retries;
    s.ProxyServer = f.proxyServer;
    s.ProxyPort = f.proxyPort;
    s.ProxyUser = f.proxyUser;
    s.ProxyPassword = f.proxyPassword;
    s.Sponsor1Filename = f.sponsor1;
    s.Sponsor2Filename = f.sponsor2;
    s.UseActiveAi1 = f.activeAi[0];
    s.UseActiveAi2 = f.activeAi[1];
    s.UseActiveAi3 = f.activeAi[2];
    s.UseActiveAi4 = f.activeAi[3];
    s.UseActiveAi5 = f.activeAi[4];
    s.LimitedTimeouts = f.limitedTimeouts;
    s.DataDump = f.dataDump;
    s.DataDumpDirectory = f.dumpDirectory;
    s.DeleteDataDump = f.deleteDump;
    s.PassiveAi1Visible = f.passiveAiVisible[0];
    s.PassiveAi2Visible = f.passiveAiVisible[1];
    s.PassiveAi3Visible = f.passiveAiVisible[2];
    s.CheckNewVersion = f.checkNewVersion;
    // Without a selected team, -1 is stored.
    s.MyTeam = inRange(f.teamIndex, f.teams.size()) ? f.teams[f.teamIndex].id : -1;
    s.LivePage = f.livePage;
    // The address is checked when the page starts; blanks around it are no part of it.
    const size_t first = f.livePageAddress.find_first_not_of(" \t");
    s.LivePageAddress = first == std::string::npos
                            ? std::string()
                            : f.livePageAddress.substr(
                                  first, f.livePageAddress.find_last_not_of(" \t") - first + 1);
    s.LivePagePort = std::clamp(f.livePagePort, kPortMin, kPortMax);
}

// The form is written into the settings first, so the save stores the dialog's values.
void TPropertiesPresenter::Ok() {
    ApplyToSettings();
    settings_.Save();
}

} // namespace th::ui
