/*
 * Builds the live console on a game and connects it to the program around it. Dialog questions go
 * on to `dialogs`, while printing, the sending switch and exiting go to the hooks. While the
 * session lives, file problems reported by the application become console notices. The constructor
 * checks every hook and then creates the console with the session itself as its host. The
 * destructor restores the earlier file-problem route before it destroys the console.
 */
#include "session/ConsoleSession.h"

#include "gamefiles/dumps/GameDumps.h"
#include "model/Game.h"
#include "session/TallyhoopApplication.h"

#include <stdexcept>

namespace th {

namespace {

void Require(bool present, const char* name) {
    if (!present)
        throw std::invalid_argument(std::string("the console session needs the hook ") + name);
}

} // namespace

ConsoleSession::ConsoleSession(TGame& game, TTallyhoopApplication* app,
                               console::ConsoleSettings settings, console::ConsoleHost& dialogs,
                               const console::ConsoleClock& clock, ConsoleSessionHooks hooks)
    : game_(game), app_(app), dumps_(app ? &app->Dumps() : nullptr), dialogs_(dialogs),
      hooks_(std::move(hooks)) {
    // The hooks are checked before the console is made, so a missing one throws before the
    // file-problem route is taken over and nothing needs undoing.
    Require(bool(hooks_.printDialog), "printDialog");
    Require(bool(hooks_.printAll), "printAll");
    Require(bool(hooks_.printStatistics), "printStatistics");
    Require(bool(hooks_.sendingEnabled), "sendingEnabled");
    Require(bool(hooks_.setSendingEnabled), "setSendingEnabled");
    Require(bool(hooks_.exitProgram), "exitProgram");
    // The session itself, not `dialogs`, is the console's host, so print, dump and sending
    // requests reach the hooks while dialog requests are passed on to `dialogs`.
    console::ConsoleHost& host = *this;
    console_ = std::make_unique<console::LiveConsole>(game_, std::move(settings), host, clock);
    if (app_) {
        console_->SetFoulTypes(app_->FoulTypes());
        // The earlier handler is kept so the destructor can put it back; meanwhile each file
        // problem becomes a passing, not lasting, notice on the console.
        previousFileProblem_ =
            app_->RouteFileProblems([this](const std::string& message) { FileProblem(message); });
    }
}

ConsoleSession::~ConsoleSession() {
    // The route is restored before the console is reset, because the routed lambda calls into
    // `console_` and must not reach a console being destroyed.
    if (app_)
        app_->RouteFileProblems(std::move(previousFileProblem_));
    console_.reset();
}

void ConsoleSession::SetFoulTypes(std::vector<std::pair<std::string, int32_t>> types) {
    console_->SetFoulTypes(std::move(types));
}

void ConsoleSession::Open() {
    console_->Open();
    console_->Activate();
}

// While sending is stopped the label keeps asking for the restart; once it runs again (a click,
// or a try of its own that got through) the counts come back.
void ConsoleSession::PacketsChanged() {
    if (!console_->View().packets.red || hooks_.sendingEnabled())
        console_->ShowPacketCounts();
}

void ConsoleSession::Reconnecting(const std::string& when) {
    console_->SetPacketLabel(game_.Translate("FORM", "Restart data sending!") + " " + when, true);
}

void ConsoleSession::FileProblem(const std::string& message) {
    console_->ViewModel().ShowNotice(message, false);
}

void ConsoleSession::SaveFailed(const std::string& message) {
    // This is a lasting notice (true), unlike the passing one for file problems; it stays until
    // SaveSucceeded clears it.
    console_->ViewModel().ShowNotice(
        game_.Translate("FORM", "The game could not be saved:") + " " + message + " " +
            game_.Translate("FORM", "Recording goes on; every input tries the save again."),
        true);
}

void ConsoleSession::SaveSucceeded() {
    console_->ViewModel().ClearLastingNotice();
}

// The print dialog's OK prepares the box score (the players' plus/minus) before its dumps.
bool ConsoleSession::RunPrintDialog() {
    const bool ok = hooks_.printDialog();
    if (ok)
        game_.ComputePlusMinus();
    return ok;
}

void ConsoleSession::WriteDataDumps() {
    // Without an application `dumps_` is null, so a bare replay neither writes nor deletes dump
    // files.
    if (dumps_)
        dumps_->WriteGameFiles();
}

void ConsoleSession::DeleteDataDumps() {
    if (dumps_)
        dumps_->GameClosing();
}

} // namespace th
