/*
 * Cuts player and team record texts to their stored capacities in Windows-1250 bytes and checks
 * WebIDs against their own limit. Each FitToRecord lists pointer-and-capacity pairs for one
 * record, and Cut truncates each text in place through TruncateCp1250. WebID is absent from both
 * lists; only CheckWebId looks at it.
 */
#include "model/RecordFields.h"

#include "common/Cp1250.h"
#include "model/Player.h"
#include "model/Team.h"

#include <utility>

namespace th {

namespace {
// Takes the array by reference so that its size N is deduced and every listed field is cut.
template <size_t N> void Cut(const std::pair<std::string*, size_t> (&fields)[N]) {
    for (const auto& [text, limit] : fields)
        *text = TruncateCp1250(*text, limit);
}
} // namespace

std::string CheckWebId(const std::string& webId) {
    // Length is measured in encoded bytes, so a 12-byte WebID passes and a 13-byte one gets the
    // message.
    if (Cp1250Length(webId) <= kWebIdLimit)
        return {};
    return "the WebID \"" + webId + "\" is longer than " + std::to_string(kWebIdLimit) +
           " characters; give a shorter one";
}

void FitToRecord(TPlayer& p) {
    const std::pair<std::string*, size_t> fields[] = {{&p.JatekosOrszagID, 20}, {&p.JatekosNev, 60},
                                                      {&p.JatekosRovidNev, 60}, {&p.Szuletes, 20},
                                                      {&p.JatekosPoszt, 5},     {&p.Note, 255},
                                                      {&p.ValueStore, 255},     {&p.Reserved, 255}};
    Cut(fields);
}

void FitToRecord(TTeamRecord& t) {
    const std::pair<std::string*, size_t> fields[] = {{&t.EgyesuletNev, 60},
                                                      {&t.EgyesuletRovidNev, 3},
                                                      {&t.EgyesuletSzin, 30},
                                                      {&t.EgyesuletCim, 200},
                                                      {&t.EgyesuletTel, 20},
                                                      {&t.Reserved, 200},
                                                      {&t.EgyesuletCsarnokTelefon, 20},
                                                      {&t.EgyesuletEdzoNev, 60},
                                                      {&t.EgyesuletElnokNev, 60},
                                                      {&t.EgyesuletTechNev, 60},
                                                      {&t.EgyesuletGyozelmek, 200}};
    Cut(fields);
}

} // namespace th
