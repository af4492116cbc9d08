/*
 * Gives each gtest test a fresh scratch folder named from the process id, the suite name and the
 * test name, so tests and concurrent runs do not share one. SetUp empties and recreates it, and
 * TearDown removes it.
 */
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace th::test {

// A fresh folder per test, removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root =
            std::filesystem::temp_directory_path() / ("th_app_" + std::to_string(::getpid()) + "_" +
                                                      info->test_suite_name() + "_" + info->name());
        // Clears leftovers of an earlier run with the same name; this form throws, failing the
        // test, when removal fails.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights are added to the root first so that a test that made it read-only does not
        // block removal; the error_code forms keep TearDown from throwing.
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
};

} // namespace th::test
