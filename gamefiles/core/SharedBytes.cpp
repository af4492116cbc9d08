#include "gamefiles/core/SharedBytes.h"

#include <algorithm>
#include <cstring>

namespace th {

SharedBytes::SharedBytes(std::string bytes) {
    AppendPiece(std::move(bytes));
}

void SharedBytes::AppendPiece(std::string bytes) {
    if (!bytes.empty())
        AppendPiece(std::make_shared<const std::string>(std::move(bytes)));
}

void SharedBytes::AppendPiece(std::shared_ptr<const std::string> piece) {
    if (!piece || piece->empty())
        return;
    const size_t n = piece->size();
    pieces_.push_back({std::move(piece), size_});
    size_ += n;
}

void SharedBytes::Append(std::string_view bytes, size_t pieceSize) {
    pieceSize = std::max<size_t>(pieceSize, 1);
    while (!bytes.empty()) {
        if (!pieces_.empty() && pieces_.back().bytes->size() < pieceSize) {
            // Others may hold the last piece: it is replaced by a longer copy, never changed.
            Piece& last = pieces_.back();
            const size_t take = std::min(pieceSize - last.bytes->size(), bytes.size());
            auto longer = std::make_shared<std::string>();
            longer->reserve(last.bytes->size() + take);
            longer->append(*last.bytes).append(bytes.substr(0, take));
            last.bytes = std::move(longer);
            size_ += take;
            bytes.remove_prefix(take);
            continue;
        }
        const size_t take = std::min(pieceSize, bytes.size());
        AppendPiece(std::string(bytes.substr(0, take)));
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
