#pragma once

#include "tests/updater/UpdateServer.h"
#include "updater/Updater.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace th::test {

namespace fs = std::filesystem;

using TEntries = std::vector<std::pair<std::string, std::string>>;

std::string ReadText(const fs::path& file);
void WriteText(const fs::path& file, const std::string& text);
// A zip archive holding the entries, names stored as given.
std::string MakeZip(const TEntries& entries);
std::string SetupXml(const std::string& version);
// Files below `folder`, relative, sorted.
std::vector<std::string> ListFiles(const fs::path& folder);

// Records everything the updater shows.
class TRecordingView : public IUpdaterView {
public:
    std::vector<std::string> statuses;
    std::vector<int> progress;
    std::string installedVersion, serverVersion;
    bool cancelEnabled = true;
    std::vector<std::string> informations, errors;
    bool closed = false;

    void SetStatus(const std::string& t) override { statuses.push_back(t); }
    void SetProgress(int p) override { progress.push_back(p); }
    void SetInstalledVersion(const std::string& t) override { installedVersion = t; }
    void SetServerVersion(const std::string& t) override { serverVersion = t; }
    void SetCancelEnabled(bool e) override { cancelEnabled = e; }
    void ShowInformation(const std::string& t) override { informations.push_back(t); }
    void ShowError(const std::string& t) override { errors.push_back(t); }
    void CloseForm() override { closed = true; }
};

// A program folder with an installed 3.8.4.0, its tallyhoop.ini pointing at a local update
// server, and a release key the test made.
class UpdaterFixture : public ::testing::Test {
protected:
    static constexpr const char* kOldProgram = "#!/bin/sh\necho old program\n";
    static constexpr const char* kOldData = "<Tallyhoop><old/></Tallyhoop>\n";
    static constexpr const char* kNewProgram = "#!/bin/sh\necho new program\n";
    static constexpr const char* kNewData = "<Tallyhoop><new/></Tallyhoop>\n";

    void SetUp() override;
    void TearDown() override;

    void WriteIni(const std::string& updateServerName, const std::string& publicKey);
    // Serves setup.xml, setup.zip and its signature made with the test's key.
    void Publish(const std::string& version, const std::string& archive);
    std::unique_ptr<TUpdater> MakeUpdater();
    bool Requested(const std::string& file) const;
    // The program folder still holds exactly the old installation.
    void ExpectOldInstallation() const;

    fs::path dir_;
    TUpdateServer server_;
    std::string keyPem_;
    TRecordingView view_;
    std::vector<fs::path> started_;
};

} // namespace th::test
