#pragma once

// The settings dialog's state and rules: the controls loaded from the settings object, kept in
// step while the operator edits, and written back by OK.

#include <array>
#include <string>
#include <vector>

namespace th {

class TfrmProperties;

namespace ui {

struct LanguageItem {
    std::string code, description;
};

struct TeamItem {
    std::string name; // EgyesuletNev
    int id = -1;      // CsapatID
};

// What the dialog's controls show. Indexes are -1 when nothing is selected.
struct PropertiesForm {
    std::vector<LanguageItem> languages; // sorted by description
    int languageIndex = -1;
    bool orderByName = true;
    bool length10 = true, length12 = false;
    bool autoSave = true;
    int autoSavePerc = 1;
    bool autoSavePercEnabled = true;
    std::vector<std::string> comPorts;
    int comPortIndex = -1;
    bool serialMouse = true;
    bool systemMouse = false;
    int copies = 5, retries = 5;
    std::string logo, banner, sponsor1, sponsor2;
    std::string proxyServer, proxyPort, proxyUser, proxyPassword;
    std::array<bool, 5> activeAi{true, true, true, true, true};
    bool limitedTimeouts = true;
    bool dataDump = true;
    std::string dumpDirectory;
    bool deleteDump = true;
    std::array<bool, 3> passiveAiVisible{true, true, true};
    bool checkNewVersion = true;
    std::string editionLine;
    std::vector<TeamItem> teams; // ordered by name
    int teamIndex = -1;
    bool livePage = false;
    std::string livePageAddress;
    int livePagePort = 8088;
};

inline constexpr int kAutoSaveMin = 1, kAutoSaveMax = 5;
inline constexpr int kCopiesMin = 1, kCopiesMax = 10;
inline constexpr int kRetriesMin = 1, kRetriesMax = 5;
inline constexpr int kPortMin = 1, kPortMax = 65535;

class TPropertiesPresenter {
public:
    // Loads the controls from `settings`. `ports` are the pointer ports of this machine.
    TPropertiesPresenter(TfrmProperties& settings, std::vector<LanguageItem> languages,
                         std::vector<TeamItem> teams, std::vector<std::string> ports);

    PropertiesForm& Form() { return form_; }
    const PropertiesForm& Form() const { return form_; }

    // "Enable auto save": the minutes follow it.
    void SetAutoSave(bool on);
    // Kept within each box's range.
    void SetAutoSavePerc(int minutes);
    void SetCopies(int copies);
    void SetRetries(int retries);

    // OK: the controls into the settings object, then the settings file. A file that cannot be
    // written throws; the fields are set by then.
    void Ok();

    // The controls into the fields only (Ok without writing).
    void ApplyToSettings();

private:
    TfrmProperties& settings_;
    PropertiesForm form_;
};

} // namespace ui
} // namespace th
