/*
 * Performs one HTTP GET with libcurl, keeping the body in memory under a size cap and calling a
 * progress hook during the transfer. HttpGet sets up a TTransfer that both callbacks reach through
 * their user pointer. OnData appends each chunk and stops the transfer by returning 0 once the cap
 * would be passed; OnProgress forwards to the request's callback. After the transfer the size flag
 * is checked before the curl result, so a capped download reports "too large" and not curl's write
 * error.
 */
#include "updater/UpdateHttp.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace th {
namespace {

struct TTransfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::function<void()>* onProgress = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<TTransfer*>(user);
    size_t n = size * count;
    // Example: maxBytes 1048576, a body of 1048000 bytes and a 1000-byte chunk give 1049000, over
    // the cap. Returning fewer bytes than given makes curl stop with a write error.
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<TTransfer*>(user);
    if (t->onProgress && *t->onProgress)
        (*t->onProgress)();
    // A nonzero return would abort the transfer; 0 lets it go on.
    return 0;
}

} // namespace

std::string HttpGet(const THttpRequest& request) {
    static std::once_flag once;
    // curl_global_init must run once before handles are used; call_once makes the first caller do
    // it, even when calls overlap.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw THttpError("Cannot start an HTTP request");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Accept: text/html, */*"), curl_slist_free_all);

    TTransfer transfer;
    transfer.maxBytes = request.maxBytes;
    transfer.onProgress = &request.onProgress;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_PROXY, ""); // no proxy, not even one from the environment
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    // Keeps curl from using signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress function only when NOPROGRESS is off.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    CURLcode rc = curl_easy_perform(c);
    if (transfer.tooLarge)
        throw THttpError(request.url + ": answer too large");
    if (rc != CURLE_OK)
        throw THttpError(request.url + ": " + curl_easy_strerror(rc));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        throw THttpError(request.url + ": HTTP status " + std::to_string(status));
    return std::move(transfer.body);
}

} // namespace th
