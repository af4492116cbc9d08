#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace th {

// A failure of the cipher routines; the messages are the program's fixed texts.
class ECryptoException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// RC4 keyed with the first 16 bytes of the MD5 digest of the pass phrase (a 128-bit key, no
// salt). RC4 is its own inverse; `encrypt` only chooses the failure message.
void RC4CryptBuffer(std::string& buffer, std::string_view passPhrase, bool encrypt);

// Applies RC4CryptBuffer to a short string; false (and the string unchanged) on any failure.
bool RC4CryptText(std::string& shortString, std::string_view passPhrase, bool encrypt);

// The stored form of the proxy password: the password cut to 64 characters, enciphered, in
// hex form with its length byte ("00" for an empty password). When enciphering fails the hex
// form of the plain text is stored.
std::string ProtectProxyPassword(std::string_view password, std::string_view passPhrase);

// Reverses ProtectProxyPassword; invalid hex gives an empty password, a failed decipher the
// undeciphered characters.
std::string UnprotectProxyPassword(std::string_view stored, std::string_view passPhrase);

// Decimal text of the file-system id of `folder` as an unsigned 32-bit number; "0" when the
// system cannot tell it. The pass phrase of the protected proxy password.
std::string VolumeSerialText(const std::string& folder = ".");

} // namespace th
