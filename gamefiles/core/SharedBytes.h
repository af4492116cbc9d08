#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace th {

// A file's contents as a row of pieces that are never changed once made. Copies share the
// pieces, so a save hands a long event file to the writer thread without copying it, and the
// writer tells what changed since its last save by comparing pieces before bytes: a piece that
// both hold at the same place is the same bytes.
class SharedBytes {
public:
    struct Piece {
        std::shared_ptr<const std::string> bytes;
        size_t offset = 0; // where the piece starts in the whole
    };

    SharedBytes() = default;
    // One piece holding `bytes`.
    SharedBytes(std::string bytes);
    SharedBytes(const char* bytes) : SharedBytes(std::string(bytes)) {}

    // Adds bytes at the end: they fill the last piece (a new copy of it) up to `pieceSize`, then
    // go into new pieces; the cost depends on the piece size, not on the size of the whole.
    void Append(std::string_view bytes, size_t pieceSize);
    // Adds `bytes` as a new piece of its own, without copying them.
    void AppendPiece(std::string bytes);
    void AppendPiece(std::shared_ptr<const std::string> piece);
    void Clear();

    // An empty buffer of at least `capacity` for a piece, taken from the pieces that were let go
    // (memory handed back to the system would cost a page fault per page when taken again).
    static std::string Buffer(size_t capacity);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::vector<Piece>& Pieces() const { return pieces_; }
    // `length` bytes from `offset` on, copied out.
    std::string Slice(size_t offset, size_t length) const;
    std::string Flat() const { return Slice(0, size_); }

private:
    std::vector<Piece> pieces_;
    size_t size_ = 0;
};

// A run of bytes of the new contents that differs from the old ones.
struct ByteRange {
    size_t offset = 0;
    std::string bytes;
};

// Where `after` differs from `before`, as [begin, end) runs: those that turn `before` into `after`
// once the length is set to after.size(). Runs closer than `mergeGap` bytes are joined, whatever
// lies past the end of `before` is one run. Pieces both hold at the same place are skipped
// without reading them.
std::vector<std::pair<size_t, size_t>> DiffRuns(const SharedBytes& before, const SharedBytes& after,
                                                size_t mergeGap = 32);
// The runs with their bytes from `after`.
std::vector<ByteRange> RangesOf(const SharedBytes& after,
                                const std::vector<std::pair<size_t, size_t>>& runs);

} // namespace th
