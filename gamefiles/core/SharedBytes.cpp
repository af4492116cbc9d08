/*
 * Keeps a byte sequence as a row of shared pieces that are never changed, and compares two such
 * sequences. Pieces made from owned strings hand their buffers to one process-wide pool when their
 * last holder lets go, and Buffer draws from that pool, so new pieces reuse memory. Append grows
 * the tail by building a longer copy of the last piece instead of editing it, so pieces that
 * copies share stay unchanged. DiffRuns walks both rows of pieces in step. It skips a piece that
 * both hold at the same offset and compares bytes everywhere else; RangesOf then copies those runs
 * out of the newer sequence.
 */
#include "gamefiles/core/SharedBytes.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace th {

namespace {

// Buffers of pieces no one holds any more, kept for new pieces up to a bound. All have room for
// one piece of the usual size, so any of them serves.
class BufferPool {
public:
    static constexpr size_t kRoom = 20 * 1024;

    // Requests above kRoom bypass the pool. Any pooled buffer fits a request up to kRoom, because
    // Give keeps only capacities of at least kRoom. A new buffer reserves at least kRoom:
    // Take(100) on an empty pool reserves 20 KiB, which lets that buffer go back into the pool
    // later.
    std::string Take(size_t capacity) {
        std::string out;
        if (capacity <= kRoom) {
            std::lock_guard guard(lock_);
            if (!free_.empty()) {
                out = std::move(free_.back());
                free_.pop_back();
                kept_ -= out.capacity();
                out.clear();
                return out;
            }
        }
        out.reserve(std::max(capacity, kRoom));
        return out;
    }
    void Give(std::string&& s) {
        // Only capacities from 20 KiB to 80 KiB are kept, up to 16 MiB in all; any other string is
        // simply freed when it goes out of scope here.
        if (s.capacity() < kRoom || s.capacity() > 4 * kRoom)
            return;
        std::lock_guard guard(lock_);
        if (kept_ + s.capacity() > kMost)
            return;
        kept_ += s.capacity();
        free_.push_back(std::move(s));
    }

private:
    static constexpr size_t kMost = 16 << 20;
    std::mutex lock_;
    std::vector<std::string> free_;
    size_t kept_ = 0;
};

BufferPool& Pool() {
    static BufferPool* pool = new BufferPool; // outlives every piece, even static ones
    return *pool;
}

} // namespace

std::string SharedBytes::Buffer(size_t capacity) {
    return Pool().Take(capacity);
}

SharedBytes::SharedBytes(std::string bytes) {
    AppendPiece(std::move(bytes));
}

void SharedBytes::AppendPiece(std::string bytes) {
    if (bytes.empty())
        return;
    AppendPiece(std::shared_ptr<const std::string>(
        new std::string(std::move(bytes)), [](const std::string* s) {
            Pool().Give(std::move(*const_cast<std::string*>(s)));
            delete s;
        }));
}

void SharedBytes::AppendPiece(std::shared_ptr<const std::string> piece) {
    // Dropping empty pieces keeps every piece at least one byte long and the offsets strictly
    // rising, which the search in Slice and the stepping in DiffRuns rely on.
    if (!piece || piece->empty())
        return;
    const size_t n = piece->size();
    pieces_.push_back({std::move(piece), size_});
    size_ += n;
}

void SharedBytes::Append(std::string_view bytes, size_t pieceSize) {
    // Clamping to 1 makes every pass consume at least one byte. Example with pieceSize 8, last
    // piece "abc", appending "defghijk": the last piece becomes "abcdefgh" at the same offset,
    // then "ijk" starts a new piece.
    pieceSize = std::max<size_t>(pieceSize, 1);
    while (!bytes.empty()) {
        if (!pieces_.empty() && pieces_.back().bytes->size() < pieceSize) {
            // Others may hold the last piece: it is replaced by a longer copy, never changed.
            const size_t take = std::min(pieceSize - pieces_.back().bytes->size(), bytes.size());
            std::string longer = Buffer(pieceSize);
            longer.append(*pieces_.back().bytes).append(bytes.substr(0, take));
            const size_t at = pieces_.back().offset;
            // size_ is wound back to the old piece's start so that AppendPiece gives the longer
            // copy the same offset. The copy is a new pointer, so DiffRuns compares it byte by
            // byte.
            size_ = at;
            pieces_.pop_back();
            AppendPiece(std::move(longer));
            bytes.remove_prefix(take);
            continue;
        }
        const size_t take = std::min(pieceSize, bytes.size());
        std::string piece = Buffer(pieceSize);
        piece.append(bytes.substr(0, take));
        AppendPiece(std::move(piece));
        bytes.remove_prefix(take);
    }
}

void SharedBytes::Clear() {
    pieces_.clear();
    size_ = 0;
}

std::string SharedBytes::Slice(size_t offset, size_t length) const {
    std::string out;
    if (offset >= size_ || length == 0)
        return out;
    length = std::min(length, size_ - offset);
    out.reserve(length);
    // The piece just before the first one that starts past `offset` holds `offset`; it exists
    // because offset < size_ and the first piece starts at 0. Example, pieces of 10 bytes at 0 and
    // 10, Slice(7, 6): 3 bytes come from piece 0 at 7, then 3 from piece 1 at 0.
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                               [](size_t at, const Piece& p) { return at < p.offset; });
    for (--it; out.size() < length; ++it) {
        const size_t from = offset + out.size() - it->offset;
        out.append(*it->bytes, from, length - out.size());
    }
    return out;
}

namespace {

// Collects differing runs as [begin, end), joining runs closer than the gap.
class Runs {
public:
    explicit Runs(size_t gap) : gap_(gap) {}
    void Add(size_t begin, size_t end) {
        // Runs arrive in rising order. With gap 32, [10,12) followed by [40,41) joins into
        // [10,41), since 40 ≤ 44.
        if (!runs_.empty() && begin <= runs_.back().second + gap_)
            runs_.back().second = std::max(runs_.back().second, end);
        else
            runs_.emplace_back(begin, end);
    }
    // The differing runs of two spans of equal length placed at `base`.
    void Compare(const char* a, const char* b, size_t n, size_t base) {
        constexpr size_t kBlock = 64;
        size_t k = 0;
        while (k < n) {
            // Equal 64-byte blocks are skipped with memcmp before the byte-by-byte scan finds
            // where a difference starts and ends.
            while (k + kBlock <= n && std::memcmp(a + k, b + k, kBlock) == 0)
                k += kBlock;
            while (k < n && a[k] == b[k])
                ++k;
            if (k == n)
                break;
            const size_t start = k;
            while (k < n && a[k] != b[k])
                ++k;
            Add(base + start, base + k);
        }
    }
    std::vector<std::pair<size_t, size_t>>& Get() { return runs_; }

private:
    size_t gap_;
    std::vector<std::pair<size_t, size_t>> runs_;
};

} // namespace

std::vector<std::pair<size_t, size_t>> DiffRuns(const SharedBytes& before, const SharedBytes& after,
                                                size_t mergeGap) {
    Runs runs(mergeGap);
    const auto& a = before.Pieces();
    const auto& b = after.Pieces();
    const size_t common = std::min(before.size(), after.size());
    size_t pos = 0, i = 0, j = 0;
    while (pos < common) {
        while (a[i].offset + a[i].bytes->size() <= pos)
            ++i;
        while (b[j].offset + b[j].bytes->size() <= pos)
            ++j;
        // The same shared pointer at the same offset means the same bytes, so the whole piece is
        // skipped unread. Otherwise bytes are compared up to the nearer piece end or `common`.
        if (a[i].offset == pos && b[j].offset == pos && a[i].bytes == b[j].bytes) {
            pos += a[i].bytes->size();
            continue;
        }
        const size_t end =
            std::min({a[i].offset + a[i].bytes->size(), b[j].offset + b[j].bytes->size(), common});
        runs.Compare(a[i].bytes->data() + (pos - a[i].offset),
                     b[j].bytes->data() + (pos - b[j].offset), end - pos, pos);
        pos = end;
    }
    // This goes through Add, so the tail may join the last differing run.
    if (after.size() > common)
        runs.Add(common, after.size());
    return std::move(runs.Get());
}

std::vector<ByteRange> RangesOf(const SharedBytes& after,
                                const std::vector<std::pair<size_t, size_t>>& runs) {
    std::vector<ByteRange> out;
    out.reserve(runs.size());
    for (const auto& [begin, end] : runs)
        out.push_back({begin, after.Slice(begin, end - begin)});
    return out;
}

} // namespace th
