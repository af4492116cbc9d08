#pragma once

// The jersey number dialog: the player's name and old number shown, a new number asked.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace th::ui {

class WindowServices;

class TfrmUjMezszam : public QDialog {
    Q_OBJECT
public:
    TfrmUjMezszam(const std::string& name, const std::string& oldJersey, QWidget* parent = nullptr);
    std::string NewJersey() const;
    QLineEdit* NewJerseyField() const { return edtUj_; }

    // Shows the dialog modally; the entered text on OK. `translate` puts the form into the
    // operator's language.
    static std::optional<std::string> Ask(WindowServices& windows, QWidget* parent,
                                          const std::string& name, const std::string& oldJersey,
                                          const std::function<void(QWidget*)>& translate = {});

private:
    QLineEdit* edtUj_ = nullptr;
};

} // namespace th::ui
