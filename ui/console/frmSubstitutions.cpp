/*
 * The substitutions dialog is a view over SubstitutionsEditor. Each side has a list of players, an
 * on-court list and choose, unchoose and L5 buttons. Every click, double-click or handled key goes
 * to that side's SubstitutionLists, or to the editor itself for L5 and slot keys. Show then
 * rebuilds all the widgets from the editor's state, so the widgets hold no state of their own. OK
 * calls Apply before accepting, while Cancel closes without applying. The editor is held by
 * reference and captured by the lambdas, so it must outlive the dialog.
 */
#include "ui/console/frmSubstitutions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace th::ui {

namespace {

QPushButton* BoldButton(const QString& text, QWidget* parent, const QRect& at) {
    auto* b = new QPushButton(text, parent);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setGeometry(at);
    return b;
}

} // namespace

TfrmSubstitutions::TfrmSubstitutions(console::SubstitutionsEditor& editor, const Translate& tr,
                                     QWidget* parent)
    : QDialog(parent), editor_(editor) {
    setObjectName("TfrmSubstitutions");
    setWindowTitle(QString::fromStdString(tr("Substitute players & Set time")));
    setFixedSize(526, 447);
    // The away block starts 184 pixels below the home block, and both use the same offsets from
    // their `top`.
    Build(1, 16, QString::fromStdString(tr("Home players")));
    Build(2, 200, QString::fromStdString(tr("Away players")));
    ok_ = BoldButton("OK", this, QRect(167, 404, 89, 29));
    ok_->setObjectName("btnOK");
    auto* cancel = BoldButton(QString::fromStdString(tr("&Cancel")), this, QRect(271, 404, 89, 29));
    cancel->setObjectName("btnCancel");
    connect(ok_, &QPushButton::clicked, this, [this] {
        editor_.Apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Each side starts with its first player selected, or with no selection (-1) when its player
    // list is empty.
    for (int side = 1; side <= 2; ++side)
        editor_.Lists(side).SelectLeft(editor_.Lists(side).Left().empty() ? -1 : 0);
    Show();
}

void TfrmSubstitutions::Build(int side, int top, const QString& caption) {
    Side& s = sides_[side - 1];
    const QString team = side == 1 ? "Home" : "Away";
    auto* label = new QLabel(caption, this);
    label->move(16, top);
    s.left = new QListWidget(this);
    s.left->setObjectName("lst" + team + "Players");
    s.left->setGeometry(16, top + 16, 225, 161);
    s.court = new QListWidget(this);
    s.court->setObjectName("lst" + team + "OnCourt");
    s.court->setGeometry(288, top + 16, 225, 121);
    s.choose = BoldButton(">", this, QRect(248, top + 16, 31, 33));
    s.choose->setObjectName("btn" + team + "Choose");
    s.unchoose = BoldButton("<", this, QRect(248, top + 56, 31, 33));
    s.unchoose->setObjectName("btn" + team + "Unchoose");
    s.lastFive = BoldButton("L5", this, QRect(248, top + 104, 31, 33));
    s.lastFive->setObjectName("btn" + team + "L5");
    console::SubstitutionLists& lists = editor_.Lists(side);
    // `lists` refers to the editor's own object for this side, so it stays valid for as long as
    // the editor does. A row of -1 leaves the model's selection as it was.
    connect(s.left, &QListWidget::currentRowChanged, this, [&lists](int row) {
        if (row >= 0)
            lists.SelectLeft(row);
    });
    connect(s.court, &QListWidget::currentRowChanged, this, [&lists](int row) {
        if (row >= 0)
            lists.SelectOnCourt(row);
    });
    connect(s.left, &QListWidget::itemDoubleClicked, this, [this, &lists] {
        // A double-click activates with false; Enter, handled in eventFilter, passes true.
        lists.ActivateLeft(false);
        Show();
    });
    connect(s.court, &QListWidget::itemDoubleClicked, this, [this, &lists] {
        lists.ActivateOnCourt(false);
        Show();
    });
    connect(s.choose, &QPushButton::clicked, this, [this, &lists] {
        lists.Choose();
        Show();
    });
    connect(s.unchoose, &QPushButton::clicked, this, [this, &lists] {
        lists.Unchoose();
        Show();
    });
    connect(s.lastFive, &QPushButton::clicked, this, [this, side] {
        // L5 goes through the editor rather than the side's lists.
        editor_.LastFive(side);
        Show();
    });
    // Both lists send their key presses through eventFilter before handling them themselves.
    s.left->installEventFilter(this);
    s.court->installEventFilter(this);
}

// Enter in a list presses its button; slot keys in the left lists choose their players.
bool TfrmSubstitutions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    for (int side = 1; side <= 2; ++side) {
        Side& s = sides_[side - 1];
        console::SubstitutionLists& lists = editor_.Lists(side);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // In the player list, Enter activates the selection. Any other key is offered to
        // KeyInLeftList, and if the editor does not take it, normal list handling such as arrow
        // navigation goes on. A handled key refreshes the view and is consumed.
        if (watched == s.left) {
            if (enter)
                lists.ActivateLeft(true);
            else if (!editor_.KeyInLeftList(side, key->key()))
                return QDialog::eventFilter(watched, event);
            Show();
            return true;
        }
        // The on-court list handles only Enter; its other keys keep their normal behaviour.
        if (watched == s.court && enter) {
            lists.ActivateOnCourt(true);
            Show();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSubstitutions::Show() {
    for (int side = 1; side <= 2; ++side) {
        Side& s = sides_[side - 1];
        const console::SubstitutionLists& lists = editor_.Lists(side);
        auto fill = [](QListWidget* w, const std::vector<console::SubstitutionItem>& items,
                       int selected) {
            // Blocking signals stops clear and setCurrentRow from firing currentRowChanged.
            // Otherwise the rebuild would send its own selection changes back into the lists while
            // Show is rebuilding from them.
            const QSignalBlocker block(w);
            w->clear();
            for (const auto& item : items)
                w->addItem(QString::fromStdString(item.text));
            w->setCurrentRow(selected);
        };
        fill(s.left, lists.Left(), lists.LeftSelected());
        fill(s.court, lists.OnCourt(), lists.OnCourtSelected());
        s.choose->setEnabled(lists.ChooseEnabled());
        s.unchoose->setEnabled(lists.UnchooseEnabled());
    }
    // Whether OK is enabled is decided by the editor as a whole, after both sides are refreshed.
    ok_->setEnabled(editor_.OkEnabled());
}

} // namespace th::ui
