#pragma once

#include <string>
#include <string_view>

namespace th {

// MIME base64 (standard alphabet, "=" padding) with CR LF after every 76 output characters and
// none after the last line.
std::string MimeBase64(std::string_view bytes);

} // namespace th
