#include "updater/ProgramVersion.h"
#include "updater/UpdateArchive.h"
#include "updater/UpdateSettings.h"
#include "updater/UpdateSignature.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace th {
namespace {

namespace fs = std::filesystem;

std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(ProgramVersion, ComparesNumberByNumber) {
    auto v = [](const char* text) { return TProgramVersion::Parse(text).value(); };
    EXPECT_LT(v("3.8.3.4"), v("3.8.3.32"));
    EXPECT_LT(v("3.9.0.0"), v("3.10.0.0"));
    EXPECT_LT(v("3.8.4.0"), v("3.8.4.1"));
    EXPECT_LT(v("2.99.99.99"), v("3.0.0.0"));
    EXPECT_EQ(v("3.8.4.0"), v(" 3.8.4.0\r\n"));
    EXPECT_EQ(v("03.008.4.0"), v("3.8.4.0"));
}

TEST(ProgramVersion, RejectsAnythingButFourNumbers) {
    for (const char* text : {"", "   ", "3.8.4", "3.8.4.0.1", "3.8.a.0", "3..4.0", "-1.0.0.0",
                             "3.8.4.0.", ".3.8.4", "3.8.4. 0", "3,8,4,0", "1234567890.0.0.0"})
        EXPECT_FALSE(TProgramVersion::Parse(text).has_value()) << '"' << text << '"';
}

TEST(UpdateSettings, MissingFileOrKeysKeepTheDefaults) {
    fs::path dir =
        fs::temp_directory_path() / ("th_updater_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    TUpdateSettings none = TUpdateSettings::Read(dir);
    EXPECT_EQ(none.updateServerName, "http://update.tallyhoop.net/update/");

    // The default key is the committed release key, and it is a usable Ed25519 key.
    std::ifstream keyFile(TH_UPDATE_PUBLIC_KEY_FILE);
    std::string committed;
    std::getline(keyFile, committed);
    EXPECT_EQ(none.updatePublicKey, committed);
    EXPECT_FALSE(VerifyUpdateSignature("data", std::string(64, '\0'), none.updatePublicKey));

    std::ofstream(dir / "tallyhoop.ini") << "[APPLICATION]\nLANGUAGE=ITA\n";
    TUpdateSettings other = TUpdateSettings::Read(dir);
    EXPECT_EQ(other.updateServerName, none.updateServerName);
    EXPECT_EQ(other.updatePublicKey, none.updatePublicKey);

    std::ofstream(dir / "tallyhoop.ini")
        << "[APPLICATION]\nUPDATE_SERVER_NAME=http://u.example/up/\nUPDATE_PUBLIC_KEY=KEY\n";
    TUpdateSettings set = TUpdateSettings::Read(dir);
    EXPECT_EQ(set.updateServerName, "http://u.example/up/");
    EXPECT_EQ(set.updatePublicKey, "KEY");
    fs::remove_all(dir);
}

// RFC 8032, section 7.1, tests 1 and 2; the key texts are the DER SubjectPublicKeyInfo
// (302a300506032b6570032100 followed by the key) in base64.
struct TVector {
    const char* keyText;
    std::string message;
    const char* signatureHex;
};
const TVector kVectors[] = {
    {"MCowBQYDK2VwAyEA11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9"
     "b46bd25bf5f0595bbe24655141438e7a100b"},
    {"MCowBQYDK2VwAyEAPUAXw+hDiVqStwqnTRt+vJyYLM8uxJaMwM1V8Sr0Zgw=", "\x72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f1"
     "1d8c387b2eaeb4302aeeb00d291612bb0c00"},
};

TEST(UpdateSignature, AcceptsTheStandardTestVectorsAndNothingElse) {
    for (const TVector& v : kVectors) {
        std::string sig = FromHex(v.signatureHex);
        EXPECT_TRUE(VerifyUpdateSignature(v.message, sig, v.keyText));
        EXPECT_TRUE(VerifyUpdateSignature(v.message, sig, std::string(" ") + v.keyText + "\r\n"));
        EXPECT_FALSE(VerifyUpdateSignature(v.message + "x", sig, v.keyText));
        std::string flipped = sig;
        flipped[10] ^= 0x04;
        EXPECT_FALSE(VerifyUpdateSignature(v.message, flipped, v.keyText));
        EXPECT_FALSE(VerifyUpdateSignature(v.message, sig.substr(0, 63), v.keyText));
        EXPECT_FALSE(VerifyUpdateSignature(v.message, sig + "x", v.keyText));
    }
    EXPECT_FALSE(VerifyUpdateSignature("", FromHex(kVectors[0].signatureHex), kVectors[1].keyText));
}

TEST(UpdateSignature, MalformedKeysVerifyNothing) {
    std::string sig = FromHex(kVectors[0].signatureHex);
    const char* keys[] = {
        "",
        "not base64 at all!",
        "MCowBQYDK2VwAyEA11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcH",     // cut short
        "11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=",                 // raw key, no DER around it
        "MCowBQYDK2VuAyEA11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=", // an X25519 key
    };
    for (const char* key : keys)
        EXPECT_FALSE(VerifyUpdateSignature("", sig, key)) << key;
}

TEST(UpdateSignature, GeneratedKeysSignAndVerify) {
    std::string pem = GenerateUpdateKeyPem();
    std::string key = UpdatePublicKeyText(pem);
    EXPECT_EQ(key.rfind("MCowBQYDK2VwAyEA", 0), 0u);
    EXPECT_EQ(key.size(), 60u);
    std::string data(100000, 'z');
    std::string sig = SignUpdate(data, pem);
    EXPECT_EQ(sig.size(), 64u);
    EXPECT_TRUE(VerifyUpdateSignature(data, sig, key));
    EXPECT_FALSE(VerifyUpdateSignature(data, sig, UpdatePublicKeyText(GenerateUpdateKeyPem())));
    EXPECT_THROW(SignUpdate(data, "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"),
                 TSignatureError);
}

TEST(UpdateArchive, EntryNamesMustStayInsideTheFolder) {
    for (const char* name : {"Tallyhoop", "TallyhoopData.xml", "docs/readme.txt", "docs/",
                             "./Tallyhoop", "a..b", "..data", "docs/..hidden"})
        EXPECT_TRUE(IsSafeEntryName(name)) << name;
    for (const char* name :
         {"", "/etc/passwd", "..", "../x", "docs/../../x", "docs/..", "docs/../", "//x"})
        EXPECT_FALSE(IsSafeEntryName(name)) << name;
}

} // namespace
} // namespace th
