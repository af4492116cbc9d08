#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace th {
class TGame;
}

namespace th::console {

// The logic of the "Set played time" dialog: one row per player (court, then bench) with the
// played time in a read-only field and an up-down control, and the team totals.
class PlayedTimeCorrection {
public:
    struct Row {
        std::string rowName; // "CSAPAT_1_CSAPAT_0", "CSAPAT_1_CSERECSAPAT_0", ...
        std::string playerName;
        int32_t jatekosId = 0;
        bool bench = false;
        std::string field; // "mm:ss"
    };

    explicit PlayedTimeCorrection(TGame& game);

    std::vector<Row>& Rows(int side) { return side == 1 ? home_ : away_; }
    const std::vector<Row>& Rows(int side) const { return side == 1 ? home_ : away_; }

    static std::string FieldText(int64_t units);
    // Units of a field: 4 x minutes + seconds / 15 rounded.
    static int32_t ReadField(const std::string& field);

    void Up(int side, size_t row);
    void Down(int side, size_t row); // never below 0

    int64_t Total(int side) const;
    std::string TotalText(int side) const;
    // Five players on court for every elapsed unit.
    int64_t ExpectedTotal() const;
    // White (true) or yellow.
    bool TotalCorrect(int side) const { return Total(side) == ExpectedTotal(); }

    // OK: false when a total is wrong (the dialog shows the error and stays open); otherwise the
    // played times are written back, sent and the game is saved.
    bool Ok();

private:
    TGame& game_;
    std::vector<Row> home_, away_;
};

} // namespace th::console
