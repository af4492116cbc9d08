#pragma once

#include "reports/ReportDocument.h"

#include <string>
#include <vector>

namespace th::reports::test {

// Cells of a band with this tag.
inline std::vector<const TCell*> Tagged(const TBand& band, const std::string& tag) {
    std::vector<const TCell*> out;
    for (const TCell& c : band.Cells)
        if (c.Tag == tag)
            out.push_back(&c);
    return out;
}

inline const TCell* FirstTagged(const TBand& band, const std::string& tag) {
    auto cells = Tagged(band, tag);
    return cells.empty() ? nullptr : cells.front();
}

// The body band whose name cell reads `name` (the first one after `from`).
inline const TBand* RowNamed(const TReportDocument& doc, const std::string& name, size_t from = 0) {
    for (size_t i = from; i < doc.Bands.size(); ++i)
        for (const TCell& c : doc.Bands[i].Cells)
            if (c.Tag == "name" && c.Text.toStdString() == name)
                return &doc.Bands[i];
    return nullptr;
}

inline std::string TextOf(const TBand& band, const std::string& tag) {
    const TCell* c = FirstTagged(band, tag);
    return c ? c->Text.toStdString() : std::string("<none>");
}

} // namespace th::reports::test
