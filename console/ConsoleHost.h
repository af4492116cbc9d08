#pragma once

#include "console/KeyReference.h"

#include <optional>
#include <string>
#include <vector>

namespace th::console {

class SetTimeValue;
class SubstitutionsEditor;

// What the live console needs from its surroundings: the dialogs it opens, the print and dump
// work of other subsystems, the sending switch of the main window and the end of the program.
// The window implements it with real dialogs; tests and the replay tool answer from scripts.
// Every default is the answer of an operator who cancels (or of a missing service).
class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;

    // Yes/No questions.
    virtual bool ConfirmOvertime() { return true; }
    virtual bool ConfirmPeriodEnd() { return true; }
    // Closing while messages still wait to be sent; true closes.
    virtual bool ConfirmCloseWithUnsent() { return true; }

    // "Set time": the dialog edits the value; true for OK.
    virtual bool RunSetTime(SetTimeValue& value) {
        (void)value;
        return false;
    }
    // The substitutions dialog; true for OK.
    virtual bool RunSubstitutions(SubstitutionsEditor& dialog) {
        (void)dialog;
        return false;
    }
    // "Select event id": the text of the field on OK.
    virtual std::optional<std::string> RunSelectEventId() { return std::nullopt; }
    // "Select player" / "Select event": the index of the chosen item on OK.
    virtual std::optional<int> RunSelectPlayer(const std::string& teamName,
                                               const std::vector<std::string>& items) {
        (void)teamName;
        (void)items;
        return std::nullopt;
    }
    virtual std::optional<int> RunSelectEvent(const std::vector<std::string>& items) {
        (void)items;
        return std::nullopt;
    }
    // "Change event" for an event of a side's history; true when it closed with OK (the dialog
    // applies the correction itself through the side's history).
    virtual bool RunChangeEvent(int side, int eventId) {
        (void)side;
        (void)eventId;
        return false;
    }
    // "Add Player" for a team; true for OK.
    virtual bool RunAddPlayer(int side) {
        (void)side;
        return false;
    }

    // The print dialog "Stats" (modal); true for OK.
    virtual bool RunPrintDialog() { return false; }
    // The print dialog's print-all operation without showing it.
    virtual void PrintAll() {}
    // The direct statistics print (key F12).
    virtual void PrintStatistics() {}
    // The data dumps of the game (game information and rosters).
    virtual void WriteDataDumps() {}
    // The game's dump files go (closing with DELETE_DATA_DUMP on).
    virtual void DeleteDataDumps() {}

    // The main window's sending switch.
    virtual bool SendingEnabled() const { return true; }
    virtual void SetSendingEnabled(bool enabled) { (void)enabled; }

    // The second pointer's driver.
    virtual void StartPointerDriver(const std::string& comPort) { (void)comPort; }
    virtual void StopPointerDriver() {}

    // The exit picture: the game is saved, then the program ends.
    virtual void ExitProgram() {}

    // The key reference (F1).
    virtual void ShowKeyReference(const KeyReference& reference) { (void)reference; }
};

} // namespace th::console
