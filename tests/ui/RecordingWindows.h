#pragma once

#include "ui/main/WindowServices.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace th::ui::test {

// What a recording service was shown, and how it answers in the operator's place: dialogs are
// handed to `onDialog` instead of running modally (Rejected without it), other windows to
// `onWindow` (not shown without it), questions are answered with `answer` and messages are kept.
struct WindowRecord {
    std::vector<std::string> dialogs; // by object name
    std::function<int(QDialog&)> onDialog;
    std::vector<std::string> shownWindows; // windows other than dialogs, by object name
    std::function<void(QWidget&)> onWindow;
    std::vector<QString> asked, errors, warnings, informations;
    bool answer = false;
};

class RecordingWindows : public WindowServices {
public:
    explicit RecordingWindows(WindowRecord& record) : record_(record) {}
    int RunDialog(QDialog& dialog) override;
    void RunWindow(QWidget& window) override;
    bool Ask(QWidget* parent, const QString& title, const QString& text) override;
    void Tell(QWidget* parent, Box box, const QString& title, const QString& text) override;

private:
    WindowRecord& record_;
};

} // namespace th::ui::test
