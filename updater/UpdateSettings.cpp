#include "updater/UpdateSettings.h"

#include "updater/IniFile.h"

namespace th {

const char* const TUpdateSettings::kDefaultUpdateServerName = "http://update.tallyhoop.net/update/";
const char* const TUpdateSettings::kDefaultUpdatePublicKey = TALLYHOOP_UPDATE_PUBLIC_KEY;

TUpdateSettings TUpdateSettings::Read(const std::filesystem::path& programFolder) {
    TIniFile ini(programFolder / "tallyhoop.ini");
    TUpdateSettings s;
    s.updateServerName = ini.ReadString("APPLICATION", "UPDATE_SERVER_NAME", s.updateServerName);
    s.updatePublicKey = ini.ReadString("APPLICATION", "UPDATE_PUBLIC_KEY", s.updatePublicKey);
    return s;
}

} // namespace th
