#pragma once

#include "console/KeyReference.h"

#include <QDialog>

namespace th::ui {

// The key reference: which key selects which player and what the other keys do, in two
// columns of sections, as the console's key tables give them.
class TfrmKeys : public QDialog {
    Q_OBJECT
public:
    TfrmKeys(const console::KeyReference& reference, const QString& caption,
             const QString& closeCaption, QWidget* parent = nullptr);
};

} // namespace th::ui
