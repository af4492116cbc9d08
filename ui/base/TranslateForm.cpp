/*
 * Walks a form and rewrites its visible texts through the translator, choosing a text type by
 * widget class. The form's own title and tool tip go first, then every descendant widget, then
 * every descendant action. Anything with an ancestor marked by kNoTranslateProperty is passed
 * over. Each control is handled in its own try block, so an exception from the translator leaves
 * that control's texts as they were and the loop moves on.
 */
#include "ui/base/TranslateForm.h"

#include "data/Translator.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace th {

namespace {

// Climbs the parent chain starting from the object itself, so marking one container keeps all of
// its descendants untranslated; a null object counts as not skipped.
bool Skipped(const QObject* o) {
    for (; o; o = o->parent())
        if (o->property(kNoTranslateProperty).toBool())
            return true;
    return false;
}

} // namespace

void TranslateForm(TTranslator& translator, QWidget* form, std::string_view language) {
    if (!form)
        return;
    // Binds the translator and language once, so each call below supplies only the text type and
    // the control's current text.
    auto tr = [&](std::string_view type, const QString& text) {
        return translator.Translate(type, language, text);
    };
    // The title is translated even when it is empty, unlike the tool tips.
    form->setWindowTitle(tr(kStrForm, form->windowTitle()));
    if (!form->toolTip().isEmpty())
        form->setToolTip(tr(kStrHint, form->toolTip()));

    // findChildren searches recursively, so nested widgets are reached too. The order of the
    // if-chain matters: QRadioButton is also a QAbstractButton and must be tested first.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (Skipped(w))
            continue;
        try {
            if (!w->toolTip().isEmpty())
                w->setToolTip(tr(kStrHint, w->toolTip()));
            if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                // Only the immediate parent widget is checked, so a radio button inside a plain
                // widget that itself sits in a group box is typed FORM.
                bool inGroup = qobject_cast<QGroupBox*>(radio->parentWidget()) != nullptr;
                radio->setText(tr(inGroup ? kStrRg : kStrForm, radio->text()));
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                // Tab bars and views hold buttons of their own; those carry no caption.
                if (!button->text().isEmpty())
                    button->setText(tr(kStrForm, button->text()));
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                if (!label->text().isEmpty())
                    label->setText(tr(kStrForm, label->text()));
            } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                group->setTitle(tr(kStrForm, group->title()));
            } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setTabText(i, tr(kStrTabset, tabs->tabText(i)));
                    if (!tabs->tabToolTip(i).isEmpty())
                        tabs->setTabToolTip(i, tr(kStrHint, tabs->tabToolTip(i)));
                }
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                // setItemText changes only the display text, so ids stored as item data and read
                // by ComboSelectedObject survive translation.
                if (!combo->isEditable())
                    for (int i = 0; i < combo->count(); ++i)
                        combo->setItemText(i, tr(kStrTabset, combo->itemText(i)));
            } else if (auto* menu = qobject_cast<QMenu*>(w)) {
                menu->setTitle(tr(kStrMenu, menu->title()));
            } else if (qobject_cast<QTreeView*>(w) || qobject_cast<QTableView*>(w)) {
                // Both tested classes derive from QAbstractItemView, which is what allows the
                // static_cast. Only horizontal header captions are rewritten.
                QAbstractItemModel* model = static_cast<QAbstractItemView*>(w)->model();
                if (model)
                    for (int c = 0; c < model->columnCount(); ++c) {
                        QString h = model->headerData(c, Qt::Horizontal).toString();
                        // Models without captions number their columns; numbers stay.
                        bool number = false;
                        // For example, a header "3" parses as a number and stays, while "Name"
                        // fails to parse and goes to the translator.
                        h.toInt(&number);
                        if (!h.isEmpty() && !number)
                            model->setHeaderData(c, Qt::Horizontal, tr(kStrTabset, h));
                    }
            }
        } catch (...) {
            // One control that cannot be translated keeps its text; the next one follows.
        }
    }

    for (QAction* action : form->findChildren<QAction*>()) {
        // Actions are handled apart from widgets because QAction is not a QWidget. Separators and
        // actions whose text is "-" carry no caption.
        if (Skipped(action) || action->isSeparator() || action->text() == "-")
            continue;
        try {
            // A menu's own action carries its title, translated with the menu above.
            if (action->menu())
                continue;
            action->setText(tr(kStrMenu, action->text()));
            // The status tip is translated as HINT; the action's tool tip is not touched here.
            if (!action->statusTip().isEmpty())
                action->setStatusTip(tr(kStrHint, action->statusTip()));
        } catch (...) {
        }
    }
}

} // namespace th
