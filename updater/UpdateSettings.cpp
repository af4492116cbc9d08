/*
 * Loads the updater's server address and release key from the ini file in the program folder. It
 * starts from the built-in defaults and replaces each value only when its key is present.
 */
#include "updater/UpdateSettings.h"

#include "common/IniFile.h"
#include "common/SaveFile.h"

namespace th {

const char* const TUpdateSettings::kDefaultUpdateServerName = "http://update.tallyhoop.net/update/";
// The default key is fixed when the program is built.
const char* const TUpdateSettings::kDefaultUpdatePublicKey = TALLYHOOP_UPDATE_PUBLIC_KEY;

TUpdateSettings TUpdateSettings::Read(const std::filesystem::path& programFolder) {
    TUpdateSettings s;
    IniFile ini;
    try {
        ini = IniFile::Load(programFolder / "tallyhoop.ini");
    } catch (const FileError&) {
        return s; // an unreadable file reads as empty: the defaults hold
    }
    s.updateServerName = ini.Read("APPLICATION", "UPDATE_SERVER_NAME").value_or(s.updateServerName);
    s.updatePublicKey = ini.Read("APPLICATION", "UPDATE_PUBLIC_KEY").value_or(s.updatePublicKey);
    return s;
}

} // namespace th
