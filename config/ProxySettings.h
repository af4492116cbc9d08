#pragma once

#include <curl/curl.h>

namespace th {

class TfrmProperties;

// Puts the proxy of the settings on a libcurl handle when PROXY_SERVER is set; otherwise the
// handle is left as it is. A PROXY_PORT that is not a number throws std::invalid_argument, so
// the request is not made with a wrong proxy.
void ApplyProxySettings(CURL* curl, const TfrmProperties& settings);

} // namespace th
