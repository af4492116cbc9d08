/*
 * Builds a fixed-size dialog of five unticked check boxes, one per period, with OK and Cancel
 * accepting or rejecting it; Periods reads the boxes once the dialog has run.
 */
#include "ui/reports/QuartersDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace th::reports {

TfrmQuarters::TfrmQuarters(QWidget* parent) : QDialog(parent) {
    setObjectName("frmQuarters");
    setWindowTitle("Quarters");
    setFixedSize(250, 200);
    auto* caption = new QLabel("Quarters", this);
    caption->setObjectName("lblQuarters");
    caption->setGeometry(16, 10, 220, 18);
    const char* names[] = {"cbFirstQuarter", "cbSecondQuarter", "cbThirdQuarter", "cbFourthQuarter",
                           "cbOvertime"};
    const char* texts[] = {"First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter",
                           "Hosszabbítás"};
    // names[i], texts[i] and boxes_[i] all stand for period i, so index 0 is the first quarter and
    // 4 the overtime.
    for (int i = 0; i < 5; ++i) {
        boxes_[static_cast<size_t>(i)] = new QCheckBox(texts[i], this);
        boxes_[static_cast<size_t>(i)]->setObjectName(names[i]);
        boxes_[static_cast<size_t>(i)]->setGeometry(24, 34 + i * 22, 210, 20);
    }
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("bbOK");
    ok->setGeometry(40, 156, 80, 28);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("bbCancel");
    cancel->setGeometry(130, 156, 80, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the five boxes in the same order the constructor created them.
std::array<bool, 5> TfrmQuarters::Periods() const {
    std::array<bool, 5> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = boxes_[i]->isChecked();
    return out;
}

} // namespace th::reports
