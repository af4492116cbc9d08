#pragma once

#include <optional>

// The edit dialogs of the master data: player (TfrmJatekos), club (TfrmEgyesulet), league
// (TfrmLiga) and game (TfrmMerkozesek). Each validates on OK, writes through the data module and
// stays open with the message when a check or the write fails.

#include "ui/masterdata/MasterDataForms.h"

#include <QDialog>
#include <functional>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QVBoxLayout;
class QLineEdit;

namespace th::ui {

class TApplicationAdapter;

class TfrmRecordEdit : public QDialog {
    Q_OBJECT
public:
    TfrmRecordEdit(TApplicationAdapter& system, const char* objectName, const char* caption,
                   QWidget* parent);

    QLineEdit* AddText(const char* field, int maxLength);
    QLineEdit* AddNumber(const char* field, int digits);
    QCheckBox* AddCheck(const char* field, const char* caption);
    QComboBox* AddCombo(const char* field, const char* labelField);
    // Buttons, translation and size; called once the fields are added.
    void Finish();

    std::string Text(const char* field) const;
    void SetText(const char* field, const std::string& text);
    int Number(const char* field) const;
    void SetNumber(const char* field, int value, int width = 0);

    // Validates and writes; returns the failed check's message or nullptr. May throw.
    std::function<const std::string*()> save;
    std::function<void(const QString&)> showMessage; // replaced by tests

    void accept() override;

private:
    void AddRow(const char* labelField, QWidget* field);

    TApplicationAdapter& system_;
    std::map<std::string, std::string> labels_;
    std::map<std::string, QLineEdit*> edits_;
    QFormLayout* form_ = nullptr;
    QVBoxLayout* right_ = nullptr;
};

// The player form on a player row (JatekosID 0: a new row). OK writes it, giving a player
// without WebID one made from the time; `data` then holds the row as stored.
bool EditPlayer(TApplicationAdapter& system, QWidget* parent, TPlayerFormData& data);
// The same form over `preset`, writing nothing: the checked row (with a WebID made from the
// time when it has none), or nullopt on Cancel. The caller stores it.
std::optional<PlayerRow> AskPlayer(TApplicationAdapter& system, QWidget* parent,
                                   const PlayerRow& preset);

// The forms the list dialogs open: key 0 makes a new row. Return the saved key, 0 on Cancel.
int EditPlayerRow(TApplicationAdapter& system, QWidget* parent, int jatekosId);
int EditClub(TApplicationAdapter& system, QWidget* parent, int csapatId);
int EditLeague(TApplicationAdapter& system, QWidget* parent, int ligaId);
int EditGame(TApplicationAdapter& system, QWidget* parent, int id);

} // namespace th::ui
