#pragma once

#include "common/HttpClient.h"

#include <filesystem>

namespace th {

// The time-outs of every HTTP request, from tallyhoop.ini: CONNECTION/HTTP_CONNECT_TIMEOUT
// (default 10) and CONNECTION/HTTP_TIMEOUT (default 30), whole seconds from 1 to 600. A missing
// file or key, or a value that is not such a number, takes the default. Never written.
HttpTimeouts ReadHttpTimeouts(const std::filesystem::path& iniFile);

} // namespace th
