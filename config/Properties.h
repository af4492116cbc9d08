#pragma once

#include "model/GameSettings.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace th {

// The read-only line of the settings dialog: "Software version: English", or
// "Software version:" alone for an unknown identifier.
std::string EditionLine(std::string_view version);

// The interface language while the settings file holds none: the system locale's (LC_ALL,
// LC_MESSAGES, LANG, the first that is set) where it is one of the five, else the default.
std::string DefaultLanguage();

// Every option of tallyhoop.ini, read once at start; only the settings dialog's OK changes the
// fields and writes them back (Save). Keys without a dialog control are never written by Save.
class TfrmProperties {
public:
    // APPLICATION
    std::string Version{kVersionHebrew};
    std::string ServerName{kDefaultServerName};
    std::string ServerName2{kDefaultServerName};
    std::string UpdateServerName{"http://update.tallyhoop.net/update/"};
    std::string ComPort{"COM1"}; // at most 255 bytes
    std::string Language{"HUN"}; // when the file holds none: DefaultLanguage()
    bool AutoSave = true;
    int AutoSavePerc = 1;
    std::string Rendezes{"RENDEZES_NEV"};
    int GameLength = 10;
    int NumberOfRetries = 5;
    int SleeptimeBwSend = 350;
    int NumberOfCopies = 5;
    std::string ReportLogoFilename;
    std::string BannerFilename;
    bool SystemMouse = false; // stored as "SYSTEM_MOUSE_USE" / "SYSTEM_MOUSE_NOTUSE"
    bool FibaExport = false;
    std::string Input{"INPUT_SERIALMOUSE"};
    // CONNECTION
    std::string ProxyServer;
    std::string ProxyPort; // an integer as text, converted when the proxy is applied
    std::string ProxyUser;
    std::string ProxyPassword; // the plain password; stored in protected form
    // APPLICATION
    std::string Sponsor1Filename;
    std::string Sponsor2Filename;
    // ACTIVE_AI
    bool UseActiveAi1 = true;
    bool UseActiveAi2 = true;
    bool UseActiveAi3 = true;
    bool UseActiveAi4 = true;
    bool UseActiveAi5 = true;
    // APPLICATION
    bool LimitedTimeouts = true;
    bool CreateTempDataFiles = true;
    bool SwapResult = true;
    bool BlockUploadDisabled = false;
    bool DataDump = true;
    std::string DataDumpDirectory;
    bool DeleteDataDump = true;
    // PASSIVE_AI
    bool PassiveAi1Visible = true;
    bool PassiveAi2Visible = true;
    bool PassiveAi3Visible = true;
    // APPLICATION
    int LightSignalTimeout = 3;
    int EventparameterWaitTimeout = 3;
    int ReportTitleFontSize = 14;
    int MyTeam = -1;
    bool CheckNewVersion = true;
    // The live page on the local network: on or off, the address and port it listens on.
    bool LivePage = false;
    std::string LivePageAddress{"127.0.0.1"};
    int LivePagePort = 8088;
    // APPLICATION, for the updater: the public key that checks update signatures, on one line
    // (the base64 body of a PEM public key, or PEM with its line breaks written as "\n"), and
    // the installation's code for the master-data update. Never written by Save.
    std::string UpdatePublicKey;
    std::string UpdateCode;

    TfrmProperties() = default;

    // Reads the file (missing file or key: defaults; no LANGUAGE: DefaultLanguage()).
    // `passPhrase` keys the proxy password (VolumeSerialText of the current folder). Remembers
    // both for Save.
    void Load(const std::filesystem::path& iniFile, std::string passPhrase);

    // The dialog's OK: writes the keys the dialog edits, in its order, into the remembered
    // file, keeping every other line of it.
    void Save() const;
    void Save(const std::filesystem::path& iniFile, std::string_view passPhrase) const;

    const std::filesystem::path& SettingsFile() const { return file_; }

    // UpdatePublicKey as PEM text; empty when no key is set.
    std::string UpdatePublicKeyPem() const;

    bool OrderByName() const { return Rendezes == "RENDEZES_NEV"; }
    bool UsesSerialMouse() const { return Input == "INPUT_SERIALMOUSE"; }
    TEdition Edition() const { return EditionOf(Version); }

    // Every key with the text it has in the file (flags "YES"/"NO"), in reading order; the
    // proxy password is left out.
    std::vector<std::pair<std::string, std::string>> KeyValues() const;

    // What Load found wrong, one line per key ("APPLICATION/GAMELENGTH: ..."): a value out of
    // range or not a number took the default.
    const std::vector<std::string>& LoadProblems() const { return loadProblems_; }

    // The model's copy of the options: every key applied by name.
    TGameSettings ToGameSettings() const;

private:
    std::filesystem::path file_;
    std::string passPhrase_{"0"};
    std::vector<std::string> loadProblems_;
};

// Writes a complete tallyhoop.ini holding every key (those Save never writes included) with
// the values of `values`, in reading order, grouped by section.
void WriteDefaultSettingsFile(const std::filesystem::path& iniFile,
                              const TfrmProperties& values = TfrmProperties(),
                              std::string_view passPhrase = "0");

} // namespace th
