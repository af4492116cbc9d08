/*
 * Runs blocking GET and multipart POST requests through libcurl easy handles. HttpGet and
 * HttpPostForm each build a fresh handle and header list and hand them to Perform. Perform sets
 * the shared options, runs the transfer and turns every failure into a NetworkError. CollectBody
 * and OnProgress reach the request's options through a Transfer on Perform's stack. libcurl's
 * global set-up runs once per process, before the first handle is made.
 */
#include "common/HttpClient.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace th {

namespace {

void GlobalInit() {
    // call_once runs the global initialisation a single time, even when the first requests start
    // on several threads together.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    const HttpOptions& options;
    std::string body;
    bool tooLarge = false;
};

// Returning fewer bytes than offered makes libcurl stop with a write error, and tooLarge records
// that the limit was the cause. With maxBytes 100 and 80 bytes already held, a 30-byte chunk is
// refused.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->options.maxBytes && t->body.size() + n > t->options.maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->options.onProgress)
        t->options.onProgress();
    // A nonzero return makes libcurl abort the transfer, so setting the abort flag ends a request
    // at the next progress call.
    return t->options.abort && t->options.abort->load() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

std::string Perform(CURL* curl, const std::string& url, const HttpOptions& options,
                    curl_slist* headers) {
    Transfer transfer{options, {}};
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    if (options.noProxy)
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    // NOSIGNAL keeps libcurl from using signals for its time-outs, which matters when requests run
    // on threads other than the main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(options.timeouts.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(options.timeouts.total.count()));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kHttpUserAgent);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // libcurl does not treat HTTP error statuses as failures here, so the status is judged below
    // against maxStatus.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 0L);
    if (options.abort || options.onProgress) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    }
    if (options.prepare) {
        try {
            options.prepare(curl);
        } catch (const std::exception& e) {
            throw NetworkError(std::string("cannot prepare the request: ") + e.what());
        }
    }
    CURLcode rc = curl_easy_perform(curl);
    // tooLarge is checked first: the refused write also makes curl_easy_perform fail, and
    // libcurl's text would hide the real reason.
    if (transfer.tooLarge)
        throw NetworkError(url + ": answer too large");
    if (rc != CURLE_OK)
        throw NetworkError(url + ": " + (error[0] ? error : curl_easy_strerror(rc)));
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // A status of 0, meaning no response code was received, also throws. With the default
    // maxStatus of 399, a 3xx status passes and 404 throws.
    if (status < 200 || status > options.maxStatus)
        throw NetworkError(url + ": HTTP status " + std::to_string(status));
    return std::move(transfer.body);
}

curl_slist* HeaderList(const std::vector<std::string>& headers) {
    curl_slist* list = nullptr;
    // libcurl would otherwise wait for "100 Continue" before sending larger bodies.
    list = curl_slist_append(list, "Expect:");
    for (const auto& h : headers)
        list = curl_slist_append(list, h.c_str());
    return list;
}

} // namespace

std::string HttpGet(const std::string& url, const HttpOptions& options) {
    GlobalInit();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        throw NetworkError("cannot create an HTTP client");
    std::unique_ptr<curl_slist, SlistDeleter> headers(HeaderList(options.headers));
    curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    return Perform(curl.get(), url, options, headers.get());
}

std::string HttpPostForm(const std::string& url, const std::vector<FormField>& fields,
                         const HttpOptions& options) {
    GlobalInit();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        throw NetworkError("cannot create an HTTP client");
    std::unique_ptr<curl_slist, SlistDeleter> headers(HeaderList(options.headers));
    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(curl.get()));
    for (const auto& f : fields) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_name(part, f.name.c_str());
        curl_mime_data(part, f.value.data(), f.value.size());
    }
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());
    return Perform(curl.get(), url, options, headers.get());
}

} // namespace th
