// Build-time tool: writes the tallyhoop.ini shipped in the installation folder, holding every
// key with its default value, and the release public key when one is given. LANGUAGE is left
// out, so that the first start speaks the system's language (DefaultLanguage) until the
// operator chooses one in the settings dialog.
#include "common/SaveFile.h"
#include "config/Properties.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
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
        std::istringstream lines(th::ReadFileBytes(argv[1]));
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("LANGUAGE=", 0) != 0)
                kept += line + "\n";
        th::WriteFileAtomic(argv[1], kept);
    } catch (const std::exception& e) {
        std::cerr << "tallyhoop-default-ini: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
