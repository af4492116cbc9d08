// Build-time tool: writes the tallyhoop.ini shipped in the installation folder, holding every
// key with its default value, and the release public key when one is given.
#include "config/Properties.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: tallyhoop-default-ini OUT.ini [PUBLIC_KEY_FILE]\n";
        return 2;
    }
    try {
        th::TfrmProperties values;
        if (argc == 3) {
            std::ifstream in(argv[2]);
            std::string line;
            while (std::getline(in, line)) {
                const auto first = line.find_first_not_of(" \t\r\n");
                if (first == std::string::npos)
                    continue;
                const auto last = line.find_last_not_of(" \t\r\n");
                values.UpdatePublicKey = line.substr(first, last - first + 1);
                break;
            }
        }
        th::WriteDefaultSettingsFile(argv[1], values);
    } catch (const std::exception& e) {
        std::cerr << "tallyhoop-default-ini: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
