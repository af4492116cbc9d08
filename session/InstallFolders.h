#pragma once

#include <filesystem>
#include <string>

namespace th {

// Folder of the running program file.
std::filesystem::path RunningProgramDir();

// Where the writable part of an installation goes when the program folder is read-only:
// $XDG_DATA_HOME/Tallyhoop, else ~/.local/share/Tallyhoop.
std::filesystem::path UserDataDir();

bool IsWritableDir(const std::filesystem::path& dir);

// The writable root of the installation (settings, Datastore/, Save/, Temp/): the program folder
// itself when it can be written, else the user's data folder. The folders are created and a
// missing tallyhoop.ini is copied there from the program folder.
std::filesystem::path PrepareDataDir(const std::filesystem::path& programDir);

// The language picture bundle for a language code, falling back to English; empty when
// neither exists.
std::filesystem::path LanguageLibraryPath(const std::filesystem::path& programDir,
                                          const std::string& language);

} // namespace th
