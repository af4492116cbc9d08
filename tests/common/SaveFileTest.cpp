#include "common/SaveFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace th {
namespace {

namespace fs = std::filesystem;

TEST(SafeFile, ReplacesWholeFileAndLeavesNoTemporary) {
    fs::path dir = fs::temp_directory_path() / ("th_safefile_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path f = dir / "a.dat";
    WriteFileAtomic(f, "first version");
    WriteFileAtomic(f, std::string("2\0nd", 4));
    EXPECT_EQ(ReadFileBytes(f), std::string("2\0nd", 4));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(SafeFile, MissingFolderRaisesErrorNamingTheFile) {
    fs::path f = fs::temp_directory_path() / "th_no_such_folder_x" / "general.dat";
    try {
        WriteFileAtomic(f, "x");
        FAIL() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("general.dat"), std::string::npos);
    }
    EXPECT_THROW(ReadFileBytes(f), FileError);
}

} // namespace
} // namespace th
