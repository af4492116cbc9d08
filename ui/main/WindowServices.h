#pragma once

// How a window shows a message box, asks a question and runs another window modally. The main
// window owns the program's and hands it to every window it opens, and they to theirs; tests
// give one that records what was shown and answers in the operator's place.

#include <QString>

class QDialog;
class QWidget;

namespace th::ui {

class WindowServices {
public:
    enum class Box { Information, Warning, Error };

    virtual ~WindowServices() = default;

    // Runs the dialog modally; its result.
    virtual int RunDialog(QDialog& dialog) = 0;
    // Shows a window that is not a dialog (the live console) until it is hidden again.
    virtual void RunWindow(QWidget& window) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool Ask(QWidget* parent, const QString& title, const QString& text) = 0;
    // A message with OK.
    virtual void Tell(QWidget* parent, Box box, const QString& title, const QString& text) = 0;

    void ShowError(QWidget* parent, const QString& title, const QString& text) {
        Tell(parent, Box::Error, title, text);
    }
    void ShowWarning(QWidget* parent, const QString& title, const QString& text) {
        Tell(parent, Box::Warning, title, text);
    }
    void ShowInformation(QWidget* parent, const QString& title, const QString& text) {
        Tell(parent, Box::Information, title, text);
    }
};

// The program's: message boxes and modal event loops.
class ModalWindows : public WindowServices {
public:
    int RunDialog(QDialog& dialog) override;
    void RunWindow(QWidget& window) override;
    bool Ask(QWidget* parent, const QString& title, const QString& text) override;
    void Tell(QWidget* parent, Box box, const QString& title, const QString& text) override;
};

} // namespace th::ui
