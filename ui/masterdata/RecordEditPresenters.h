#pragma once

// The edit dialogs of the master data without their windows: player (frmJatekos), club
// (frmEgyesulet), league (frmLiga) and scheduled game (frmMerkozesek). Each holds the fields as
// the dialog shows them, checks them on OK and writes the row through the data module.

#include "data/DataModule.h"

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace th::ui {

// One field of an edit dialog.
struct TEditField {
    enum class Kind { Text, Number, BirthDate, Check, Choice };
    std::string name; // the table's field: names the control and, by its display label, the row
    Kind kind = Kind::Text;
    int width = 0; // characters of a text, digits of a number
    bool readOnly = false;
    std::string caption; // a check box's own text
    std::string label;   // the field whose display label names the row, when not `name`
};

class TRecordEditPresenter {
public:
    virtual ~TRecordEditPresenter() = default;

    const std::string& ObjectName() const { return objectName_; }
    const std::string& Caption() const { return caption_; }
    const std::vector<TEditField>& Fields() const { return fields_; }
    // False when the row to modify is no longer there: nothing to show.
    bool Found() const { return found_; }

    // Text, number and birth-date fields as the dialog shows them.
    std::string Text(std::string_view field) const;
    void SetText(std::string_view field, std::string text);
    bool Checked(std::string_view field) const;
    void SetChecked(std::string_view field, bool on);
    // A lookup's entries and the chosen one (-1: none).
    const std::vector<KeyedName>& Choices(std::string_view field) const;
    int Chosen(std::string_view field) const;
    // Choosing may change the entries of other lookups (a league lists its clubs).
    virtual void Choose(std::string_view field, int index);

    // OK: checks the fields and writes the row. Returns the failed check's catalogue message
    // (nothing written), or nullptr. A database failure throws DataError; the row stays as it
    // was and the dialog keeps what was typed.
    virtual const std::string* Ok() = 0;
    // The written row's key (0 until written; a new row gets its key from the write).
    int Key() const { return key_; }

protected:
    TRecordEditPresenter(std::string objectName, std::string caption,
                         std::vector<TEditField> fields);
    int Number(std::string_view field) const;
    // "0" for 0; `digits` pads with zeros (the jersey's "00").
    void SetNumber(std::string_view field, int value, int digits = 0);
    const KeyedName* ChosenName(std::string_view field) const;
    // New entries; the one with `id` is chosen, none when it is not among them.
    void SetChoices(std::string_view field, std::vector<KeyedName> choices, int id);

    int key_ = 0;
    bool found_ = true;

private:
    std::string objectName_, caption_;
    std::vector<TEditField> fields_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, bool, std::less<>> checks_;
    std::map<std::string, std::vector<KeyedName>, std::less<>> choices_;
    std::map<std::string, int, std::less<>> chosen_;
};

using Clock = std::function<std::tm()>;

class TPlayerEditPresenter : public TRecordEditPresenter {
public:
    // The player `jatekosId` (0: a new player, birth date empty), written on OK.
    TPlayerEditPresenter(TdmMain& store, int jatekosId, Clock now = {});
    // A new player over `preset` that OK checks but does not write: the caller stores Row().
    explicit TPlayerEditPresenter(const PlayerRow& preset, Clock now = {});

    // A player without WebID gets one made from the time.
    const std::string* Ok() override;
    // The row as checked (and written).
    const PlayerRow& Row() const { return row_; }

private:
    void Show(const PlayerRow& row);

    TdmMain* store_ = nullptr;
    Clock now_;
    PlayerRow row_;
};

class TClubEditPresenter : public TRecordEditPresenter {
public:
    TClubEditPresenter(TdmMain& store, int csapatId);
    const std::string* Ok() override;

private:
    TdmMain& store_;
    ClubRow row_;
};

class TLeagueEditPresenter : public TRecordEditPresenter {
public:
    TLeagueEditPresenter(TdmMain& store, int ligaId);
    const std::string* Ok() override;

private:
    TdmMain& store_;
    LeagueRow row_;
};

class TGameEditPresenter : public TRecordEditPresenter {
public:
    // A new game's code comes from `newGameCode` and cannot be edited.
    TGameEditPresenter(TdmMain& store, int id, const std::function<std::string()>& newGameCode);
    // The home and away lookups list the clubs of the chosen league.
    void Choose(std::string_view field, int index) override;
    const std::string* Ok() override;

private:
    TdmMain& store_;
    GameRow row_;
};

} // namespace th::ui
