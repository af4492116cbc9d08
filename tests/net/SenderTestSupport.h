/*
 * Helpers for the sender tests. FakeQueue stands in for the game's send queue behind
 * SendQueueAccess, and SettingsFor points the properties at a LocalHttpServer. MessagesOf turns
 * the requests that server recorded back into one entry per message. A test pushes into FakeQueue
 * under its own lock, lets the sender take and acknowledge messages, and then compares what
 * arrived, through MessagesOf, with what stayed queued.
 */
#pragma once

#include "config/Properties.h"
#include "net/SendQueueAccess.h"
#include "tests/support/LocalHttpServer.h"

#include <list>
#include <mutex>
#include <string>
#include <vector>

namespace th::test {

// A send queue of plain messages, as the game keeps it.
class FakeQueue : public SendQueueAccess {
public:
    struct Item {
        int32_t id;
        std::string message;
    };
    // A std::list keeps each item's address valid while others are pushed or popped, and MessageAt
    // hands that address out as the entry identity that RemoveFront compares against.
    std::list<Item> items;
    // Counts every Push and is never lowered by removals, so it is the total of all messages
    // rather than the pending ones; tests reset it by hand.
    int logCount = 0;
    bool online = true;
    std::string code = "ABC123";

    void Push(int32_t id, std::string message) {
        items.push_back({id, std::move(message)});
        ++logCount;
    }
    bool HasOnlineGame() const override { return online; }
    void SetOnline(bool on) override { online = on; }
    int PendingCount() const override { return int(items.size()); }
    // Walks the list to the index; a negative or past-the-end index gives nullopt.
    std::optional<QueuedMessage> MessageAt(int index) const override {
        if (index < 0 || size_t(index) >= items.size())
            return std::nullopt;
        auto it = std::next(items.begin(), index);
        return QueuedMessage{it->message, &*it, it->id};
    }
    // Pops only while the current front is the very entry acknowledged, comparing addresses, and
    // skips acknowledged entries already gone. Example: if 1–5 were sent and 1–3 were popped
    // meanwhile, 1–3 are skipped, 4 and 5 match the front in turn, and 2 is returned.
    int RemoveFront(const std::vector<QueuedMessage>& acknowledged) override {
        int removed = 0;
        for (const auto& e : acknowledged) {
            if (items.empty())
                break;
            if (&items.front() != e.entry)
                continue;
            items.pop_front();
            ++removed;
        }
        return removed;
    }
    int EventLogCount() const override { return logCount; }
    std::string GameCode() const override { return code; }
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> out;
        for (const auto& i : items)
            out.push_back(i.id);
        return out;
    }
};

// The messages a statistics server took in: every GET query and every item of a block post,
// as parsed query pairs, in arrival order.
struct ReceivedMessage {
    bool block;
    std::vector<std::pair<std::string, std::string>> pairs;
    // The first pair with the key wins; a missing key gives an empty string.
    std::string value(const std::string& key) const {
        for (const auto& [k, v] : pairs)
            if (k == key)
                return v;
        return {};
    }
};

// A GET with a non-empty query is one message, and the gamedata part of a POST is split on '#'.
// For example, "a=1#b=2#" yields a=1 and b=2, because the text is empty after the last '#'. A last
// item without '#' is taken whole. Other requests add nothing.
inline std::vector<ReceivedMessage> MessagesOf(const std::vector<HttpRequest>& requests) {
    std::vector<ReceivedMessage> out;
    for (const auto& r : requests) {
        if (r.method == "GET" && !r.query.empty()) {
            out.push_back({false, r.query});
        } else if (r.method == "POST") {
            if (const FormPart* data = r.part("gamedata")) {
                std::string_view text = data->data;
                while (!text.empty()) {
                    size_t hash = text.find('#');
                    out.push_back({true, ParseQuery(text.substr(0, hash))});
                    if (hash == std::string_view::npos)
                        break;
                    text.remove_prefix(hash + 1);
                }
            }
        }
    }
    return out;
}

// Decodes base64, skipping line breaks and padding.
inline std::string Base64Decode(const std::string& text) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=' || c == '\r' || c == '\n')
            continue;
        // Each character adds 6 bits, and once 8 or more are held the top 8 of them form a byte.
        // For "Zg==": Z=25, then g=32 gives 1632 with 12 bits held, so 1632>>4 = 102 ('f') is
        // emitted. The 4 leftover bits and the padding are dropped, and bits shifted past the top
        // are never needed again.
        buffer = buffer << 6 | unsigned(alphabet.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// Defaults are 5 retries and 350 ms between sends.
inline TfrmProperties SettingsFor(const LocalHttpServer& server, int retries = 5,
                                  int sleepMs = 350) {
    TfrmProperties s;
    // Ends in '?' because queued messages are built as ServerName plus the query.
    s.ServerName = server.baseUrl() + "/income/index.phtml?";
    s.UpdateServerName = server.baseUrl() + "/update/";
    s.NumberOfRetries = retries;
    s.SleeptimeBwSend = sleepMs;
    return s;
}

} // namespace th::test
