/*
 * Protects the proxy password for the settings file. The MD5 digest of a pass phrase keys a
 * hand-written RC4, and the enciphered bytes are stored in the hex form of HexText.
 * ProtectProxyPassword cuts the password, enciphers it with RC4CryptText and hex-encodes it;
 * UnprotectProxyPassword runs the same steps in reverse. VolumeSerialText supplies the usual pass
 * phrase.
 */
#include "config/ProxyPassword.h"

#include "config/HexText.h"

#include <array>
#include <cstdint>
#include <openssl/evp.h>
#include <sys/statvfs.h>

namespace th {

namespace {

// Any result other than 1, or a digest not exactly 16 bytes long, is turned into an
// ECryptoException.
std::array<unsigned char, 16> Md5(std::string_view data) {
    std::array<unsigned char, 16> digest{};
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &len, EVP_md5(), nullptr) != 1 ||
        len != digest.size())
        throw ECryptoException("Unable to hash password data!");
    return digest;
}

// Plain RC4: OpenSSL 3 keeps it only in its legacy provider, which may not be installed.
void Rc4(const std::array<unsigned char, 16>& key, std::string& data) {
    // The standard key schedule cycles through the 16 key bytes to fill all 256 state entries.
    // Enciphering and deciphering are the same XOR with the keystream.
    std::array<unsigned char, 256> s;
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % key.size()]) & 255;
        std::swap(s[i], s[j]);
    }
    int i = 0, j = 0;
    for (char& c : data) {
        i = (i + 1) & 255;
        j = (j + s[i]) & 255;
        std::swap(s[i], s[j]);
        c = static_cast<char>(static_cast<unsigned char>(c) ^ s[(s[i] + s[j]) & 255]);
    }
}

// First `n` UTF-8 characters of a text.
std::string_view FirstChars(std::string_view s, size_t n) {
    // Each step passes one lead byte and its continuation bytes (10xxxxxx). With "héllo" and n =
    // 2, the result is "hé", which is three bytes.
    size_t i = 0;
    for (size_t count = 0; i < s.size() && count < n; ++count) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
    }
    return s.substr(0, i);
}

} // namespace

void RC4CryptBuffer(std::string& buffer, std::string_view passPhrase, bool encrypt) {
    std::array<unsigned char, 16> key;
    try {
        // Hash failures keep their own message. Any other exception is rewrapped so that callers
        // see only ECryptoException.
        key = Md5(passPhrase);
    } catch (const ECryptoException&) {
        throw;
    } catch (...) {
        throw ECryptoException("Error during CryptCreateHash!");
    }
    try {
        Rc4(key, buffer);
    } catch (...) {
        throw ECryptoException(encrypt ? "Unable to encrypt data buffer"
                                       : "Unable to decrypt data buffer.");
    }
}

bool RC4CryptText(std::string& shortString, std::string_view passPhrase, bool encrypt) {
    try {
        // At most 255 bytes are processed, and the caller's string is replaced only after the
        // cipher succeeds.
        std::string work = shortString.substr(0, std::min<size_t>(shortString.size(), 255));
        RC4CryptBuffer(work, passPhrase, encrypt);
        shortString = work;
        return true;
    } catch (...) {
        return false;
    }
}

std::string ProtectProxyPassword(std::string_view password, std::string_view passPhrase) {
    // 64 characters; a hex form of at most 255 digits holds 127 bytes after the length byte.
    std::string text(FirstChars(password, 64));
    // Sixty-four characters can reach 256 bytes. If byte 127 is a continuation byte, the cut moves
    // back to its lead byte so that the whole character is dropped.
    if (text.size() > 127) {
        size_t cut = 127;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    // The result is not checked. On failure `text` is still plain and is stored in hex as it is.
    RC4CryptText(text, passPhrase, true);
    return StringToHexText(text);
}

std::string UnprotectProxyPassword(std::string_view stored, std::string_view passPhrase) {
    // Stored text is cut to 255 hex digits, the most StringToHexText ever writes.
    std::string text = HexTextToString(stored.substr(0, std::min<size_t>(stored.size(), 255)));
    RC4CryptText(text, passPhrase, false);
    return text;
}

std::string VolumeSerialText(const std::string& folder) {
    struct statvfs st {};
    if (statvfs(folder.c_str(), &st) != 0)
        return "0";
    // f_fsid is cast to its low 32 bits, and those are written in decimal.
    return std::to_string(static_cast<std::uint32_t>(st.f_fsid));
}

} // namespace th
