#pragma once

#include "common/HttpClient.h"
#include "updater/UpdateSettings.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace th {

// What the updater shows; the window implements it, tests record it.
class IUpdaterView {
public:
    virtual ~IUpdaterView() = default;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetProgress(int position) = 0; // 0 to 10
    virtual void SetInstalledVersion(const std::string& text) = 0;
    virtual void SetServerVersion(const std::string& text) = 0;
    virtual void SetCancelEnabled(bool enabled) = 0;
    virtual void ShowInformation(const std::string& text) = 0; // modal
    virtual void ShowError(const std::string& text) = 0;       // modal
    virtual void CloseForm() = 0;
    // Called while a download runs, so the window can repaint.
    virtual void KeepAlive() {}
};

struct TUpdaterTimeouts {
    long connectMs = 10000;
    long versionMs = 30000;   // setup.xml and setup.zip.sig
    long downloadMs = 900000; // setup.zip
};

// Replaces the main program and its reference lists in the program folder with the version on
// the update server, keeping backups, and starts the main program again.
class TUpdater {
public:
    static constexpr const char* kMainProgram = "Tallyhoop";
    static constexpr const char* kMainProgramBackup = "Tallyhoop.bak";
    static constexpr const char* kDataFile = "TallyhoopData.xml";
    static constexpr const char* kDataFileBackup = "TallyhoopData.bak";
    static constexpr const char* kVersionFile = "Tallyhoop.version";

    TUpdater(std::filesystem::path programFolder, TUpdateSettings settings, IUpdaterView& view);

    // Fetches setup.xml and installs when the server's version is newer than the installed one;
    // otherwise tells so, closes and starts the main program.
    void CheckForUpdate();
    // Downloads, verifies and extracts setup.zip into Temp, then installs.
    void DownloadAndInstall();
    // Puts the extracted files in place; on failure puts back what it replaced. True on success.
    bool Install();
    // Replaces one file of the program folder by its copy in Temp, keeping the old one under the
    // backup name. The new file is complete on disk before the old one is moved away. Returns
    // whether an old file was kept as backup. Throws on failure, having undone its own steps.
    bool ReplaceFile(const std::string& name, const std::string& backupName);
    // Renames the backup back to the name; throws on failure.
    void RestoreFile(const std::string& name, const std::string& backupName);
    // The installed main program's version, "" when unknown.
    std::string InstalledVersion() const;
    void StartMainProgram();

    // Starts the main program; replaced by tests. The default starts it detached.
    std::function<void(const std::filesystem::path& program)> startMainProgram;
    TUpdaterTimeouts timeouts;

    const std::filesystem::path& ProgramFolder() const { return folder_; }
    const TUpdateSettings& Settings() const { return settings_; }

private:
    HttpOptions UpdateServerRequest();
    void EndWithoutUpdate();
    void RemoveExtracted();

    std::filesystem::path folder_;
    TUpdateSettings settings_;
    IUpdaterView& view_;
    std::string serverVersion_;
    std::vector<std::filesystem::path> extracted_;
};

} // namespace th
