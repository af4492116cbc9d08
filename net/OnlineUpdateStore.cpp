// Built only when the master-data library is there.
#include "data/UpdateImport.h"
#include "net/OnlineUpdate.h"

namespace th {

// Adapts the callback form of OnlineUpdate to the master-data store: the received bytes are
// converted by UpdateBytesToUtf8, then stored by ImportUpdateText with `afterRow`.
UpdateFetch OnlineUpdate(const TfrmProperties& settings, TdmMain& store,
                         const std::function<void(std::string_view statusKey)>& status,
                         const std::function<void()>& afterRow, HttpTimeouts timeouts) {
    return OnlineUpdate(
        settings, status,
        [&](const std::string& bytes) {
            // `store` and `afterRow` are captured by reference; this lambda runs only inside the
            // inner OnlineUpdate call.
            ImportUpdateText(store, UpdateBytesToUtf8(bytes), afterRow);
        },
        timeouts);
}

} // namespace th
