// The five record codecs on arbitrary bytes: every field is read without a crash, and a record
// written back from what was read has the record's size.
#include "gamefiles/core/RecordCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace th;
using namespace th::records;

namespace {

std::string Padded(const uint8_t* data, size_t size, size_t recordSize) {
    std::string bytes(reinterpret_cast<const char*>(data), std::min(size, recordSize));
    bytes.resize(recordSize, '\0');
    return bytes;
}

void Expect(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string out;
    const TGameEvent ev = DecodeEvent(Padded(data, size, kEventRecordSize));
    AppendEvent(out, ev);
    Expect(out.size() == kEventRecordSize);
    out.clear();
    AppendPlayer(out, DecodePlayer(Padded(data, size, kPlayerRecordSize)));
    Expect(out.size() == kPlayerRecordSize);
    out.clear();
    AppendTeam(out, DecodeTeam(Padded(data, size, kTeamRecordSize)));
    Expect(out.size() == kTeamRecordSize);
    out.clear();
    AppendGeneral(out, DecodeGeneral(Padded(data, size, kGeneralRecordSize)));
    Expect(out.size() == kGeneralRecordSize);
    out.clear();
    AppendTimeout(out, DecodeTimeout(Padded(data, size, kTimeoutRecordSize)));
    Expect(out.size() == kTimeoutRecordSize);
    return 0;
}
