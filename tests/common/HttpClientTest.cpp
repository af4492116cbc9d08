/*
 * Runs HttpGet against a LocalHttpServer whose handler can be replaced between requests. Quick()
 * gives each call short connect and total limits, so a stalled request fails the test quickly. The
 * tests cover the maxStatus ceiling, the maxBytes cap together with onProgress, and refusal of a
 * non-HTTP address, with every failure raised as NetworkError.
 */
#include "common/HttpClient.h"

#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace th {
namespace {

using test::HttpRequest;
using test::HttpResponse;
using test::LocalHttpServer;

HttpOptions Quick() {
    HttpOptions o;
    o.timeouts.connect = std::chrono::milliseconds(2000);
    o.timeouts.total = std::chrono::milliseconds(5000);
    return o;
}

TEST(HttpClient, StatusCeilingDecidesWhatCountsAsAnAnswer) {
    LocalHttpServer server([](const HttpRequest&) { return HttpResponse::Text("moved", 302); });
    // The program's requests take anything below 400; the updater only a 2xx status.
    EXPECT_EQ(HttpGet(server.baseUrl() + "/a", Quick()), "moved");
    HttpOptions strict = Quick();
    // A ceiling of 299 admits only 2xx statuses, so the same 302 now throws.
    strict.maxStatus = 299;
    EXPECT_THROW(HttpGet(server.baseUrl() + "/a", strict), NetworkError);
    server.setHandler([](const HttpRequest&) { return HttpResponse::Text("gone", 404); });
    // 404 is also above the default ceiling.
    EXPECT_THROW(HttpGet(server.baseUrl() + "/a", Quick()), NetworkError);
}

TEST(HttpClient, SizeCapGivesUpALargerAnswerAndProgressIsReported) {
    LocalHttpServer server(
        [](const HttpRequest&) { return HttpResponse::Text(std::string(5000, 'x')); });
    HttpOptions o = Quick();
    int progress = 0;
    o.onProgress = [&] { ++progress; };
    // The cap includes its limit. A 5000-byte body passes at 5000, and at 4999 the same body fails
    // with "too large".
    o.maxBytes = 5000;
    EXPECT_EQ(HttpGet(server.baseUrl() + "/big", o).size(), 5000u);
    EXPECT_GT(progress, 0);
    o.maxBytes = 4999;
    try {
        HttpGet(server.baseUrl() + "/big", o);
        FAIL() << "expected NetworkError";
    } catch (const NetworkError& e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

TEST(HttpClient, OnlyHttpAddressesAreFetched) {
    HttpOptions o = Quick();
    // A file: address is refused with NetworkError rather than read.
    EXPECT_THROW(HttpGet("file:///etc/hostname", o), NetworkError);
}

} // namespace
} // namespace th
