/*
 * Encodes each three bytes as four alphabet characters. put() writes CR LF before the 77th
 * character of a line, so no break follows the last line.
 */
#include "net/MimeBase64.h"

namespace th {

std::string MimeBase64(std::string_view bytes) {
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Room for the encoded length plus the line breaks.
    out.reserve((bytes.size() + 2) / 3 * 4 * 78 / 76 + 2);
    size_t lineLength = 0;
    auto put = [&](char c) {
        if (lineLength == 76) {
            out += "\r\n";
            lineLength = 0;
        }
        out += c;
        ++lineLength;
    };
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // v holds 24 bits, cut into four 6-bit indices.
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 |
                     (unsigned char)bytes[i + 2];
        put(alphabet[v >> 18]);
        put(alphabet[(v >> 12) & 63]);
        put(alphabet[(v >> 6) & 63]);
        put(alphabet[v & 63]);
    }
    // One leftover byte gives two characters and "=="; two give three characters and "=".
    if (size_t rest = bytes.size() - i; rest > 0) {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (rest == 2)
            v |= (unsigned char)bytes[i + 1] << 8;
        put(alphabet[v >> 18]);
        put(alphabet[(v >> 12) & 63]);
        put(rest == 2 ? alphabet[(v >> 6) & 63] : '=');
        put('=');
    }
    return out;
}

} // namespace th
