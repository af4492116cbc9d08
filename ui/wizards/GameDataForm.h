#pragma once

// The game data fields (date, time, crowd, takings, officials, coaches, venue) as the wizard's
// second step and the "Game data" dialog show them.

#include "ui/wizards/GameDataPresenter.h"

#include <QWidget>
#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace th::ui {

struct StaffLists {
    std::vector<std::string> referees, coaches, venues;
};

class GameDataForm : public QWidget {
    Q_OBJECT
public:
    GameDataForm(const StaffLists& staff, QWidget* parent = nullptr);
    void Show(const GameDataFields& fields);
    GameDataFields Read() const;

private:
    QLineEdit* edtDatum_ = nullptr;
    QLineEdit* edtIdo_ = nullptr;
    QLineEdit* edtNezok_ = nullptr;
    QLineEdit* edtBevetel_ = nullptr;
    std::array<QComboBox*, 3> cbBiro_{};
    QComboBox* cbHazaiEdzo_ = nullptr;
    QComboBox* cbVendegEdzo_ = nullptr;
    QComboBox* cbHelyszin_ = nullptr;
};

} // namespace th::ui
