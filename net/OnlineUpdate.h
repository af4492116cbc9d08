#pragma once

// The fetch of the master-data update from the statistics server.

#include "common/HttpClient.h"

#include <functional>
#include <string>
#include <string_view>

namespace th {

class TfrmProperties;

enum class UpdateFetchStatus {
    Empty,    // the server sent nothing: the update ends without a message
    Refused,  // the answer contains "error"
    Failed,   // the request failed
    Received, // the update text arrived
};

struct UpdateFetch {
    UpdateFetchStatus status = UpdateFetchStatus::Empty;
    std::string text;  // the answer's bytes
    std::string error; // why the request failed
};

// The update page: "update.phtml" in the folder of SERVER_NAME, with "?code=" and UPDATE_CODE.
std::string UpdatePageAddress(const TfrmProperties& settings);

// GET of the update page with the proxy of the settings.
UpdateFetch FetchMasterDataUpdate(const TfrmProperties& settings, HttpTimeouts timeouts = {});

// The whole online update: status keys "Csatlakozás", "Adatok letöltése kész",
// "Adatok feldolgozása", "Adatok frissítése kész" (translator section "FORM") go to `status`
// as the update runs; a received text goes to `import` as received (bytes). Returns the fetch;
// the caller shows its error box for Refused and Failed. Errors of `import` reach the caller.
UpdateFetch OnlineUpdate(const TfrmProperties& settings,
                         const std::function<void(std::string_view statusKey)>& status,
                         const std::function<void(const std::string& bytes)>& import,
                         HttpTimeouts timeouts = {});

class TdmMain;

// The same, storing the text into the master data (ImportUpdateText); `afterRow` runs after
// every stored row. Errors of the import (UpdateImportError) reach the caller.
UpdateFetch OnlineUpdate(const TfrmProperties& settings, TdmMain& store,
                         const std::function<void(std::string_view statusKey)>& status,
                         const std::function<void()>& afterRow = {}, HttpTimeouts timeouts = {});

} // namespace th
