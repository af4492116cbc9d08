/*
 * Implements the console host for runs without windows. Each override first appends its name, with
 * any arguments, to Calls. It then answers from a public field, from the front of a queue, or from
 * a callback. A queue entry is used up by one dialog, and a missing callback answers false.
 * Callers set the fields, queues and callbacks before driving the console. Afterwards they read
 * Calls, Sending, ExitRequested and the Last fields.
 */
#include "console/ScriptedConsoleHost.h"

#include "console/SetTimeValue.h"

#include <algorithm>

namespace th::console {

namespace {
// Pops the front answer. An empty queue and a queued nullopt both give nullopt, so a dialog run
// past the end of its queue is cancelled.
template <typename T> std::optional<T> Next(std::deque<std::optional<T>>& q) {
    if (q.empty())
        return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
}
} // namespace

// Compares whole logged entries, so arguments must be included: "RunAddPlayer 2" matches,
// "RunAddPlayer" alone does not.
bool ScriptedConsoleHost::Called(const std::string& call) const {
    return std::find(Calls.begin(), Calls.end(), call) != Calls.end();
}

bool ScriptedConsoleHost::ConfirmOvertime() {
    Calls.push_back("ConfirmOvertime");
    return OvertimeAnswer;
}

bool ScriptedConsoleHost::ConfirmPeriodEnd() {
    Calls.push_back("ConfirmPeriodEnd");
    return PeriodEndAnswer;
}

bool ScriptedConsoleHost::ConfirmCloseWithUnsent() {
    Calls.push_back("ConfirmCloseWithUnsent");
    return CloseAnswer;
}

bool ScriptedConsoleHost::RunSetTime(SetTimeValue& value) {
    Calls.push_back("RunSetTime");
    const auto text = Next(SetTimeInputs);
    if (!text)
        return false;
    // The field is cleared first so the queued text replaces the clock text. Each character then
    // goes through Type, which drops refused keys, Enter and anything past five characters:
    // "12:345" leaves "12:34".
    value.SetText("");
    for (char c : *text)
        value.Type(c);
    return true;
}

bool ScriptedConsoleHost::RunSubstitutions(SubstitutionsEditor& dialog) {
    Calls.push_back("RunSubstitutions");
    // Without a callback the dialog counts as cancelled.
    return Substitutions ? Substitutions(dialog) : false;
}

std::optional<std::string> ScriptedConsoleHost::RunSelectEventId() {
    Calls.push_back("RunSelectEventId");
    return Next(SelectEventIdInputs);
}

std::optional<int> ScriptedConsoleHost::RunSelectPlayer(const std::string& teamName,
                                                        const std::vector<std::string>& items) {
    Calls.push_back("RunSelectPlayer " + teamName);
    // The items are kept for inspection. The queued answer is returned whatever the items are.
    LastItems = items;
    return Next(SelectPlayerInputs);
}

std::optional<int> ScriptedConsoleHost::RunSelectEvent(const std::vector<std::string>& items) {
    Calls.push_back("RunSelectEvent");
    LastItems = items;
    return Next(SelectEventInputs);
}

bool ScriptedConsoleHost::RunChangeEvent(int side, int eventId) {
    // The side and event id are logged so a caller can check them with Called, for example
    // "RunChangeEvent 2 17".
    Calls.push_back("RunChangeEvent " + std::to_string(side) + " " + std::to_string(eventId));
    return ChangeEvent ? ChangeEvent(side, eventId) : false;
}

bool ScriptedConsoleHost::RunAddPlayer(int side) {
    Calls.push_back("RunAddPlayer " + std::to_string(side));
    return AddPlayer ? AddPlayer(side) : false;
}

bool ScriptedConsoleHost::RunPrintDialog() {
    Calls.push_back("RunPrintDialog");
    return PrintDialogAnswer;
}

void ScriptedConsoleHost::PrintAll() {
    Calls.push_back("PrintAll");
}
void ScriptedConsoleHost::PrintStatistics() {
    Calls.push_back("PrintStatistics");
}
void ScriptedConsoleHost::WriteDataDumps() {
    Calls.push_back("WriteDataDumps");
}
void ScriptedConsoleHost::DeleteDataDumps() {
    Calls.push_back("DeleteDataDumps");
}

void ScriptedConsoleHost::SetSendingEnabled(bool enabled) {
    Calls.push_back(std::string("SetSendingEnabled ") + (enabled ? "1" : "0"));
    // This is the value that SendingEnabled reports afterwards.
    Sending = enabled;
}

void ScriptedConsoleHost::StartPointerDriver(const std::string& comPort) {
    Calls.push_back("StartPointerDriver " + comPort);
}

void ScriptedConsoleHost::StopPointerDriver() {
    Calls.push_back("StopPointerDriver");
}

void ScriptedConsoleHost::ExitProgram() {
    Calls.push_back("ExitProgram");
    // Only the flag is set; the caller decides what an exit request means.
    ExitRequested = true;
}

void ScriptedConsoleHost::ShowKeyReference(const KeyReference& reference) {
    Calls.push_back("ShowKeyReference");
    LastKeyReference = reference;
}

} // namespace th::console
