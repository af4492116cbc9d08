#pragma once

#include <filesystem>
#include <string>

namespace th {

// The settings of tallyhoop.ini that the updater uses (section APPLICATION).
struct TUpdateSettings {
    static const char* const kDefaultUpdateServerName;
    static const char* const kDefaultUpdatePublicKey;

    // UPDATE_SERVER_NAME: folder address that "setup.xml", "setup.zip" and "setup.zip.sig"
    // are appended to.
    std::string updateServerName = kDefaultUpdateServerName;
    // UPDATE_PUBLIC_KEY: the Ed25519 release key, base64 of its DER SubjectPublicKeyInfo
    // (the single body line of the PEM public key).
    std::string updatePublicKey = kDefaultUpdatePublicKey;

    // Reads tallyhoop.ini in `programFolder`; a missing file or key keeps the default.
    static TUpdateSettings Read(const std::filesystem::path& programFolder);
};

} // namespace th
