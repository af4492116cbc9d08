/*
 * Builds and parses the journal records laid out in the header. EncodeRecord writes the body with
 * Out, then wraps it with the mark, the sequence, the body's length and a ContentHash over all of
 * that. ParseJournal walks records from the start, checking head, checksum, sequence and body in
 * that order, and stops at the first that fails, keeping those before it. In latches a failed
 * bounds check in ok_, so ParseBody reads several fields and tests once.
 */
#include "gamefiles/core/SaveJournal.h"

#include <cstring>

namespace th::journal {

namespace {

// Checksum over 8-byte words fed in any slicing; the length goes in first.
class Hasher {
public:
    // The length seeds the state: "ab" and "ab" plus a zero byte leave the same zero-padded tail
    // in Finish, and only the seed tells them apart.
    explicit Hasher(uint64_t size) : h_(0x243F6A8885A308D3ull ^ (size * 0x9E3779B97F4A7C15ull)) {}

    void Add(std::string_view s) {
        while (!s.empty()) {
            // Whole words go straight from the input when nothing is buffered; otherwise bytes
            // gather in buf_ until 8 are held. Feeding "abc" then "defgh" forms the same word as
            // "abcdefgh" in one call, which lets a SharedBytes hash the same as its bytes joined.
            if (held_ == 0 && s.size() >= 8) {
                uint64_t w;
                std::memcpy(&w, s.data(), 8);
                Word(w);
                s.remove_prefix(8);
                continue;
            }
            const size_t take = std::min<size_t>(8 - held_, s.size());
            std::memcpy(buf_ + held_, s.data(), take);
            held_ += take;
            s.remove_prefix(take);
            if (held_ == 8) {
                uint64_t w;
                std::memcpy(&w, buf_, 8);
                Word(w);
                held_ = 0;
            }
        }
    }
    uint64_t Finish() {
        uint64_t tail = 0;
        // Up to 7 leftover bytes form a last zero-padded word; with held_ at 0 the tail is 0.
        std::memcpy(&tail, buf_, held_);
        uint64_t h = (h_ ^ tail) * 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 29);
    }

private:
    void Word(uint64_t w) {
        h_ = (h_ ^ w) * 0xFF51AFD7ED558CCDull;
        h_ ^= h_ >> 32;
    }

    uint64_t h_;
    char buf_[8] = {};
    size_t held_ = 0;
};

class Out {
public:
    void U8(uint8_t v) { s_.push_back(static_cast<char>(v)); }
    void U16(uint16_t v) { Le(v, 2); }
    void U32(uint32_t v) { Le(v, 4); }
    void U64(uint64_t v) { Le(v, 8); }
    void Name(std::string_view n) {
        U16(static_cast<uint16_t>(n.size()));
        s_.append(n);
    }
    void Bytes(std::string_view b) { s_.append(b); }
    std::string& Get() { return s_; }

private:
    // Lowest byte first, n bytes: U16 of 0x0102 appends 02 01.
    void Le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            s_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    std::string s_;
};

// Reads fields and remembers whether any ran past the end.
class In {
public:
    explicit In(std::string_view s) : s_(s) {}
    bool ok() const { return ok_; }
    size_t at() const { return at_; }
    uint64_t Le(int n) {
        if (!Need(static_cast<size_t>(n)))
            return 0;
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(s_[at_ + i])) << (8 * i);
        at_ += static_cast<size_t>(n);
        return v;
    }
    std::string_view Bytes(uint64_t n) {
        if (!Need(n))
            return {};
        const std::string_view v = s_.substr(at_, n);
        at_ += n;
        return v;
    }
    std::string Name() { return std::string(Bytes(Le(2))); }

private:
    bool Need(uint64_t n) {
        // Compared as n against the bytes left, not at_ + n against the size, so a huge length
        // from damaged bytes cannot wrap the sum; once false, ok_ stays false and later reads give
        // 0 or empty.
        ok_ = ok_ && n <= s_.size() - at_;
        return ok_;
    }
    std::string_view s_;
    size_t at_ = 0;
    bool ok_ = true;
};

constexpr uint8_t kReplace = 1;
constexpr uint8_t kWrite = 2;
constexpr size_t kHeadSize = 4 + 8 + 4;

bool ParseBody(std::string_view body, Record& r) {
    In in(body);
    const uint64_t steps = in.Le(4);
    for (uint64_t i = 0; i < steps && in.ok(); ++i) {
        const auto kind = static_cast<uint8_t>(in.Le(1));
        std::string file = in.Name();
        if (!IsPlainName(file))
            return false;
        if (kind == kReplace) {
            // A braced list evaluates left to right, so the temporary's name is read before size
            // and hash, in file order.
            Replace p{std::move(file), in.Name(), 0, 0};
            p.size = in.Le(8);
            p.hash = in.Le(8);
            // Only our own temporaries, onto their own final names.
            if (!IsPlainName(p.temporary) ||
                p.temporary.compare(0, p.file.size() + kPendingMark.size(),
                                    p.file + std::string(kPendingMark)) != 0)
                return false;
            r.replaces.push_back(std::move(p));
        } else if (kind == kWrite) {
            // Here too the braced list reads lengthBefore before lengthAfter, matching the order
            // EncodeRecord writes them.
            WriteInPlace w{std::move(file), in.Le(8), in.Le(8), {}};
            const uint64_t n = in.Le(4);
            for (uint64_t k = 0; k < n && in.ok(); ++k) {
                const uint64_t offset = in.Le(8);
                const uint64_t length = in.Le(4);
                const std::string_view bytes = in.Bytes(length);
                // A range must end within the final length: with lengthAfter 100, 10 bytes at
                // offset 95 reject the record.
                if (!in.ok() || offset + length > w.lengthAfter)
                    return false;
                w.ranges.push_back({offset, std::string(bytes)});
            }
            r.writes.push_back(std::move(w));
        } else {
            return false;
        }
    }
    // The body must be used up exactly: a step count lower than the steps present leaves bytes
    // over and fails.
    return in.ok() && in.at() == body.size();
}

} // namespace

uint64_t ContentHash(std::string_view bytes) {
    Hasher h(bytes.size());
    h.Add(bytes);
    return h.Finish();
}

// Seeded with the total size and fed piece by piece, this gives the same value as hashing the
// joined bytes at once.
uint64_t ContentHash(const SharedBytes& bytes) {
    Hasher h(bytes.size());
    for (const auto& p : bytes.Pieces())
        h.Add(*p.bytes);
    return h.Finish();
}

// Rejects empty names, the folder itself and its parent, anything with a slash, and names that a
// NUL would cut short.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string EncodeRecord(const Record& record) {
    Out body;
    // Replace steps are always written before write steps; ParseBody accepts them in any order.
    body.U32(static_cast<uint32_t>(record.replaces.size() + record.writes.size()));
    for (const auto& p : record.replaces) {
        body.U8(kReplace);
        body.Name(p.file);
        body.Name(p.temporary);
        body.U64(p.size);
        body.U64(p.hash);
    }
    for (const auto& w : record.writes) {
        body.U8(kWrite);
        body.Name(w.file);
        body.U64(w.lengthBefore);
        body.U64(w.lengthAfter);
        body.U32(static_cast<uint32_t>(w.ranges.size()));
        for (const auto& r : w.ranges) {
            body.U64(r.offset);
            body.U32(static_cast<uint32_t>(r.bytes.size()));
            body.Bytes(r.bytes);
        }
    }
    Out out;
    out.Bytes(kRecordMark);
    out.U64(record.sequence);
    out.U32(static_cast<uint32_t>(body.Get().size()));
    out.Bytes(body.Get());
    // The checksum covers the mark, sequence, length and body, everything in out before it.
    out.U64(ContentHash(std::string_view(out.Get())));
    return std::move(out.Get());
}

std::vector<Record> ParseJournal(std::string_view bytes) {
    std::vector<Record> out;
    // kHeadSize + 8 is a head and a checksum; anything shorter, or without the mark, ends the
    // journal.
    while (bytes.size() >= kHeadSize + 8 && bytes.substr(0, 4) == kRecordMark) {
        In head(bytes.substr(4, kHeadSize - 4));
        Record r;
        r.sequence = head.Le(8);
        const uint64_t length = head.Le(4);
        // The loop guard keeps bytes at least kHeadSize + 8 long, so this subtraction cannot wrap;
        // a length past the end is a torn record.
        if (length > bytes.size() - kHeadSize - 8)
            break;
        const std::string_view whole = bytes.substr(0, kHeadSize + length);
        In check(bytes.substr(whole.size(), 8));
        if (check.Le(8) != ContentHash(whole))
            break;
        // The first record may carry any sequence; each later one must be one more, so 7, 8, 9, 11
        // keeps three records.
        if (!out.empty() && r.sequence != out.back().sequence + 1)
            break;
        if (!ParseBody(whole.substr(kHeadSize), r))
            break;
        out.push_back(std::move(r));
        bytes.remove_prefix(whole.size() + 8);
    }
    return out;
}

} // namespace th::journal
