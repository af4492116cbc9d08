#pragma once

// The records of the save journal: what one save does to the files of its folder, written and
// flushed before the save touches any of them, so that after a crash the save can be done again.
//
// A record: "THJ1", the sequence number (u64), the body's length (u32), the body, and a checksum
// (u64) over everything before it. Body: the count of steps (u32), then per step its kind (u8) and
// the file's name (u16 length, bytes), then
//   kind 1, replace: the temporary's name (u16 length, bytes), its size (u64) and checksum (u64);
//   kind 2, write in place: the file's length before and after (u64 each), the count of ranges
//           (u32), per range its offset (u64), length (u32) and bytes.
// Integers are little-endian.

#include "gamefiles/core/SharedBytes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace th::journal {

inline constexpr std::string_view kRecordMark = "THJ1";
// Temporaries of a replace step are the final name, this mark and a token.
inline constexpr std::string_view kPendingMark = ".pending-";

// A file put in place as a whole by renaming a flushed temporary over it.
struct Replace {
    std::string file;
    std::string temporary;
    uint64_t size = 0;
    uint64_t hash = 0;
};

// A file changed where it lies: the ranges are written, then the length is set.
struct WriteInPlace {
    std::string file;
    uint64_t lengthBefore = 0;
    uint64_t lengthAfter = 0;
    std::vector<ByteRange> ranges;
};

struct Record {
    uint64_t sequence = 0;
    std::vector<Replace> replaces;
    std::vector<WriteInPlace> writes;
};

std::string EncodeRecord(const Record& record);

// The whole records from the start of a journal, up to the first that is torn, damaged, out of
// sequence or names anything but plain files of the folder (and replaces with other temporaries
// than their own).
std::vector<Record> ParseJournal(std::string_view bytes);

// A fast content checksum: tells a complete file from a torn, missing or different one.
uint64_t ContentHash(std::string_view bytes);
uint64_t ContentHash(const SharedBytes& bytes);

// A plain name of a file directly inside the folder.
bool IsPlainName(std::string_view name);

} // namespace th::journal
