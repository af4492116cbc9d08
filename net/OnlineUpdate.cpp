/*
 * Downloads master data from the update page and drives its import. FetchMasterDataUpdate builds
 * the address from the server name and the installation code, then sends a GET through the proxy
 * settings. It sorts the answer into Failed, Empty, Refused or Received. OnlineUpdate reports
 * status keys along the way and passes only a received text to the import callback.
 */
#include "net/OnlineUpdate.h"

#include "common/Cp1250.h"
#include "common/Texts.h"
#include "config/Properties.h"
#include "config/ProxySettings.h"
#include "net/ServerAddress.h"

namespace th {

namespace {

// The installation code goes into a query: everything but unreserved characters is encoded.
std::string EncodeQueryValue(std::string_view utf8) {
    // The code is converted to Windows-1250 first, so every byte of that encoding outside the
    // unreserved set is percent-escaped; a space becomes "%20".
    return PercentEncode(Utf8ToCp1250(utf8), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.' || c == '~';
    });
}

} // namespace

std::string UpdatePageAddress(const TfrmProperties& settings) {
    return WireAddress(ServerPageAddress(settings.ServerName, "update.phtml")) +
           "?code=" + EncodeQueryValue(settings.UpdateCode);
}

UpdateFetch FetchMasterDataUpdate(const TfrmProperties& settings, HttpTimeouts timeouts) {
    UpdateFetch result;
    HttpOptions options;
    options.timeouts = timeouts;
    // Only the total time-out is multiplied; the connect time-out stays as given.
    options.timeouts.total *= 4; // the whole master data in one answer
    options.headers = {std::string("Accept: ") + kHttpAccept, "Content-Type: text/xml"};
    // Captures settings by reference, which stays valid because the handle is prepared during
    // HttpGet.
    options.prepare = [&settings](CURL* curl) { ApplyProxySettings(curl, settings); };
    try {
        result.text = HttpGet(UpdatePageAddress(settings), options);
    } catch (const std::exception& e) {
        result.status = UpdateFetchStatus::Failed;
        result.error = e.what();
        return result;
    }
    // Any answer containing "error" anywhere, even inside data, counts as Refused.
    if (result.text.empty())
        result.status = UpdateFetchStatus::Empty;
    else if (result.text.find("error") != std::string::npos)
        result.status = UpdateFetchStatus::Refused;
    else
        result.status = UpdateFetchStatus::Received;
    return result;
}

UpdateFetch OnlineUpdate(const TfrmProperties& settings,
                         const std::function<void(std::string_view statusKey)>& status,
                         const std::function<void(const std::string& bytes)>& import,
                         HttpTimeouts timeouts) {
    auto show = [&](std::string_view key) {
        if (status)
            status(key);
    };
    show("Csatlakozás");
    UpdateFetch fetch = FetchMasterDataUpdate(settings, timeouts);
    // A failed fetch shows no further status. An empty or refused answer shows the download as
    // done, then returns without importing.
    if (fetch.status == UpdateFetchStatus::Failed)
        return fetch;
    show("Adatok letöltése kész");
    if (fetch.status != UpdateFetchStatus::Received)
        return fetch;
    show("Adatok feldolgozása");
    if (import)
        import(fetch.text);
    show("Adatok frissítése kész");
    return fetch;
}

} // namespace th
