#pragma once

#include <QDialog>
#include <array>

class QCheckBox;

namespace th::reports {

// TfrmQuarters: which periods the quarter report counts. The four quarters and the overtime.
class TfrmQuarters : public QDialog {
public:
    explicit TfrmQuarters(QWidget* parent = nullptr);
    // Ticked periods; index 0 is the first quarter, 4 the overtime.
    std::array<bool, 5> Periods() const;

private:
    std::array<QCheckBox*, 5> boxes_{};
};

} // namespace th::reports
