#pragma once

#include "ui/masterdata/JoinPresenters.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace th::ui {

class TApplicationAdapter;
class WindowServices;

// "League -> Team joining" (TfrmNewLigaCsapat) and "League -> Team -> Player joining"
// (TfrmNewLigaCsapatJatekos): a league combo (and the league's clubs), the entries outside and
// inside, ">" and "<".
class TfrmJoin : public QDialog {
    Q_OBJECT
public:
    enum class Kind { LeagueClub, LeagueClubPlayer };
    TfrmJoin(TApplicationAdapter& system, WindowServices& windows, Kind kind,
             QWidget* parent = nullptr);
    ~TfrmJoin() override;

private:
    void Show();
    void ApplyFilter();
    void Change(const std::function<void()>& change);
    const std::vector<KeyedName>& Outside() const;
    const std::vector<KeyedName>& Inside() const;

    WindowServices& windows_;
    Kind kind_;
    std::unique_ptr<TLeagueClubJoinPresenter> clubs_;
    std::unique_ptr<TLeagueClubPlayerJoinPresenter> players_;
    QComboBox* cmbLiga_ = nullptr;
    QComboBox* cmbCsapat_ = nullptr;
    QLineEdit* edFilter_ = nullptr;
    QListWidget* lbOutside_ = nullptr;
    QListWidget* lbInside_ = nullptr;
    QPushButton* bbAdd_ = nullptr;
    QPushButton* bbRemove_ = nullptr;
};

} // namespace th::ui
