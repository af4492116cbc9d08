/*
 * Runs the external signing tool, whose path comes from TH_SIGN_UPDATE, through the shell to make
 * a key, print its public line and sign a release zip. That zip is then served to the updater from
 * UpdaterFixture: a copy with one flipped bit must be refused, and the untouched copy must be
 * installed with a backup of the old program.
 */
#include "common/Texts.h"
#include "tests/updater/UpdaterFixture.h"

#include <cstdio>
#include <sys/stat.h>

namespace th::test {
namespace {

// Runs a command and returns its standard output and exit status.
std::pair<std::string, int> RunCommand(const std::string& command) {
    std::string out;
    // Standard error is discarded so only the printed output is compared. A popen failure, or a
    // child that did not exit normally, gives status -1.
    FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!p)
        return {"", -1};
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, p))
        out.append(buffer, n);
    int status = ::pclose(p);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string Quoted(const fs::path& p) {
    // Single quotes make a path with spaces reach the tool as one shell word.
    return Concat("'", p.string(), "'");
}

class SignTool : public UpdaterFixture {};

TEST_F(SignTool, ReleaseSignedWithTheToolInstallsAndATamperedOneDoesNot) {
    const std::string tool = TH_SIGN_UPDATE;
    fs::path release = dir_.parent_path() / "release";
    fs::create_directories(release);
    fs::path key = release / "release-key.pem";

    auto [publicLine, rc] = RunCommand(tool + " generate " + Quoted(key));
    ASSERT_EQ(rc, 0);
    struct stat st {};
    ASSERT_EQ(::stat(key.c_str(), &st), 0);
    // The new private key must be readable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(RunCommand(tool + " public-key " + Quoted(key)), std::make_pair(publicLine, 0));
    // A second generate on the same path must fail rather than replace the key.
    EXPECT_NE(RunCommand(tool + " generate " + Quoted(key)).second, 0)
        << "overwrote an existing key";
    ASSERT_EQ(publicLine.back(), '\n');
    // The trailing newline is dropped so the line can go into the ini as the key value.
    publicLine.pop_back();

    fs::path zip = release / "setup.zip";
    WriteText(zip, MakeZip({{"Tallyhoop", kNewProgram}, {"TallyhoopData.xml", kNewData}}));
    ASSERT_EQ(RunCommand(tool + " sign " + Quoted(key) + " " + Quoted(zip)).second, 0);
    // A signature file is always 64 bytes, the same length the flow tests cut short to 63.
    EXPECT_EQ(fs::file_size(release / "setup.zip.sig"), 64u);

    WriteIni(server_.Url("/update/"), publicLine);
    server_.Set("/update/setup.xml", SetupXml("3.9.0.0"));
    std::string tampered = ReadText(zip);
    // Flipping one bit at offset 40 changes the archive while setup.xml and the signature stay the
    // same, so only the signature check can refuse it.
    tampered[40] ^= 0x20;
    server_.Set("/update/setup.zip", tampered);
    server_.Set("/update/setup.zip.sig", ReadText(release / "setup.zip.sig"));
    MakeUpdater()->CheckForUpdate();
    EXPECT_EQ(view_.statuses.back(), "Impossibile download la nuova versione del programma.");
    ExpectOldInstallation();

    // The view is reset so the second run's messages are checked on their own.
    view_ = {};
    server_.Set("/update/setup.zip", ReadText(zip));
    MakeUpdater()->CheckForUpdate();
    EXPECT_EQ(view_.informations,
              std::vector<std::string>{"La nuova versione è stata correttamente installata."});
    EXPECT_EQ(ReadText(dir_ / "Tallyhoop"), kNewProgram);
    EXPECT_EQ(ReadText(dir_ / "Tallyhoop.bak"), kOldProgram);
}

} // namespace
} // namespace th::test
