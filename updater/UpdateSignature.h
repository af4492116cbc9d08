#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace th {

// Update packages are signed with Ed25519. The signature file holds the 64 raw signature bytes;
// a public key is written as one line: base64 of its DER SubjectPublicKeyInfo, which is the body
// line of the PEM form ("MCowBQYDK2VwAyEA" followed by the encoded 32 key bytes).

class TSignatureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True only when `signature` is a valid Ed25519 signature of `data` under the key. A malformed
// key or signature gives false.
bool VerifyUpdateSignature(std::string_view data, std::string_view signature,
                           std::string_view publicKeyText);

// Release side. The private key is PEM (PKCS#8). These throw TSignatureError.
std::string GenerateUpdateKeyPem();
std::string UpdatePublicKeyText(std::string_view privateKeyPem);
std::string SignUpdate(std::string_view data, std::string_view privateKeyPem);

} // namespace th
