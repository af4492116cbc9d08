/*
 * Maps every settings key to a member of TfrmProperties through one table (kKeys): its section,
 * key name, storage kind and a pointer to the member. TextOf turns a member into its file text and
 * SetFrom parses file text back into a member, and Load, Save, KeyValues and
 * WriteDefaultSettingsFile all walk the table through these two. Load remembers the file and pass
 * phrase that the parameterless Save reuses. Save writes only the keys in kDialogKeys, looking
 * each one up in kKeys.
 */
#include "config/Properties.h"

#include "common/IniFile.h"
#include "config/ProxyPassword.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <optional>
#include <variant>

namespace th {

namespace {

// Chooses both the text form and the member type. Text, ShortText and Password need a string
// member, Flag and SystemMouse a bool, and Int an int. A mismatch makes std::get throw
// std::bad_variant_access.
enum class Kind { Text, ShortText, Flag, Int, SystemMouse, Password };

using Member =
    std::variant<std::string TfrmProperties::*, bool TfrmProperties::*, int TfrmProperties::*>;

// One settings key. `member` points into TfrmProperties, so one table serves every instance.
struct KeyDef {
    const char* section;
    const char* key;
    Kind kind;
    Member member;
};

using P = TfrmProperties;

// Reading order of the file.
const std::array kKeys = {
    KeyDef{"APPLICATION", "VERSION", Kind::Text, &P::Version},
    KeyDef{"APPLICATION", "SERVER_NAME", Kind::Text, &P::ServerName},
    KeyDef{"APPLICATION", "SERVER_NAME_2", Kind::Text, &P::ServerName2},
    KeyDef{"APPLICATION", "UPDATE_SERVER_NAME", Kind::Text, &P::UpdateServerName},
    KeyDef{"APPLICATION", "COMPORT", Kind::ShortText, &P::ComPort},
    KeyDef{"APPLICATION", "LANGUAGE", Kind::Text, &P::Language},
    KeyDef{"APPLICATION", "AUTO_SAVE", Kind::Flag, &P::AutoSave},
    KeyDef{"APPLICATION", "AUTO_SAVE_PERC", Kind::Int, &P::AutoSavePerc},
    KeyDef{"APPLICATION", "RENDEZES", Kind::Text, &P::Rendezes},
    KeyDef{"APPLICATION", "GAMELENGTH", Kind::Int, &P::GameLength},
    KeyDef{"APPLICATION", "NUMBER_OF_RETRIES", Kind::Int, &P::NumberOfRetries},
    KeyDef{"APPLICATION", "SLEEPTIME_BW_SEND", Kind::Int, &P::SleeptimeBwSend},
    KeyDef{"APPLICATION", "NUMBER_OF_COPIES", Kind::Int, &P::NumberOfCopies},
    KeyDef{"APPLICATION", "REPORT_LOGO_FILENAME", Kind::Text, &P::ReportLogoFilename},
    KeyDef{"APPLICATION", "BANNER_FILENAME", Kind::Text, &P::BannerFilename},
    KeyDef{"APPLICATION", "SYSTEM_MOUSE", Kind::SystemMouse, &P::SystemMouse},
    KeyDef{"APPLICATION", "FIBA_EXPORT", Kind::Flag, &P::FibaExport},
    KeyDef{"APPLICATION", "INPUT", Kind::Text, &P::Input},
    KeyDef{"CONNECTION", "PROXY_SERVER", Kind::Text, &P::ProxyServer},
    KeyDef{"CONNECTION", "PROXY_PORT", Kind::Text, &P::ProxyPort},
    KeyDef{"CONNECTION", "PROXY_USER", Kind::Text, &P::ProxyUser},
    KeyDef{"CONNECTION", "PROXY_PASSWORD", Kind::Password, &P::ProxyPassword},
    KeyDef{"APPLICATION", "SPONSOR1_FILENAME", Kind::Text, &P::Sponsor1Filename},
    KeyDef{"APPLICATION", "SPONSOR2_FILENAME", Kind::Text, &P::Sponsor2Filename},
    KeyDef{"ACTIVE_AI", "USE_ACTIVE_AI_1", Kind::Flag, &P::UseActiveAi1},
    KeyDef{"ACTIVE_AI", "USE_ACTIVE_AI_2", Kind::Flag, &P::UseActiveAi2},
    KeyDef{"ACTIVE_AI", "USE_ACTIVE_AI_3", Kind::Flag, &P::UseActiveAi3},
    KeyDef{"ACTIVE_AI", "USE_ACTIVE_AI_4", Kind::Flag, &P::UseActiveAi4},
    KeyDef{"ACTIVE_AI", "USE_ACTIVE_AI_5", Kind::Flag, &P::UseActiveAi5},
    KeyDef{"APPLICATION", "LIMITED_TIMEOUTS", Kind::Flag, &P::LimitedTimeouts},
    KeyDef{"APPLICATION", "CREATE_TEMP_DATA_FILES", Kind::Flag, &P::CreateTempDataFiles},
    KeyDef{"APPLICATION", "SWAP_RESULT", Kind::Flag, &P::SwapResult},
    KeyDef{"APPLICATION", "BLOCK_UPLOAD_DISABLED", Kind::Flag, &P::BlockUploadDisabled},
    KeyDef{"APPLICATION", "DATA_DUMP", Kind::Flag, &P::DataDump},
    KeyDef{"APPLICATION", "DATA_DUMP_DIRECTORY", Kind::Text, &P::DataDumpDirectory},
    KeyDef{"APPLICATION", "DELETE_DATA_DUMP", Kind::Flag, &P::DeleteDataDump},
    KeyDef{"PASSIVE_AI", "PASSIVE_AI_1_VISIBLE", Kind::Flag, &P::PassiveAi1Visible},
    KeyDef{"PASSIVE_AI", "PASSIVE_AI_2_VISIBLE", Kind::Flag, &P::PassiveAi2Visible},
    KeyDef{"PASSIVE_AI", "PASSIVE_AI_3_VISIBLE", Kind::Flag, &P::PassiveAi3Visible},
    KeyDef{"APPLICATION", "LIGHT_SIGNAL_TIMEOUT", Kind::Int, &P::LightSignalTimeout},
    KeyDef{"APPLICATION", "EVENTPARAMETER_WAIT_TIMEOUT", Kind::Int, &P::EventparameterWaitTimeout},
    KeyDef{"APPLICATION", "REPORT_TITLE_FONT_SIZE", Kind::Int, &P::ReportTitleFontSize},
    KeyDef{"APPLICATION", "MY_TEAM", Kind::Int, &P::MyTeam},
    KeyDef{"APPLICATION", "CHECK_NEW_VERSION", Kind::Flag, &P::CheckNewVersion},
    KeyDef{"APPLICATION", "LIVE_PAGE", Kind::Flag, &P::LivePage},
    KeyDef{"APPLICATION", "LIVE_PAGE_ADDRESS", Kind::Text, &P::LivePageAddress},
    KeyDef{"APPLICATION", "LIVE_PAGE_PORT", Kind::Int, &P::LivePagePort},
    KeyDef{"APPLICATION", "UPDATE_PUBLIC_KEY", Kind::Text, &P::UpdatePublicKey},
    KeyDef{"APPLICATION", "UPDATE_CODE", Kind::Text, &P::UpdateCode},
};

// The keys the dialog's OK writes, in its order.
const std::array kDialogKeys = {
    "COMPORT",
    "LANGUAGE",
    "AUTO_SAVE",
    "AUTO_SAVE_PERC",
    "RENDEZES",
    "GAMELENGTH",
    "NUMBER_OF_COPIES",
    "REPORT_LOGO_FILENAME",
    "BANNER_FILENAME",
    "INPUT",
    "SYSTEM_MOUSE",
    "NUMBER_OF_RETRIES",
    "PROXY_SERVER",
    "PROXY_PORT",
    "PROXY_USER",
    "PROXY_PASSWORD",
    "SPONSOR1_FILENAME",
    "SPONSOR2_FILENAME",
    "USE_ACTIVE_AI_1",
    "USE_ACTIVE_AI_2",
    "USE_ACTIVE_AI_3",
    "USE_ACTIVE_AI_4",
    "USE_ACTIVE_AI_5",
    "LIMITED_TIMEOUTS",
    "DATA_DUMP",
    "DATA_DUMP_DIRECTORY",
    "DELETE_DATA_DUMP",
    "PASSIVE_AI_1_VISIBLE",
    "PASSIVE_AI_2_VISIBLE",
    "PASSIVE_AI_3_VISIBLE",
    "CHECK_NEW_VERSION",
    "MY_TEAM",
    "LIVE_PAGE",
    "LIVE_PAGE_ADDRESS",
    "LIVE_PAGE_PORT",
};

// A name that kDialogKeys lists but kKeys lacks reaches this throw on every Save.
const KeyDef& FindKey(std::string_view key) {
    for (const auto& def : kKeys)
        if (key == def.key)
            return def;
    throw std::logic_error("unknown settings key " + std::string(key));
}

// Decimal, or hexadecimal written "$1F" / "0x1F", as the usual integer reader takes it.
bool ParseInt(std::string_view s, int& out) {
    // The sign is taken off by hand because std::from_chars takes no '+' and would see a '-'
    // before a "$" or "0x" prefix as an invalid digit. For example, "-$1F" gives base 16, "1F",
    // 31, and then -31.
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.starts_with("$")) {
        base = 16;
        s.remove_prefix(1);
    } else if (s.starts_with("0x") || s.starts_with("0X")) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty())
        return false;
    long long value = 0;
    // The prefixes are stripped beforehand because from_chars reads none itself. Any text left
    // unread, such as "12a" in base 10, fails the match of `end`.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (ec != std::errc() || end != s.data() + s.size())
        return false;
    if (negative)
        value = -value;
    // The check is done on the long long so that "-2147483648" passes: 2147483648 is read and
    // negated before the range test. Values beyond long long fail in from_chars instead.
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Gives the text a key has in the file. The proxy password is enciphered with `passPhrase` each
// time.
std::string TextOf(const TfrmProperties& p, const KeyDef& def, std::string_view passPhrase) {
    switch (def.kind) {
    case Kind::Text:
    case Kind::ShortText:
        return p.*std::get<std::string P::*>(def.member);
    case Kind::Password:
        return ProtectProxyPassword(p.*std::get<std::string P::*>(def.member), passPhrase);
    case Kind::Flag:
        return p.*std::get<bool P::*>(def.member) ? "YES" : "NO";
    case Kind::SystemMouse:
        return p.*std::get<bool P::*>(def.member) ? "SYSTEM_MOUSE_USE" : "SYSTEM_MOUSE_NOTUSE";
    case Kind::Int:
        return std::to_string(p.*std::get<int P::*>(def.member));
    }
    return {};
}

// The range of an integer setting; the quarter length is the one that a game folder's reader
// checks.
std::pair<int, int> RangeOf(const KeyDef& def) {
    // Only these two keys are limited. Every other integer key takes the whole 32-bit range.
    if (std::string_view(def.key) == "GAMELENGTH")
        return {kMinQuarterLength, kMaxQuarterLength};
    if (std::string_view(def.key) == "LIVE_PAGE_PORT")
        return {1, 65535};
    return {INT32_MIN, INT32_MAX};
}

// Sets the member from the file's text; returns what was wrong with the text, if anything.
std::optional<std::string> SetFrom(TfrmProperties& p, const KeyDef& def, const std::string& text,
                                   std::string_view passPhrase) {
    switch (def.kind) {
    case Kind::Text:
        p.*std::get<std::string P::*>(def.member) = text;
        break;
    case Kind::ShortText:
        // Cut to 255 bytes, which may split a multi-byte UTF-8 character.
        p.*std::get<std::string P::*>(def.member) = text.substr(0, 255);
        break;
    case Kind::Password:
        // If unprotecting throws, the member keeps whatever value it had before this call.
        try {
            p.*std::get<std::string P::*>(def.member) = UnprotectProxyPassword(text, passPhrase);
        } catch (...) {
            // A damaged password is no reason to refuse the settings.
        }
        break;
    case Kind::Flag:
        // Only the exact text "YES" is true; "yes", "1" and empty are all false.
        p.*std::get<bool P::*>(def.member) = text == "YES";
        break;
    case Kind::SystemMouse:
        p.*std::get<bool P::*>(def.member) = text == "SYSTEM_MOUSE_USE";
        break;
    case Kind::Int: {
        int value;
        // On either failure the member is left untouched and the message is returned. Load then
        // applies the default in its place.
        if (!ParseInt(text, value))
            return "\"" + text + "\" is not a whole number";
        const auto [low, high] = RangeOf(def);
        if (value < low || value > high)
            return std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                   std::to_string(high);
        p.*std::get<int P::*>(def.member) = value;
        break;
    }
    }
    return std::nullopt;
}

} // namespace

// For example, LANG="C" gives "C", which matches no code, and an unset locale gives "". Both fall
// back to the member's initial value.
std::string DefaultLanguage() {
    // The locale of messages as POSIX picks it: the first of these that is set.
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // "en_US.UTF-8", "he_IL", "fr": the language is what comes before "_", "." or "@".
    const std::string language = locale.substr(0, locale.find_first_of("_.@"));
    static const std::array<std::pair<const char*, const char*>, 6> kLanguages = {{
        {"hu", "HUN"},
        {"en", "ENG"},
        {"he", "HEB"},
        {"iw", "HEB"}, // the older code of Hebrew
        {"it", "ITA"},
        {"fr", "FRA"},
    }};
    for (const auto& [code, ours] : kLanguages)
        if (language == code)
            return ours;
    return TfrmProperties().Language;
}

std::string EditionLine(std::string_view version) {
    std::string_view name = EditionName(EditionOf(version));
    // An unknown edition gives no trailing space after the colon.
    return name.empty() ? "Software version:" : "Software version: " + std::string(name);
}

std::string TfrmProperties::UpdatePublicKeyPem() const {
    std::string key;
    for (size_t i = 0; i < UpdatePublicKey.size(); ++i) {
        // The two characters backslash and 'n' become one line break, and `i` skips the 'n'. A
        // lone backslash is copied as it is.
        if (UpdatePublicKey.compare(i, 2, "\\n") == 0) {
            key += '\n';
            ++i;
        } else {
            key += UpdatePublicKey[i];
        }
    }
    // A key that is already PEM is kept as it is, with only a final line break added if it lacks
    // one.
    if (key.empty() || key.find("-----BEGIN") != std::string::npos)
        return key.empty() || key.back() == '\n' ? key : key + "\n";
    std::string body;
    for (char c : key)
        if (c != ' ' && c != '\t')
            body += c;
    // The bare base64 body, stripped of spaces and tabs, is wrapped at 64 characters. A
    // 100-character body gives one line of 64 and one of 36.
    std::string pem = "-----BEGIN PUBLIC KEY-----\n";
    for (size_t i = 0; i < body.size(); i += 64)
        pem += body.substr(i, 64) + "\n";
    return pem + "-----END PUBLIC KEY-----\n";
}

// Built from KeyValues, so the proxy password never reaches the game settings.
TGameSettings TfrmProperties::ToGameSettings() const {
    TGameSettings settings;
    for (const auto& [key, value] : KeyValues())
        settings.Apply(key, value);
    return settings;
}

void TfrmProperties::Load(const std::filesystem::path& iniFile, std::string passPhrase) {
    file_ = iniFile;
    passPhrase_ = std::move(passPhrase);
    IniFile ini = IniFile::Load(iniFile);
    // Defaults come from a fresh object turned into text with TextOf. This lets a missing key and
    // a bad key both go through the same SetFrom path as file text.
    TfrmProperties defaults;
    loadProblems_.clear();
    for (const auto& def : kKeys) {
        auto text = ini.Read(def.section, def.key);
        // A file that holds no language (a first start) speaks the system's where it can.
        const std::string dflt = std::string_view(def.key) == "LANGUAGE"
                                     ? DefaultLanguage()
                                     : TextOf(defaults, def, passPhrase_);
        // A missing key takes its default text silently. Only text that SetFrom rejects is
        // recorded as a problem.
        if (auto problem = SetFrom(*this, def, text ? *text : dflt, passPhrase_)) {
            // Writes the default in place of the rejected text. Any problem the default itself
            // raises is not checked.
            SetFrom(*this, def, dflt, passPhrase_);
            loadProblems_.push_back(std::string(def.section) + "/" + def.key + ": " + *problem +
                                    "; the default " + dflt + " is used");
        }
    }
}

void TfrmProperties::Save() const {
    Save(file_, passPhrase_);
}

void TfrmProperties::Save(const std::filesystem::path& iniFile, std::string_view passPhrase) const {
    // Starts from the file as it is now, so keys outside kDialogKeys keep the text they already
    // have.
    IniFile ini = IniFile::Load(iniFile);
    for (const char* key : kDialogKeys) {
        const KeyDef& def = FindKey(key);
        ini.Write(def.section, def.key, TextOf(*this, def, passPhrase));
    }
    ini.Save(iniFile);
}

std::vector<std::pair<std::string, std::string>> TfrmProperties::KeyValues() const {
    std::vector<std::pair<std::string, std::string>> out;
    // Uses the same table order as the reading order.
    for (const auto& def : kKeys)
        if (def.kind != Kind::Password)
            out.emplace_back(def.key, TextOf(*this, def, passPhrase_));
    return out;
}

void WriteDefaultSettingsFile(const std::filesystem::path& iniFile, const TfrmProperties& values,
                              std::string_view passPhrase) {
    // Starts from an empty IniFile, so the result holds exactly the keys of kKeys. The password is
    // included, protected with `passPhrase`.
    IniFile ini;
    for (const auto& def : kKeys)
        ini.Write(def.section, def.key, TextOf(values, def, passPhrase));
    ini.Save(iniFile);
}

} // namespace th
