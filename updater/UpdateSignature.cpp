/*
 * Verifies and makes Ed25519 signatures of update packages with OpenSSL. Verification decodes the
 * one-line base64 public key to DER and parses that into a key, which must be Ed25519 and must use
 * up every decoded byte. It then checks the 64-byte signature in one EVP_DigestVerify call,
 * because Ed25519 signs the whole message with no separate digest step. The release-side functions
 * read a PEM private key, derive the one-line public key text from it and sign. Keys and contexts
 * sit in unique_ptrs with their OpenSSL free functions, so every early return or throw releases
 * them.
 */
#include "updater/UpdateSignature.h"

#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <vector>

namespace th {
namespace {

constexpr size_t kSignatureSize = 64;

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

std::string Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos)
        return {};
    // Example: "  abc\n" gives b = 2 and a last non-space at 4, so substr(2, 3) is "abc".
    return std::string(s.substr(b, s.find_last_not_of(ws) - b + 1));
}

bool DecodeBase64(const std::string& text, std::vector<unsigned char>& out) {
    // The 1024 limit bounds the buffer and keeps the int cast below in range.
    if (text.empty() || text.size() > 1024)
        return false;
    std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> ctx(EVP_ENCODE_CTX_new(),
                                                                        EVP_ENCODE_CTX_free);
    if (!ctx)
        return false;
    // Base64 decodes to fewer bytes than its text length, so text.size() bytes are always room
    // enough.
    out.assign(text.size(), 0);
    int len = 0, tail = 0;
    EVP_DecodeInit(ctx.get());
    // EVP_DecodeUpdate returns -1 on a bad character; EVP_DecodeFinal must return 1 for the text
    // to count as well formed.
    if (EVP_DecodeUpdate(ctx.get(), out.data(), &len,
                         reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size())) < 0 ||
        EVP_DecodeFinal(ctx.get(), out.data() + len, &tail) != 1)
        return false;
    out.resize(static_cast<size_t>(len + tail));
    return true;
}

PKey ReadPublicKey(std::string_view text) {
    std::vector<unsigned char> der;
    if (!DecodeBase64(Trim(text), der))
        return PKey(nullptr, EVP_PKEY_free);
    const unsigned char* p = der.data();
    PKey key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())), EVP_PKEY_free);
    // Bytes left over after the key structure, or a key of another type, are rejected, so only an
    // exact Ed25519 key is accepted.
    if (key && (p != der.data() + der.size() || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519))
        key.reset();
    return key;
}

PKey ReadPrivateKey(std::string_view pem) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    PKey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr,
             EVP_PKEY_free);
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        throw TSignatureError("Not an Ed25519 private key in PEM form");
    return key;
}

} // namespace

bool VerifyUpdateSignature(std::string_view data, std::string_view signature,
                           std::string_view publicKeyText) {
    // A signature of any other length fails before the key is parsed.
    if (signature.size() != kSignatureSize)
        return false;
    PKey key = ReadPublicKey(publicKeyText);
    MdCtx ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The digest argument is null because Ed25519 works on the message itself, in one shot.
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

std::string GenerateUpdateKeyPem() {
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* raw = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &raw) != 1)
        throw TSignatureError("Cannot generate an Ed25519 key");
    // The key is wrapped at once so the throws below still free it.
    PKey key(raw, EVP_PKEY_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio ||
        PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw TSignatureError("Cannot write the private key");
    char* p = nullptr;
    long n = BIO_get_mem_data(bio.get(), &p);
    // BIO_get_mem_data gives a pointer into the BIO's buffer with no terminator, so the length n
    // is used. The string copies the bytes before the BIO is freed.
    return std::string(p, static_cast<size_t>(n));
}

std::string UpdatePublicKeyText(std::string_view privateKeyPem) {
    PKey key = ReadPrivateKey(privateKeyPem);
    unsigned char* der = nullptr;
    int n = i2d_PUBKEY(key.get(), &der);
    if (n <= 0)
        throw TSignatureError("Cannot encode the public key");
    // Base64 of n bytes takes 4 * ceil(n / 3) characters, plus one for the NUL that
    // EVP_EncodeBlock writes. Example: 44 DER bytes give 4 * 15 = 60 characters plus 1.
    std::string text(static_cast<size_t>(4 * ((n + 2) / 3)) + 1, '\0');
    int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), der, n);
    OPENSSL_free(der);
    // Drops the trailing NUL.
    text.resize(static_cast<size_t>(len));
    return text;
}

std::string SignUpdate(std::string_view data, std::string_view privateKeyPem) {
    PKey key = ReadPrivateKey(privateKeyPem);
    MdCtx ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(kSignatureSize, '\0');
    size_t len = signature.size();
    // Ed25519 signatures are 64 bytes; any other length counts as a failure.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &len,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1 ||
        len != kSignatureSize)
        throw TSignatureError("Cannot sign");
    return signature;
}

} // namespace th
