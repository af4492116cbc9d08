#pragma once

#include "reports/RosterPresentation.h"

#include <QDialog>
#include <vector>

class QLineEdit;

namespace th::reports {

// The note lines of both rosters; OK writes the notes into the presentation (and the players'
// notes into the game).
class TfrmRosterPresentation : public QDialog {
public:
    TfrmRosterPresentation(TRosterPresentation& rosters, QWidget* parent = nullptr);

    // The note edits of a side, in entry order.
    const std::vector<QLineEdit*>& Notes(int32_t side) const {
        return side == 2 ? awayNotes_ : homeNotes_;
    }

    void accept() override;

private:
    TRosterPresentation& rosters_;
    std::vector<QLineEdit*> homeNotes_, awayNotes_;
};

} // namespace th::reports
