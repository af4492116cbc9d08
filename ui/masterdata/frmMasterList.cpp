#include "ui/masterdata/frmMasterList.h"

#include "data/DataModule.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace th::ui {

namespace {

// The league's "Online league" column as a check box instead of "I"/"N"; a birth date as the
// form's field shows it.
class TListModel : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    int checkColumn = -1, birthColumn = -1;
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() == birthColumn && role == Qt::DisplayRole) {
            const QString d = QSqlQueryModel::data(index, role).toString();
            if (d.size() == 8)
                return d.left(4) + ". " + d.mid(4, 2) + ". " + d.mid(6, 2) + ".";
            return d;
        }
        if (index.column() == checkColumn) {
            if (role == Qt::CheckStateRole)
                return QSqlQueryModel::data(index, Qt::DisplayRole).toString() == "I"
                           ? Qt::Checked
                           : Qt::Unchecked;
            if (role == Qt::DisplayRole)
                return QVariant();
        }
        return QSqlQueryModel::data(index, role);
    }
};

// The filter box's rows: the searched columns hold the typed text.
class TListFilter : public QSortFilterProxyModel {
public:
    TListFilter(const TListSpec& spec, QObject* parent)
        : QSortFilterProxyModel(parent), spec_(spec) {}
    void SetTyped(const QString& typed) {
        typed_ = typed;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (typed_.isEmpty())
            return true;
        std::vector<QString> texts;
        for (size_t i = 0; i < spec_.columns.size(); ++i)
            if (spec_.columns[i].searched)
                texts.push_back(
                    sourceModel()->data(sourceModel()->index(row, int(i) + 1, parent)).toString());
        return FilterMatches(texts, typed_);
    }

private:
    const TListSpec& spec_;
    QString typed_;
};

} // namespace

TfrmMasterList::TfrmMasterList(TApplicationAdapter& system, TListKind kind, Editor edit,
                               QWidget* parent)
    : QDialog(parent), system_(system), spec_(ListSpec(kind)), edit_(std::move(edit)),
      sortColumn_(ListSpec(kind).defaultSort) {
    setObjectName(spec_.objectName);
    setWindowTitle(QString::fromUtf8(spec_.caption));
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

    auto* model = new TListModel(this);
    for (size_t i = 0; i < spec_.columns.size(); ++i)
        if (std::string(spec_.columns[i].name) == "MusorLetezik")
            model->checkColumn = int(i) + 1;
        else if (std::string(spec_.columns[i].name) == "Szuletes")
            model->birthColumn = int(i) + 1;
    model_ = model;
    filter_ = new TListFilter(spec_, this);
    filter_->setSourceModel(model_);
    grdList_ = new QTableView(this);
    grdList_->setObjectName("grdList");
    grdList_->setModel(filter_);
    grdList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList_->setAlternatingRowColors(true);
    grdList_->verticalHeader()->hide();
    grdList_->horizontalHeader()->setSectionsClickable(true);
    grdList_->horizontalHeader()->setSortIndicatorShown(true);
    grdList_->horizontalHeader()->setStretchLastSection(true);
    grdList_->setProperty("tallyhoopNoTranslate", true);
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

    showError = [this](const QString& text) {
        QMessageBox::critical(this, windowTitle(), text, QMessageBox::Ok);
    };
    connect(bbNew, &QPushButton::clicked, this, [this] { Edit(0); });
    connect(bbModify, &QPushButton::clicked, this, [this] {
        if (CurrentKey())
            Edit(CurrentKey());
    });
    connect(grdList_, &QTableView::doubleClicked, this, [this] {
        if (CurrentKey())
            Edit(CurrentKey());
    });
    connect(bbClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(edFilter_, &QLineEdit::textChanged, this, [this](const QString& typed) {
        const int key = CurrentKey();
        static_cast<TListFilter*>(filter_)->SetTyped(typed);
        Select(key);
    });
    connect(grdList_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const int column = section - 1;
        ascending_ = column == sortColumn_ ? !ascending_ : true;
        sortColumn_ = column;
        Reload(CurrentKey());
    });

    system.TranslateForm(this);
    Reload();
    grdList_->hideColumn(0);
    const auto labels = system.FieldLabels();
    for (size_t i = 0; i < spec_.columns.size(); ++i) {
        auto it = labels.find(spec_.columns[i].name);
        model_->setHeaderData(
            int(i) + 1, Qt::Horizontal,
            QString::fromStdString(it != labels.end() ? it->second : spec_.columns[i].name));
    }
    grdList_->resizeColumnsToContents();
    resize(900, 560);
}

void TfrmMasterList::Reload(int key) {
    QSqlQuery q(system_.DataModule().Database());
    if (!q.exec(QString::fromStdString(BuildListQuery(spec_, sortColumn_, ascending_)))) {
        showError(q.lastError().text());
        return;
    }
    model_->setQuery(std::move(q));
    // Every row, so sorting and finding cover the whole table.
    while (model_->canFetchMore())
        model_->fetchMore();
    if (sortColumn_ >= 0)
        grdList_->horizontalHeader()->setSortIndicator(
            sortColumn_ + 1, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    Select(key);
}

void TfrmMasterList::Select(int key) {
    int select = filter_->rowCount() ? 0 : -1;
    for (int r = 0; key && r < filter_->rowCount(); ++r)
        if (filter_->data(filter_->index(r, 0)).toInt() == key)
            select = r;
    if (select >= 0)
        grdList_->selectRow(select);
}

int TfrmMasterList::CurrentKey() const {
    const QModelIndex at = grdList_->currentIndex();
    return at.isValid() ? filter_->data(filter_->index(at.row(), 0)).toInt() : 0;
}

int TfrmMasterList::RowCount() const {
    return filter_->rowCount();
}

void TfrmMasterList::Edit(int key) {
    try {
        const int saved = edit_(this, key);
        Reload(saved ? saved : key);
    } catch (const std::exception& e) {
        showError(QString::fromStdString(e.what()));
    }
}

} // namespace th::ui
