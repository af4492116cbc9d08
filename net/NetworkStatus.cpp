/*
 * Network checks for the main window. CheckOnline scans the host's interfaces. QueryOtherGames and
 * CheckNewVersion send a GET only when the caller passes `online`, and turn any exception into an
 * empty result. CheckNewVersion reads the server version with SetupXmlVersion and compares it with
 * ParseVersion.
 */
#include "net/NetworkStatus.h"

#include "config/Properties.h"
#include "net/ServerAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pugixml.hpp>

namespace th {

bool IsOnlineAddress(uint32_t ipv4) {
    return ipv4 != 0 && (ipv4 >> 24) != 127;
}

bool CheckOnline() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool online = false;
    // Stops at the first IPv4 interface that is up with an online address. Once getifaddrs
    // succeeds, the list is freed on that single exit.
    for (ifaddrs* a = list; a && !online; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP))
            continue;
        auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        // ntohl gives the host byte order IsOnlineAddress expects.
        online = IsOnlineAddress(ntohl(in->sin_addr.s_addr));
    }
    freeifaddrs(list);
    return online;
}

std::string QueryOtherGames(const TfrmProperties& settings, const std::string& gameCode,
                            bool online, HttpTimeouts timeouts) {
    if (!online)
        return {};
    try {
        HttpOptions options;
        options.timeouts = timeouts;
        return HttpGet(WireAddress(settings.ServerName + "Kod=9000&szkod=" + gameCode), options);
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<std::string> SetupXmlVersion(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size()))
        return std::nullopt;
    // Only a direct child of the root element counts; pugixml's child_value gives an empty text
    // when the element has no text.
    pugi::xml_node version = doc.document_element().child("Version");
    if (!version)
        return std::nullopt;
    return std::string(version.child_value());
}

std::optional<std::string> CheckNewVersion(const TfrmProperties& settings,
                                           const std::string& programVersion, bool online,
                                           HttpTimeouts timeouts) {
    if (!settings.CheckNewVersion || !online)
        return std::nullopt;
    try {
        HttpOptions options;
        options.timeouts = timeouts;
        options.headers = {std::string("Accept: ") + kHttpAccept};
        std::string body = HttpGet(WireAddress(settings.UpdateServerName + "setup.xml"), options);
        if (body.empty())
            return std::nullopt;
        auto server = SetupXmlVersion(body);
        if (!server)
            return std::nullopt;
        auto theirs = ParseVersion(*server);
        if (!theirs)
            return std::nullopt;
        // A program without a readable version is older than any server version.
        auto ours = ParseVersion(programVersion);
        // The server version is returned when ours is unreadable or strictly older; an equal or
        // newer program gets nullopt.
        if (ours && !(*ours < *theirs))
            return std::nullopt;
        return *server;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace th
