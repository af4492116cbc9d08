/*
 * Drives TUpdater::CheckForUpdate end to end against the fixture's local server. It checks what
 * the recording view shows, which program start was requested, and what is left in the program
 * folder. The cases cover a successful install with backups, server versions that are not newer,
 * unusable version answers, failed downloads and signatures, archives that are broken or whose
 * entries point outside the folder, install failures that must put the old files back, and a real
 * start of the main program. The message constants are the exact texts compared against, matching
 * LANGUAGE=ITA in the fixture's ini.
 */
#include "tests/updater/UpdaterFixture.h"
#include "updater/UpdateSignature.h"

#include <sys/stat.h>
#include <unistd.h>

namespace th::test {
namespace {

const std::string kUpdateError = "Si è verificato un errore durante l'aggiornamento.";
const std::string kInstalled = "La nuova versione è stata correttamente installata.";
const std::string kDownloadFailed = "Impossibile download la nuova versione del programma.";
const std::string kExtractFailed = "Impossibile estratto di una nuova versione del programma.";
const std::string kRestored = "Si è verificato un errore durante l'aggiornamento. È stata "
                              "ripristinata la versione precedente.";

class UpdaterFlow : public UpdaterFixture {
protected:
    TEntries NewRelease() const {
        // The two files an install needs. A release missing one of them fails during installation.
        return {{"Tallyhoop", kNewProgram}, {"TallyhoopData.xml", kNewData}};
    }

    // Nothing installed, the window stays open with Cancel enabled, the program is not started.
    void ExpectStoppedWith(const std::string& status) {
        // Shared checks for a run that stops before anything is swapped: exactly one error, a last
        // status naming the stage, no backups, and Temp empty or absent, since ListFiles gives an
        // empty list for a missing folder.
        EXPECT_EQ(view_.errors, std::vector<std::string>{kUpdateError});
        EXPECT_TRUE(view_.informations.empty());
        ASSERT_FALSE(view_.statuses.empty());
        EXPECT_EQ(view_.statuses.back(), status);
        EXPECT_TRUE(view_.cancelEnabled);
        EXPECT_FALSE(view_.closed);
        EXPECT_TRUE(started_.empty());
        ExpectOldInstallation();
        EXPECT_FALSE(fs::exists(dir_ / "Tallyhoop.bak"));
        EXPECT_FALSE(fs::exists(dir_ / "TallyhoopData.bak"));
        EXPECT_EQ(ListFiles(dir_ / "Temp"), std::vector<std::string>{});
    }
};

TEST_F(UpdaterFlow, NewerVersionIsInstalledWithBackupsAndTheProgramRestarted) {
    // As text "3.10.0.0" sorts before "3.8.4.0"; as numbers it is newer.
    Publish("3.10.0.0", MakeZip({{"Tallyhoop", kNewProgram},
                                 {"TallyhoopData.xml", kNewData},
                                 {"docs/readme.txt", "release notes"}}));
    fs::create_directories(dir_ / "Temp");
    // A stale file in Temp checks that leftovers from an earlier attempt do not stop extraction;
    // Temp must be empty afterwards.
    WriteText(dir_ / "Temp" / "Tallyhoop", "stale copy from an earlier attempt");
    auto updater = MakeUpdater();
    updater->CheckForUpdate();

    EXPECT_EQ(view_.statuses, (std::vector<std::string>{
                                  "Download update informations.", "Download la nuova versione.",
                                  "Estrarre la nuova versione.", "Installazione nuova versione."}));
    // One progress value per stage, matching the four statuses above.
    EXPECT_EQ(view_.progress, (std::vector<int>{2, 5, 8, 10}));
    EXPECT_EQ(view_.installedVersion, "3.8.4.0");
    EXPECT_EQ(view_.serverVersion, "3.10.0.0");
    EXPECT_TRUE(view_.errors.empty());
    EXPECT_EQ(view_.informations, std::vector<std::string>{kInstalled});
    EXPECT_TRUE(view_.closed);
    EXPECT_FALSE(view_.cancelEnabled);
    EXPECT_EQ(started_, std::vector<fs::path>{dir_ / "Tallyhoop"});

    EXPECT_EQ(ReadText(dir_ / "Tallyhoop"), kNewProgram);
    EXPECT_EQ(ReadText(dir_ / "TallyhoopData.xml"), kNewData);
    EXPECT_EQ(ReadText(dir_ / "Tallyhoop.bak"), kOldProgram);
    EXPECT_EQ(ReadText(dir_ / "TallyhoopData.bak"), kOldData);
    EXPECT_EQ(ReadText(dir_ / "Tallyhoop.version"), "3.10.0.0\n");
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "Tallyhoop").c_str(), &st), 0);
    // The installed program must be executable by everyone and writable only by its owner.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_TRUE(fs::is_empty(dir_ / "Temp"));
    // docs/readme.txt from the archive does not appear here, so only the program, data and version
    // files end up in the folder.
    EXPECT_EQ(ListFiles(dir_), (std::vector<std::string>{"Tallyhoop", "Tallyhoop.bak",
                                                         "Tallyhoop.version", "TallyhoopData.bak",
                                                         "TallyhoopData.xml", "tallyhoop.ini"}));

    auto requests = server_.Requests();
    ASSERT_FALSE(requests.empty());
    // The first request is the one for setup.xml, and it must carry these two headers.
    EXPECT_NE(requests[0].headers.find("User-Agent: Mozilla/3.0 (compatible; Indy Library)"),
              std::string::npos);
    EXPECT_NE(requests[0].headers.find("Accept: text/html, */*"), std::string::npos);

    // The next start finds the installed version current and installs nothing again.
    view_ = {};
    started_.clear();
    MakeUpdater()->CheckForUpdate();
    EXPECT_EQ(view_.informations, std::vector<std::string>{kUpdateError});
    EXPECT_EQ(view_.installedVersion, "3.10.0.0");
    EXPECT_EQ(started_.size(), 1u);
    EXPECT_EQ(ReadText(dir_ / "Tallyhoop.bak"), kOldProgram);
}

TEST_F(UpdaterFlow, SameOrOlderServerVersionInstallsNothingAndRestartsTheProgram) {
    struct Case {
        const char* installed;
        const char* server;
    };
    for (Case c : {Case{"3.8.4.0", "3.8.4.0"}, Case{"3.8.4.0", "3.8.3.9"},
                   Case{"3.8.3.32", "3.8.3.4"}, Case{"3.9.0.0", "3.8.12.0"}}) {
        SCOPED_TRACE(std::string(c.installed) + " vs " + c.server);
        view_ = {};
        started_.clear();
        // Each case rewrites the installed version and Publish replaces all three routes, so cases
        // do not leak into each other.
        WriteText(dir_ / "Tallyhoop.version", std::string(c.installed) + "\n");
        Publish(c.server, MakeZip(NewRelease()));
        MakeUpdater()->CheckForUpdate();

        EXPECT_EQ(view_.statuses, std::vector<std::string>{"Download update informations."});
        EXPECT_EQ(view_.progress, std::vector<int>{2});
        EXPECT_EQ(view_.installedVersion, c.installed);
        EXPECT_EQ(view_.serverVersion, c.server);
        EXPECT_EQ(view_.informations, std::vector<std::string>{kUpdateError});
        EXPECT_TRUE(view_.errors.empty());
        EXPECT_TRUE(view_.closed);
        EXPECT_EQ(started_, std::vector<fs::path>{dir_ / "Tallyhoop"});
        EXPECT_FALSE(Requested("setup.zip"));
        EXPECT_EQ(ReadText(dir_ / "Tallyhoop"), kOldProgram);
        EXPECT_FALSE(fs::exists(dir_ / "Tallyhoop.bak"));
    }
}

TEST_F(UpdaterFlow, MissingInstalledVersionCountsAsOlder) {
    fs::remove(dir_ / "Tallyhoop.version");
    Publish("3.8.4.0", MakeZip(NewRelease()));
    MakeUpdater()->CheckForUpdate();
    EXPECT_EQ(view_.installedVersion, "");
    EXPECT_EQ(view_.informations, std::vector<std::string>{kInstalled});
    EXPECT_EQ(ReadText(dir_ / "Tallyhoop"), kNewProgram);
    EXPECT_EQ(ReadText(dir_ / "Tallyhoop.version"), "3.8.4.0\n");
}

TEST_F(UpdaterFlow, MissingVersionElementLeavesTheWindowOpen) {
    // A well-formed file without a Version element stops after the first status. Unlike the
    // unusable answers below, it shows nothing, does not close and does not start the program.
    server_.Set("/update/setup.xml", "<Setup><Build>3.9.0.0</Build></Setup>");
    MakeUpdater()->CheckForUpdate();
    EXPECT_EQ(view_.statuses, std::vector<std::string>{"Download update informations."});
    EXPECT_TRUE(view_.informations.empty());
    EXPECT_TRUE(view_.errors.empty());
    EXPECT_FALSE(view_.closed);
    EXPECT_TRUE(view_.cancelEnabled);
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(view_.installedVersion, "");
    EXPECT_EQ(view_.serverVersion, "");
    EXPECT_FALSE(Requested("setup.zip"));
    ExpectOldInstallation();
}

TEST_F(UpdaterFlow, UnusableVersionAnswerEndsAndRestartsTheProgram) {
    struct Case {
        const char* name;
        TUpdateServer::TRoute answer;
        bool unreachable = false;
    };
    // Every case must end the same way as a version that is not newer: the kUpdateError
    // information, the window closed, and exactly one program start.
    const Case cases[] = {
        {"empty answer", {200, ""}},
        {"not found", {404, SetupXml("3.9.0.0")}},
        {"server error", {500, SetupXml("3.9.0.0")}},
        {"not XML", {200, "<Setup><Version>3.9.0.0</Version>"}},
        {"three numbers", {200, SetupXml("3.9.0")}},
        {"not a number", {200, SetupXml("3.9.x.0")}},
        {"no server", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_ = {};
        started_.clear();
        server_.Set("/update/setup.xml", c.answer);
        if (c.unreachable) {
            int port = 0;
            {
                // Destroying this server right away closes its listener, leaving a port with no
                // listener. As the last case, its ini rewrite does not affect the others.
                TUpdateServer closed; // a port that nothing listens on any more
                port = closed.Port();
            }
            WriteIni("http://127.0.0.1:" + std::to_string(port) + "/update/",
                     UpdatePublicKeyText(keyPem_));
        }
        MakeUpdater()->CheckForUpdate();
        EXPECT_EQ(view_.informations, std::vector<std::string>{kUpdateError});
        EXPECT_TRUE(view_.errors.empty());
        EXPECT_TRUE(view_.closed);
        EXPECT_EQ(started_.size(), 1u);
        EXPECT_FALSE(Requested("setup.zip"));
        ExpectOldInstallation();
    }
}

TEST_F(UpdaterFlow, DownloadFailuresInstallNothing) {
    const std::string archive = MakeZip(NewRelease());
    const std::string signature = SignUpdate(archive, keyPem_);
    std::string tampered = archive;
    // One flipped bit in the middle keeps the size but breaks the signature.
    tampered[tampered.size() / 2] ^= 0x01;
    struct Case {
        const char* name;
        TUpdateServer::TRoute zip;
        TUpdateServer::TRoute sig;
    };
    const Case cases[] = {
        {"archive missing", {404, ""}, {200, signature}},
        {"archive times out", {200, archive, true}, {200, signature}},
        {"signature missing", {200, archive}, {404, ""}},
        {"signature empty", {200, archive}, {200, ""}},
        {"signature cut short", {200, archive}, {200, signature.substr(0, 63)}},
        {"tampered archive", {200, tampered}, {200, signature}},
        {"signed with another key",
         {200, archive},
         {200, SignUpdate(archive, GenerateUpdateKeyPem())}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A hanging route holds a server's only thread until that server is destroyed. Each case's
        // server goes out of scope at the end of its iteration, which also frees the hang.
        TUpdateServer server; // fresh, as a hanging answer blocks its server
        WriteIni(server.Url("/update/"), UpdatePublicKeyText(keyPem_));
        server.Set("/update/setup.xml", SetupXml("3.9.0.0"));
        server.Set("/update/setup.zip", c.zip);
        server.Set("/update/setup.zip.sig", c.sig);
        view_ = {};
        auto updater = MakeUpdater();
        // A 1 s download limit lets the hanging case fail quickly.
        updater->timeouts.downloadMs = 1000;
        updater->CheckForUpdate();
        ExpectStoppedWith(kDownloadFailed);
        // Progress stops at 2 because the download stage never reports 5.
        EXPECT_EQ(view_.progress, std::vector<int>{2});
    }
}

TEST_F(UpdaterFlow, ArchiveNeedsTheConfiguredKey) {
    Publish("3.9.0.0", MakeZip(NewRelease()));
    // An empty key, plain text, and a short base64 text: with any of them, an archive correctly
    // signed by the fixture's key must be refused.
    for (const char* key : {"", "not a key", "MCowBQYDK2VwAyEAbEWQ"}) {
        SCOPED_TRACE(key);
        view_ = {};
        WriteIni(server_.Url("/update/"), key);
        MakeUpdater()->CheckForUpdate();
        ExpectStoppedWith(kDownloadFailed);
    }
}

TEST_F(UpdaterFlow, BadArchivesInstallNothing) {
    // A pid-based name lets the test see whether an entry escaped into dir_ or its parent.
    const std::string outside = "th_updater_escaped_" + std::to_string(::getpid()) + ".txt";
    struct Case {
        const char* name;
        std::string archive;
    };
    const Case cases[] = {
        {"not a zip", "PK\x03\x04 this is not really an archive"},
        {"parent step", MakeZip({{"Tallyhoop", kNewProgram}, {"../" + outside, "x"}})},
        {"parent step inside a folder",
         MakeZip({{"Tallyhoop", kNewProgram}, {"docs/../../" + outside, "x"}})},
        {"absolute path",
         MakeZip({{"Tallyhoop", kNewProgram}, {(dir_.parent_path() / outside).string(), "x"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_ = {};
        Publish("3.9.0.0", c.archive);
        MakeUpdater()->CheckForUpdate();
        ExpectStoppedWith(kExtractFailed);
        // Progress 2, 5 shows the run stopped during extraction, before installing.
        EXPECT_EQ(view_.progress, (std::vector<int>{2, 5}));
        EXPECT_FALSE(fs::exists(dir_ / outside));
        EXPECT_FALSE(fs::exists(dir_.parent_path() / outside));
    }
}

TEST_F(UpdaterFlow, FailureWhileInstallingPutsTheOldVersionBack) {
    // The data file is missing from the release: the program, already swapped, goes back.
    Publish("3.9.0.0", MakeZip({{"Tallyhoop", kNewProgram}}));
    MakeUpdater()->CheckForUpdate();
    EXPECT_EQ(view_.errors, std::vector<std::string>{kRestored});
    EXPECT_EQ(view_.statuses.back(), "Installazione nuova versione.");
    // Progress stops at 8: the failure happens in the install stage, after extraction.
    EXPECT_EQ(view_.progress, (std::vector<int>{2, 5, 8}));
    EXPECT_TRUE(view_.cancelEnabled);
    EXPECT_FALSE(view_.closed);
    EXPECT_TRUE(started_.empty());
    ExpectOldInstallation();
    // After the rollback no backup of the program is left behind.
    EXPECT_FALSE(fs::exists(dir_ / "Tallyhoop.bak"));
    EXPECT_EQ(ListFiles(dir_ / "Temp"), std::vector<std::string>{});
}

TEST_F(UpdaterFlow, FailedInstallKeepsBackupsOfAnEarlierUpdateWhereTheyAre) {
    // Backups of the version before this one must not be renamed over the current files.
    WriteText(dir_ / "Tallyhoop.bak", "older program");
    WriteText(dir_ / "TallyhoopData.bak", "older data");
    Publish("3.9.0.0", MakeZip({{"TallyhoopData.xml", kNewData}}));
    MakeUpdater()->CheckForUpdate();
    EXPECT_EQ(view_.errors, std::vector<std::string>{kRestored});
    ExpectOldInstallation();
    EXPECT_EQ(ReadText(dir_ / "Tallyhoop.bak"), "older program");
    EXPECT_EQ(ReadText(dir_ / "TallyhoopData.bak"), "older data");
}

} // namespace
} // namespace th::test

namespace th::test {
namespace {

TEST_F(UpdaterFlow, ProgramStartsTheMainProgramDetachedFromItsFolder) {
    const fs::path marker = dir_ / "started.txt";
    // The script writes its working directory to a temporary file and renames it, so the marker
    // only appears once complete.
    WriteText(dir_ / "Tallyhoop", "#!/bin/sh\npwd > started.tmp && mv started.tmp started.txt\n");
    fs::permissions(dir_ / "Tallyhoop", fs::perms::owner_all);
    TUpdater updater(dir_, TUpdateSettings::Read(dir_), view_);
    updater.StartMainProgram();
    // Waits up to 500 × 10 ms = 5 s for the started program to write the marker.
    for (int i = 0; i < 500 && !fs::exists(marker); ++i)
        ::usleep(10000);
    // The started program must run with the program folder as its working directory.
    EXPECT_EQ(ReadText(marker), dir_.string() + "\n");
}

} // namespace
} // namespace th::test
