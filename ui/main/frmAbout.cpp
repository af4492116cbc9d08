/*
 * Builds the About dialog: the side picture on the left and, on the right, the program name in a
 * doubled bold font, a one-line description, the version row, the edition line and an OK button.
 * Every caption is set in English first, then the form is translated and the size fixed.
 */
#include "ui/main/frmAbout.h"

#include "config/Properties.h"
#include "common/Texts.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace th::ui {

TfrmAbout::TfrmAbout(TApplicationAdapter& system, QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("About");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewSidePicture(this));

    auto* right = new QVBoxLayout;
    right->setContentsMargins(16, 16, 16, 16);
    auto* lblProduct = new QLabel("Tallyhoop", this);
    lblProduct->setObjectName("lblProduct");
    QFont big = lblProduct->font();
    // Doubling the inherited point size keeps the name in step with the system font, for example 9
    // points become 18.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    lblProduct->setFont(big);
    right->addWidget(lblProduct);

    auto* lblDescription = new QLabel("Live basketball statistics", this);
    lblDescription->setObjectName("lblDescription");
    right->addWidget(lblDescription);

    auto* lblVersionCaption = new QLabel("Version", this);
    lblVersionCaption->setObjectName("lblVersionCaption");
    auto* lblVersion = new QLabel(QString::fromStdString(ProgramVersionText()), this);
    lblVersion->setObjectName("lblVersion");
    // The version number is data, not a caption: it is marked as the main window marks its
    // status-bar labels, so translation leaves it as it is.
    lblVersion->setProperty("tallyhoopNoTranslate", true);
    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(lblVersionCaption);
    versionRow->addWidget(lblVersion);
    versionRow->addStretch(1);
    right->addLayout(versionRow);

    auto* lblEdition = new QLabel(this);
    lblEdition->setObjectName("lblEdition");
    // The edition line is derived from the Version setting as it stands when the dialog is built.
    lblEdition->setText(QString::fromStdString(EditionLine(system.Settings().Version)));
    right->addWidget(lblEdition);
    right->addStretch(1);

    auto* bbOK = new QPushButton("OK", this);
    bbOK->setObjectName("bbOK");
    bbOK->setDefault(true);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbOK);
    right->addLayout(buttons);
    row->addLayout(right, 1);

    // Translation runs only after all children are built, so the labels and the button above exist
    // when the form is translated.
    system.TranslateForm(this);
    // Fixed size: the layout neither grows nor shrinks the box.
    setFixedSize(520, 400);
}

} // namespace th::ui
