/*
 * Lists one kind of master-data row in a sortable, filterable table. `TMasterListPresenter` owns
 * the rows, the filter and the sort; `TMasterListModel` reads them through a reference and keeps
 * no copy, so every change must be followed by `Show`, which resets the model. Each path follows
 * one order: remember the current key, change the presenter, then `Show` resets the model, sets
 * the sort mark, optionally fits the column widths and reselects that key. Editing is delegated to
 * the `Editor` callback, after which `Reload` reads the rows again.
 */
#include "ui/masterdata/frmMasterList.h"

#include "ui/base/TranslateForm.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowParts.h"
#include "ui/main/WindowServices.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace th::ui {

// The presenter's rows as a table; the check column shows a check box instead of "I"/"N".
class TMasterListModel : public QAbstractTableModel {
public:
    TMasterListModel(const TMasterListPresenter& presenter, std::vector<QString> headers,
                     QObject* parent)
        : QAbstractTableModel(parent), presenter_(presenter), headers_(std::move(headers)) {}

    // An empty reset makes the view ask again for the row count and every cell, since all data
    // lives in the presenter.
    void Changed() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(presenter_.RowCount());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(headers_.size());
    }
    // The check column answers only `CheckStateRole`, so it shows a box and no text; the other
    // columns answer only `DisplayRole`.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const size_t row = size_t(index.row());
        if (index.column() == presenter_.CheckColumn()) {
            if (role == Qt::CheckStateRole)
                return presenter_.Checked(row) ? Qt::Checked : Qt::Unchecked;
            return {};
        }
        if (role == Qt::DisplayRole)
            return QString::fromStdString(presenter_.Cell(row, index.column()));
        return {};
    }
    // Vertical headers and sections outside `headers_` fall back to the base class.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < int(headers_.size()))
            return headers_[size_t(section)];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    const TMasterListPresenter& presenter_;
    std::vector<QString> headers_;
};

TfrmMasterList::TfrmMasterList(TApplicationAdapter& system, WindowServices& windows, TListKind kind,
                               Editor edit, QWidget* parent)
    : QDialog(parent), windows_(windows), presenter_(system.DataModule(), kind),
      edit_(std::move(edit)) {
    setObjectName(presenter_.ObjectName());
    setWindowTitle(QString::fromUtf8(presenter_.Caption()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewSidePicture(this));
    auto* right = new QVBoxLayout;
    right->setContentsMargins(12, 12, 12, 12);

    auto* filterRow = new QHBoxLayout;
    auto* lblFilter = new QLabel("Search:", this);
    lblFilter->setObjectName("lblFilter");
    edFilter_ = new QLineEdit(this);
    edFilter_->setObjectName("edFilter");
    edFilter_->setClearButtonEnabled(true);
    filterRow->addWidget(lblFilter);
    filterRow->addWidget(edFilter_, 1);
    right->addLayout(filterRow);

    // The column headings are the fields' display labels, translated with them.
    const auto labels = system.FieldLabels();
    // A field without a display label is headed by its own name.
    std::vector<QString> headers;
    for (const std::string& field : presenter_.Fields()) {
        auto it = labels.find(field);
        headers.push_back(QString::fromStdString(it != labels.end() ? it->second : field));
    }
    model_ = new TMasterListModel(presenter_, std::move(headers), this);
    grdList_ = new QTableView(this);
    grdList_->setObjectName("grdList");
    grdList_->setModel(model_);
    grdList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList_->setAlternatingRowColors(true);
    // A name too long for its column is cut with "…" on its one line, never wrapped.
    grdList_->setWordWrap(false);
    grdList_->verticalHeader()->hide();
    grdList_->horizontalHeader()->setSectionsClickable(true);
    grdList_->horizontalHeader()->setSortIndicatorShown(true);
    grdList_->horizontalHeader()->setStretchLastSection(true);
    grdList_->setProperty(kNoTranslateProperty, true);
    right->addWidget(grdList_, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setMinimumHeight(32);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* bbNew = button(kind == TListKind::Games ? "&New game" : "&New", "bbNew");
    QPushButton* bbModify = button("&Modify", "bbModify");
    buttons->addStretch(1);
    QPushButton* bbClose = button("&Close", "bbClose");
    right->addLayout(buttons);
    row->addLayout(right, 1);

    // Key 0 makes the editor create a new row.
    connect(bbNew, &QPushButton::clicked, this, [this] { Edit(0); });
    // `CurrentKey` is 0 when no row is current, and then Modify does nothing.
    connect(bbModify, &QPushButton::clicked, this, [this] {
        if (CurrentKey())
            Edit(CurrentKey());
    });
    connect(grdList_, &QTableView::doubleClicked, this, [this] {
        if (CurrentKey())
            Edit(CurrentKey());
    });
    connect(bbClose, &QPushButton::clicked, this, &QDialog::accept);
    // The key is taken before the filter changes, so the same row is reselected if it still
    // passes. The widths are kept (`fit` false).
    connect(edFilter_, &QLineEdit::textChanged, this, [this](const QString& typed) {
        const int key = CurrentKey();
        presenter_.SetFilter(typed);
        Show(key, false);
    });
    // `SortBy` may throw; `Show` still runs so the sort mark matches the presenter's actual order.
    connect(grdList_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const int key = CurrentKey();
        try {
            presenter_.SortBy(section);
        } catch (const std::exception& e) {
            ShowError(e);
        }
        Show(key);
    });

    system.TranslateForm(this);
    // The rows are loaded before measuring so that `resizeColumnsToContents` has content to fit.
    Reload();
    resize(900, 560);
    // Wider when the columns need it (the player list has eight), as far as the screen allows.
    layout()->activate();
    // `activate` above makes `grdList_->width()` current. For example, with a 900-wide dialog, a
    // 700-wide table and columns needing 1000, `wanted` is 900-700+1000 = 1200, capped at the
    // screen width minus 40. The dialog only ever grows.
    const int columns = grdList_->horizontalHeader()->length() + 2 * grdList_->frameWidth() +
                        grdList_->verticalScrollBar()->sizeHint().width();
    int wanted = width() - grdList_->width() + columns;
    if (const QScreen* screen = this->screen())
        wanted = std::min(wanted, screen->availableGeometry().width() - 40);
    if (wanted > width())
        resize(wanted, height());
}

TfrmMasterList::~TfrmMasterList() = default;

void TfrmMasterList::ShowError(const std::exception& e) {
    windows_.ShowError(this, windowTitle(), QString::fromStdString(e.what()));
}

void TfrmMasterList::Reload(int key) {
    try {
        presenter_.Reload();
    } catch (const std::exception& e) {
        ShowError(e);
    }
    Show(key);
}

void TfrmMasterList::Show(int key, bool fit) {
    model_->Changed();
    // A negative sort column means unsorted, and section -1 clears the mark.
    if (presenter_.SortColumn() >= 0)
        grdList_->horizontalHeader()->setSortIndicator(
            presenter_.SortColumn(),
            presenter_.Ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    else
        grdList_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    if (fit)
        grdList_->resizeColumnsToContents();
    Select(key);
}

// Key 0 or a key not in the rows selects the first row; an empty list selects nothing.
void TfrmMasterList::Select(int key) {
    int select = key ? presenter_.RowOf(key) : -1;
    if (select < 0 && presenter_.RowCount())
        select = 0;
    if (select >= 0)
        grdList_->selectRow(select);
}

// Returns 0 when nothing is current or the index lies beyond the presenter's rows, for example
// after the filter shrank them.
int TfrmMasterList::CurrentKey() const {
    const QModelIndex at = grdList_->currentIndex();
    return at.isValid() && size_t(at.row()) < presenter_.RowCount()
               ? presenter_.KeyAt(size_t(at.row()))
               : 0;
}

int TfrmMasterList::RowCount() const {
    return int(presenter_.RowCount());
}

// The editor returns the saved key, or 0 on Cancel. Reloading with `key` on Cancel keeps the
// edited row selected; a cancelled new row selects the first row. `Reload` catches its own errors,
// so this catch covers the editor.
void TfrmMasterList::Edit(int key) {
    try {
        const int saved = edit_(this, key);
        Reload(saved ? saved : key);
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

} // namespace th::ui
