/*
 * Tests WriteFileAtomic, ReadFileBytes and SaveFile. New content is written under a temporary name
 * beside the target and replaces it only on Commit. A SaveFile destroyed without Commit leaves the
 * old content, and no temporary file remains. FileError messages name the file, or use the word
 * passed to the constructor such as "archive". After every successful write the folder holds the
 * target alone.
 */
#include "common/SaveFile.h"

#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace th {
namespace {

namespace fs = std::filesystem;

TEST(SaveFile, ReplacesWholeFileAndLeavesNoTemporary) {
    // The process id keeps the folder name apart from other test runs.
    fs::path dir = fs::temp_directory_path() / ("th_safefile_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path f = dir / "a.dat";
    WriteFileAtomic(f, "first version");
    // The explicit length keeps the embedded NUL, so binary content must survive unchanged.
    WriteFileAtomic(f, std::string("2\0nd", 4));
    EXPECT_EQ(ReadFileBytes(f), std::string("2\0nd", 4));
    // One entry means no temporary file is left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(SaveFile, MissingFolderRaisesErrorNamingTheFile) {
    fs::path f = fs::temp_directory_path() / "th_no_such_folder_x" / "general.dat";
    try {
        WriteFileAtomic(f, "x");
        FAIL() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("general.dat"), std::string::npos);
    }
    // Reading a missing file raises FileError as well.
    EXPECT_THROW(ReadFileBytes(f), FileError);
}

TEST(SaveFile, WithoutCommitTheTargetStaysAndNoTemporaryRemains) {
    test::TempDir dir("th_savefile");
    const fs::path f = dir / "tallyhoop.ini";
    WriteFileAtomic(f, "old");
    {
        SaveFile file(f);
        file.Write("half of the new");
        // An error before Commit leaves the old content.
    }
    EXPECT_EQ(ReadFileBytes(f), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(SaveFile, CommitsWhatAnotherWriterPutUnderTheTemporaryNameWithTheGivenMode) {
    test::TempDir dir("th_savefile");
    const fs::path f = dir / "Tallyhoop";
    SaveFile file(f, 0755, "program");
    // A library that writes by name (the zip writer) replaces the temporary file.
    fs::remove(file.TempPath());
    std::ofstream(file.TempPath(), std::ios::binary) << "new program";
    file.Commit();
    EXPECT_EQ(ReadFileBytes(f), "new program");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);

    WriteFileAtomic(f, "again", 0755);
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    // Masking with 0777 drops the file-type bits, so only the permissions are compared.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST(SaveFile, ErrorNamesTheTargetInItsOwnWords) {
    test::TempDir dir("th_savefile");
    const fs::path f = dir / "sub";
    fs::create_directories(f / "not empty");
    std::string what;
    try {
        SaveFile file(f, 0644, "archive");
        file.Write("x");
        file.Commit(); // a folder that is not empty cannot be replaced by a file
    } catch (const FileError& e) {
        what = e.what();
    }
    // The message uses the caller's word for the target, and the folder is left in place.
    EXPECT_NE(what.find("cannot replace the archive"), std::string::npos) << what;
    EXPECT_TRUE(fs::is_directory(f));
}

} // namespace
} // namespace th
