/*
 * Configures a libcurl handle with the proxy from the settings. The handle is changed only when a
 * server is set and the port reads as a number from 0 to 65535.
 */
#include "config/ProxySettings.h"

#include "config/Properties.h"

#include <charconv>
#include <stdexcept>

namespace th {

void ApplyProxySettings(CURL* curl, const TfrmProperties& settings) {
    if (settings.ProxyServer.empty())
        return;
    std::string_view portText = settings.ProxyPort;
    // Only spaces are trimmed, so " 8080 " gives 8080, while a tab makes the port invalid.
    while (!portText.empty() && portText.front() == ' ')
        portText.remove_prefix(1);
    while (!portText.empty() && portText.back() == ' ')
        portText.remove_suffix(1);
    long port = 0;
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // Empty text, a sign or trailing characters, such as "80x", all throw.
    if (portText.empty() || ec != std::errc() || end != portText.data() + portText.size() ||
        port < 0 || port > 65535)
        throw std::invalid_argument("'" + settings.ProxyPort + "' is not a valid proxy port");
    // The options are set only after the port is checked, so a bad port leaves the handle
    // untouched.
    curl_easy_setopt(curl, CURLOPT_PROXY, settings.ProxyServer.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, port);
    curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, settings.ProxyUser.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, settings.ProxyPassword.c_str());
}

} // namespace th
