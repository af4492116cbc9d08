// Signs program updates for THUpdate.
//
//   th-sign-update generate PRIVATE_KEY.pem   new release key (file made readable by its owner
//                                             only); prints the public key line
//   th-sign-update public-key PRIVATE_KEY.pem prints the public key line for UPDATE_PUBLIC_KEY
//   th-sign-update sign PRIVATE_KEY.pem setup.zip [setup.zip.sig]
//                                             writes the signature (default: the archive's
//                                             name with ".sig" added)
//
// The private key never belongs in the repository; keep it with the release manager.
#include "common/SaveFile.h"
#include "updater/UpdateSignature.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

int Usage() {
    std::cerr << "usage: th-sign-update generate PRIVATE_KEY.pem\n"
                 "       th-sign-update public-key PRIVATE_KEY.pem\n"
                 "       th-sign-update sign PRIVATE_KEY.pem ARCHIVE [SIGNATURE]\n";
    return 2;
}

void WriteNewPrivateKey(const std::filesystem::path& path, const std::string& pem) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("Cannot create " + path.string() + ": " + std::strerror(errno));
    ::close(fd);
    th::WriteFileSynced(path, pem, 0600);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    const std::string command = argv[1];
    const std::filesystem::path keyFile = argv[2];
    try {
        if (command == "generate" && argc == 3) {
            std::string pem = th::GenerateUpdateKeyPem();
            WriteNewPrivateKey(keyFile, pem);
            std::cout << th::UpdatePublicKeyText(pem) << '\n';
        } else if (command == "public-key" && argc == 3) {
            std::cout << th::UpdatePublicKeyText(th::ReadFileBytes(keyFile)) << '\n';
        } else if (command == "sign" && (argc == 4 || argc == 5)) {
            const std::filesystem::path archive = argv[3];
            std::filesystem::path signature = argc == 5 ? argv[4] : archive.string() + ".sig";
            std::string sig =
                th::SignUpdate(th::ReadFileBytes(archive), th::ReadFileBytes(keyFile));
            th::WriteFileAtomic(signature, sig, 0644);
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        std::cerr << "th-sign-update: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
