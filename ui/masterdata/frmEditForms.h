#pragma once

// The edit dialogs of the master data: player (TfrmJatekos), club (TfrmEgyesulet), league
// (TfrmLiga) and game (TfrmMerkozesek), each drawn from its presenter. OK stays open with the
// message when a check or the write fails.

#include "ui/masterdata/RecordEditPresenters.h"

#include <QDialog>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace th::ui {

class TApplicationAdapter;
class WindowServices;

class TfrmRecordEdit : public QDialog {
    Q_OBJECT
public:
    TfrmRecordEdit(TApplicationAdapter& system, WindowServices& windows,
                   TRecordEditPresenter& presenter, QWidget* parent = nullptr);

    void accept() override;

private:
    // The lookups' entries and choices as the presenter holds them.
    void ShowChoices();
    void ShowMessage(const std::string& text);

    WindowServices& windows_;
    TRecordEditPresenter& presenter_;
    std::map<std::string, QLineEdit*> edits_;
    std::map<std::string, QCheckBox*> checks_;
    std::map<std::string, QComboBox*> combos_;
    bool showing_ = false;
};

// The forms the list dialogs open: key 0 makes a new row. Return the saved key, 0 on Cancel.
int EditPlayerRow(TApplicationAdapter& system, WindowServices& windows, QWidget* parent,
                  int jatekosId);
int EditClub(TApplicationAdapter& system, WindowServices& windows, QWidget* parent, int csapatId);
int EditLeague(TApplicationAdapter& system, WindowServices& windows, QWidget* parent, int ligaId);
int EditGame(TApplicationAdapter& system, WindowServices& windows, QWidget* parent, int id);
// The player form over `preset`, writing nothing: the checked row (with a WebID made from the
// time when it has none), or nullopt on Cancel. The caller stores it.
std::optional<PlayerRow> AskPlayer(TApplicationAdapter& system, WindowServices& windows,
                                   QWidget* parent, const PlayerRow& preset);

} // namespace th::ui
