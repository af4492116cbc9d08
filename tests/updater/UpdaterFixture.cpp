#include "tests/updater/UpdaterFixture.h"

#include "updater/UpdateSignature.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <zip.h>

namespace th::test {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    // trunc makes a shorter text fully replace a longer one already in the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string MakeZip(const TEntries& entries) {
    // The pid and a per-process counter keep temporary zip names apart within one run and between
    // runs.
    static int counter = 0;
    fs::path file = fs::temp_directory_path() / ("th_updater_zip_" + std::to_string(::getpid()) +
                                                 "_" + std::to_string(++counter) + ".zip");
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // EXPECT rather than ASSERT, because this function returns a value. Failures are recorded and
    // the test carries on.
    EXPECT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        // With freep 0 libzip does not own the buffer. It reads it at zip_close, and entries stays
        // alive for the whole call.
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        EXPECT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE), 0) << name;
    }
    EXPECT_EQ(zip_close(z), 0);
    std::string bytes = ReadText(file);
    // The archive lives on only as the returned bytes, and the temporary file is removed.
    fs::remove(file);
    return bytes;
}

std::string SetupXml(const std::string& version) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Setup>\n  <Version>" + version +
           "</Version>\n</Setup>\n";
}

std::vector<std::string> ListFiles(const fs::path& folder) {
    std::vector<std::string> files;
    // A missing folder gives an empty list, so tests can check a Temp folder that may not exist.
    if (!fs::exists(folder))
        return files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (!e.is_directory())
            files.push_back(fs::relative(e.path(), folder).string());
    // Sorting makes comparisons with literal vectors independent of directory order.
    std::sort(files.begin(), files.end());
    return files;
}

void UpdaterFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // '/' in a test name would otherwise add extra folder levels.
    std::replace(name.begin(), name.end(), '/', '_');
    // dir_ is <temp>/th_updater_<pid>/<suite>_<test>/app. TearDown removes the parent, so folders
    // made beside app, such as SignTool's release folder, are deleted too.
    dir_ = fs::temp_directory_path() / ("th_updater_" + std::to_string(::getpid())) / name / "app";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteText(dir_ / "Tallyhoop", kOldProgram);
    WriteText(dir_ / "TallyhoopData.xml", kOldData);
    WriteText(dir_ / "Tallyhoop.version", "3.8.4.0\n");
    // A new key for every test. Publish signs with it and the ini carries its public text.
    keyPem_ = GenerateUpdateKeyPem();
    WriteIni(server_.Url("/update/"), UpdatePublicKeyText(keyPem_));
}

void UpdaterFixture::TearDown() {
    fs::remove_all(dir_.parent_path());
}

// Rewritten in full on each call. Tests call it again to point at another server or to set another
// key.
void UpdaterFixture::WriteIni(const std::string& updateServerName, const std::string& publicKey) {
    WriteText(dir_ / "tallyhoop.ini",
              "[APPLICATION]\nVERSION={A8791A84-264C-46E8-B627-6DAA366A0D48}\n"
              "UPDATE_SERVER_NAME=" +
                  updateServerName + "\nUPDATE_PUBLIC_KEY=" + publicKey +
                  "\nLANGUAGE=ITA\n\n[CONNECTION]\nPROXY_SERVER=\n");
}

void UpdaterFixture::Publish(const std::string& version, const std::string& archive) {
    server_.Set("/update/setup.xml", SetupXml(version));
    server_.Set("/update/setup.zip", archive);
    server_.Set("/update/setup.zip.sig", SignUpdate(archive, keyPem_));
}

std::unique_ptr<TUpdater> UpdaterFixture::MakeUpdater() {
    auto updater = std::make_unique<TUpdater>(dir_, TUpdateSettings::Read(dir_), view_);
    // Starting the main program is replaced by recording the path, so tests can check which
    // program would start.
    updater->startMainProgram = [this](const fs::path& program) { started_.push_back(program); };
    updater->timeouts = {2000, 5000, 5000};
    return updater;
}

bool UpdaterFixture::Requested(const std::string& file) const {
    // Matches only the exact path under /update/, so "setup.zip" does not match a request for
    // "setup.zip.sig".
    for (const auto& r : server_.Requests())
        if (r.path == "/update/" + file)
            return true;
    return false;
}

void UpdaterFixture::ExpectOldInstallation() const {
    EXPECT_EQ(ReadText(dir_ / "Tallyhoop"), kOldProgram);
    EXPECT_EQ(ReadText(dir_ / "TallyhoopData.xml"), kOldData);
    EXPECT_EQ(ReadText(dir_ / "Tallyhoop.version"), "3.8.4.0\n");
    // No file anywhere below dir_ may have ".new" or ".tmp" in its name.
    for (const auto& f : ListFiles(dir_)) {
        EXPECT_EQ(f.find(".new"), std::string::npos) << f;
        EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
    }
}

} // namespace th::test
