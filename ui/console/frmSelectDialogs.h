#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace th::ui {

// "Select player" and "Select event": a list; OK once an item is chosen.
class TfrmSelectList : public QDialog {
    Q_OBJECT
public:
    // `team` empty: no "Team:" line (the event list).
    TfrmSelectList(const QString& objectName, const QString& caption, const QString& teamCaption,
                   const QString& team, const QString& listCaption,
                   const std::vector<std::string>& items, QWidget* parent = nullptr);
    int Chosen() const;
    QListWidget* List() const { return list_; }

private:
    QListWidget* list_;
    QPushButton* ok_;
};

// "Select event id": one field; OK while it is not empty.
class TfrmSelectEventId : public QDialog {
    Q_OBJECT
public:
    TfrmSelectEventId(const QString& caption, const QString& fieldCaption,
                      QWidget* parent = nullptr);
    QString Text() const;
    QLineEdit* Field() const { return edit_; }

private:
    QLineEdit* edit_;
    QPushButton* ok_;
};

} // namespace th::ui
