#pragma once

#include "console/ConsoleHost.h"

#include <functional>
#include <string>

class QWidget;

namespace th::ui {

// The console's questions as message boxes and its small dialogs as real windows; the services
// of the rest of the program reach the console through its session.
class ConsoleWindowHost : public console::ConsoleHost {
public:
    using Translate = std::function<std::string(const std::string& key)>;
    explicit ConsoleWindowHost(Translate tr) : tr_(std::move(tr)) {}

    // The window the dialogs belong to.
    QWidget* parent = nullptr;

    std::function<bool(int side, int eventId)> changeEvent;
    std::function<bool(int side)> addPlayer;

    bool ConfirmOvertime() override;
    bool ConfirmPeriodEnd() override;
    bool ConfirmCloseWithUnsent() override;
    bool RunSetTime(console::SetTimeValue& value) override;
    bool RunSubstitutions(console::SubstitutionsEditor& dialog) override;
    std::optional<std::string> RunSelectEventId() override;
    std::optional<int> RunSelectPlayer(const std::string& teamName,
                                       const std::vector<std::string>& items) override;
    std::optional<int> RunSelectEvent(const std::vector<std::string>& items) override;
    bool RunChangeEvent(int side, int eventId) override;
    bool RunAddPlayer(int side) override;
    void ShowKeyReference(const console::KeyReference& reference) override;

private:
    bool Ask(const std::string& key);
    Translate tr_;
};

} // namespace th::ui
