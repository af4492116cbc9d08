#include "ui/masterdata/frmEditForms.h"

#include "data/DataModule.h"
#include "ui/base/QtText.h"
#include "ui/main/ApplicationAdapter.h"
#include "ui/main/WindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <ctime>
#include <functional>
#include <optional>

namespace th::ui {

namespace {

std::tm Now() {
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    return now;
}

// "yyyymmdd" shown in the mask "9999. 99. 99."
QString BirthForField(const std::string& stored) {
    const QString d = Q(DigitsOnly(stored)).leftJustified(8, ' ');
    return d.left(4) + ". " + d.mid(4, 2) + ". " + d.mid(6, 2) + ".";
}

void FillCombo(QComboBox* combo, const std::vector<KeyedName>& rows, int selectId) {
    combo->clear();
    for (const KeyedName& r : rows)
        combo->addItem(Q(r.name), QVariant::fromValue(r.id));
    combo->setCurrentIndex(combo->findData(QVariant::fromValue(selectId)));
}

const KeyedName* Chosen(const QComboBox* combo, const std::vector<KeyedName>& rows) {
    const int i = combo->currentIndex();
    return i >= 0 && i < int(rows.size()) ? &rows[size_t(i)] : nullptr;
}

int Run(TfrmRecordEdit& form) {
    return g_runDialog(form);
}

} // namespace

TfrmRecordEdit::TfrmRecordEdit(TApplicationAdapter& system, const char* objectName,
                               const char* caption, QWidget* parent)
    : QDialog(parent), system_(system), labels_(system.FieldLabels()) {
    setObjectName(objectName);
    setWindowTitle(QString::fromUtf8(caption));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewSidePicture(this));
    right_ = new QVBoxLayout;
    right_->setContentsMargins(16, 16, 16, 16);
    form_ = new QFormLayout;
    form_->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    right_->addLayout(form_);
    right_->addStretch(1);
    row->addLayout(right_, 1);
    showMessage = [this](const QString& text) {
        QMessageBox::warning(this, windowTitle(), text, QMessageBox::Ok);
    };
}

void TfrmRecordEdit::AddRow(const char* labelField, QWidget* field) {
    auto it = labels_.find(labelField);
    auto* label = new QLabel(Q(it != labels_.end() ? it->second : labelField), this);
    label->setObjectName(QString("lbl") + labelField);
    label->setProperty("tallyhoopNoTranslate", true); // translated as a field label
    label->setBuddy(field);
    form_->addRow(label, field);
}

QLineEdit* TfrmRecordEdit::AddText(const char* field, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString("ed") + field);
    e->setMaxLength(maxLength);
    edits_[field] = e;
    AddRow(field, e);
    return e;
}

QLineEdit* TfrmRecordEdit::AddNumber(const char* field, int digits) {
    QLineEdit* e = AddText(field, digits);
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString("[0-9]{0,%1}").arg(digits)), e));
    e->setMaximumWidth(90);
    return e;
}

QCheckBox* TfrmRecordEdit::AddCheck(const char* field, const char* caption) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), this);
    c->setObjectName(QString("cb") + field);
    form_->addRow(QString(), c);
    return c;
}

QComboBox* TfrmRecordEdit::AddCombo(const char* field, const char* labelField) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString("cmb") + field);
    c->setProperty("tallyhoopNoTranslate", true);
    c->setMinimumContentsLength(24);
    AddRow(labelField, c);
    return c;
}

void TfrmRecordEdit::Finish() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* bbOK = new QPushButton("OK", this);
    bbOK->setObjectName("bbOK");
    bbOK->setDefault(true);
    auto* bbCancel = new QPushButton("&Cancel", this);
    bbCancel->setObjectName("bbCancel");
    for (QPushButton* b : {bbOK, bbCancel}) {
        b->setMinimumSize(90, 32);
        buttons->addWidget(b);
    }
    right_->addLayout(buttons);
    connect(bbOK, &QPushButton::clicked, this, &TfrmRecordEdit::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    system_.TranslateForm(this);
    // Tall enough for the side picture's name.
    setMinimumSize(560, 400);
    adjustSize();
}

std::string TfrmRecordEdit::Text(const char* field) const {
    auto it = edits_.find(field);
    return it == edits_.end() ? std::string() : it->second->text().toStdString();
}

void TfrmRecordEdit::SetText(const char* field, const std::string& text) {
    if (auto it = edits_.find(field); it != edits_.end())
        it->second->setText(Q(text));
}

int TfrmRecordEdit::Number(const char* field) const {
    return QString::fromStdString(Text(field)).toInt();
}

void TfrmRecordEdit::SetNumber(const char* field, int value, int width) {
    SetText(field, QString("%1").arg(value, width, 10, QChar('0')).toStdString());
}

void TfrmRecordEdit::accept() {
    try {
        if (const std::string* failed = save ? save() : nullptr) {
            showMessage(Q(*failed));
            return;
        }
    } catch (const std::exception& e) {
        // The database's own words; the row stays as it was.
        showMessage(QString::fromStdString(e.what()));
        return;
    }
    QDialog::accept();
}

namespace {

void BuildPlayerForm(TfrmRecordEdit& f, TPlayerFormData& data) {
    f.AddText("JatekosNev", 60);
    f.AddText("JatekosRovidNev", 60);
    QLineEdit* birth = f.AddText("Szuletes", 20);
    birth->setInputMask("9999. 99. 99.;_");
    f.AddNumber("JatekosTestMagassag", 3);
    f.AddNumber("JatekosSuly", 3);
    f.AddText("JatekosPoszt", 5);
    f.AddNumber("JatekosMezSzam", 3);
    f.AddText("WebID", 12);
    f.AddText("JatekosEredetiNev", 255);
    f.Finish();

    const PlayerRow& p = data.row;
    f.SetText("JatekosNev", p.JatekosNev);
    f.SetText("JatekosRovidNev", p.JatekosRovidNev);
    birth->setText(BirthForField(p.Szuletes));
    f.SetNumber("JatekosTestMagassag", p.JatekosTestMagassag);
    f.SetNumber("JatekosSuly", p.JatekosSuly);
    f.SetText("JatekosPoszt", p.JatekosPoszt);
    f.SetNumber("JatekosMezSzam", p.JatekosMezSzam, 2);
    f.SetText("WebID", p.WebID);
    f.SetText("JatekosEredetiNev", p.JatekosEredetiNev);
}

} // namespace

namespace {

// The player form; `accept` checks (and may store) the edited row and returns the failed
// check's message, or nullptr when the form may close.
bool RunPlayerForm(TApplicationAdapter& system, QWidget* parent, TPlayerFormData& data,
                   const std::function<const std::string*(TPlayerFormData&)>& accept) {
    TfrmRecordEdit f(system, "frmJatekos", data.JatekosID ? "Módosítás" : "Új játékos", parent);
    BuildPlayerForm(f, data);
    f.save = [&]() -> const std::string* {
        TPlayerFormData edited = data;
        PlayerRow& p = edited.row;
        p.JatekosNev = f.Text("JatekosNev");
        p.JatekosRovidNev = f.Text("JatekosRovidNev");
        p.Szuletes = DigitsOnly(f.Text("Szuletes"));
        p.JatekosTestMagassag = f.Number("JatekosTestMagassag");
        p.JatekosSuly = f.Number("JatekosSuly");
        p.JatekosPoszt = f.Text("JatekosPoszt");
        p.JatekosMezSzam = f.Number("JatekosMezSzam");
        p.WebID = f.Text("WebID");
        p.JatekosEredetiNev = f.Text("JatekosEredetiNev");
        const std::string* failed = accept(edited);
        if (!failed)
            data = std::move(edited);
        return failed;
    };
    return Run(f) == QDialog::Accepted;
}

} // namespace

bool EditPlayer(TApplicationAdapter& system, QWidget* parent, TPlayerFormData& data) {
    return RunPlayerForm(system, parent, data, [&system](TPlayerFormData& edited) {
        return SavePlayerForm(system.DataModule(), edited, Now());
    });
}

std::optional<PlayerRow> AskPlayer(TApplicationAdapter& system, QWidget* parent,
                                   const PlayerRow& preset) {
    TPlayerFormData data;
    data.row = preset;
    const bool ok = RunPlayerForm(system, parent, data, [](TPlayerFormData& edited) {
        if (const std::string* failed = ValidatePlayer(edited.row))
            return failed;
        if (edited.row.WebID.empty())
            edited.row.WebID = PlayerWebIdFromTime(Now());
        return static_cast<const std::string*>(nullptr);
    });
    if (!ok)
        return std::nullopt;
    return data.row;
}

int EditPlayerRow(TApplicationAdapter& system, QWidget* parent, int jatekosId) {
    TPlayerFormData data = NewPlayerData(Now());
    if (jatekosId) {
        auto row = system.DataModule().LoadPlayer(jatekosId);
        if (!row)
            return 0;
        data.JatekosID = jatekosId;
        data.row = *row;
    }
    return EditPlayer(system, parent, data) ? data.JatekosID : 0;
}

int EditClub(TApplicationAdapter& system, QWidget* parent, int csapatId) {
    ClubRow club;
    if (csapatId) {
        auto row = system.DataModule().LoadClub(csapatId);
        if (!row)
            return 0;
        club = *row;
    }
    TfrmRecordEdit f(system, "frmEgyesulet", csapatId ? "Módosítás" : "Új csapat", parent);
    f.AddText("EgyesuletNev", 60);
    f.AddText("EgyesuletRovidNev", 3)->setMaximumWidth(90);
    f.AddText("EgyesuletSzin", 30);
    f.AddText("EgyesuletEdzoNev", 60);
    f.AddText("EgyesuletTel", 20);
    f.AddText("EgyesuletCsarnok", 200);
    f.AddText("EgyesuletCsarnokTelefon", 20);
    f.AddNumber("EgyesuletCsarnokFerohely", 6);
    f.AddText("EgyesuletElnokNev", 60);
    f.AddText("EgyesuletTechNev", 60);
    f.AddText("EgyesuletEredetiNev", 60);
    f.Finish();
    const std::pair<const char*, std::string ClubRow::*> texts[] = {
        {"EgyesuletNev", &ClubRow::EgyesuletNev},
        {"EgyesuletRovidNev", &ClubRow::EgyesuletRovidNev},
        {"EgyesuletSzin", &ClubRow::EgyesuletSzin},
        {"EgyesuletEdzoNev", &ClubRow::EgyesuletEdzoNev},
        {"EgyesuletTel", &ClubRow::EgyesuletTel},
        {"EgyesuletCsarnok", &ClubRow::EgyesuletCsarnok},
        {"EgyesuletCsarnokTelefon", &ClubRow::EgyesuletCsarnokTelefon},
        {"EgyesuletElnokNev", &ClubRow::EgyesuletElnokNev},
        {"EgyesuletTechNev", &ClubRow::EgyesuletTechNev},
        {"EgyesuletEredetiNev", &ClubRow::EgyesuletEredetiNev}};
    for (auto [field, member] : texts)
        f.SetText(field, club.*member);
    f.SetNumber("EgyesuletCsarnokFerohely", club.EgyesuletCsarnokFerohely);
    int saved = 0;
    f.save = [&]() -> const std::string* {
        ClubRow edited = club;
        for (auto [field, member] : texts)
            edited.*member = f.Text(field);
        edited.EgyesuletCsarnokFerohely = f.Number("EgyesuletCsarnokFerohely");
        if (const std::string* failed = ValidateClub(edited))
            return failed;
        saved = system.DataModule().SaveClub(csapatId, edited);
        return nullptr;
    };
    return Run(f) == QDialog::Accepted ? saved : 0;
}

int EditLeague(TApplicationAdapter& system, QWidget* parent, int ligaId) {
    LeagueRow league;
    if (ligaId) {
        auto row = system.DataModule().LoadLeague(ligaId);
        if (!row)
            return 0;
        league = *row;
    }
    TfrmRecordEdit f(system, "frmLiga", ligaId ? "Módosítás" : "Új liga", parent);
    f.AddText("LigaNev", 60);
    QCheckBox* online = f.AddCheck("MusorLetezik", "Online liga");
    f.Finish();
    f.SetText("LigaNev", league.LigaNev);
    online->setChecked(league.Online);
    int saved = 0;
    f.save = [&]() -> const std::string* {
        LeagueRow edited = league;
        edited.LigaNev = f.Text("LigaNev");
        edited.Online = online->isChecked();
        if (const std::string* failed = ValidateLeague(edited))
            return failed;
        saved = system.DataModule().SaveLeague(ligaId, edited);
        return nullptr;
    };
    return Run(f) == QDialog::Accepted ? saved : 0;
}

int EditGame(TApplicationAdapter& system, QWidget* parent, int id) {
    TdmMain& store = system.DataModule();
    GameRow game;
    if (id) {
        auto row = store.LoadGame(id);
        if (!row)
            return 0;
        game = *row;
    } else {
        game.MerkozesKod = system.NewGameCode();
    }
    TfrmRecordEdit f(system, "frmMerkozesek", id ? "&Modify" : "&New game", parent);
    QComboBox* cmbLiga = f.AddCombo("LigaID", "MerkozesLigaNev");
    QComboBox* cmbHome = f.AddCombo("HazaiCsapatID", "MerkozesHazaiCsapatNev");
    QComboBox* cmbAway = f.AddCombo("VendegCsapatID", "MerkozesVendegCsapatNev");
    f.AddText("Datum", 15);
    f.AddText("Nap", 10);
    f.AddText("Ora", 6);
    f.AddText("MerkozesKod", 50)->setReadOnly(true);
    f.AddText("Biro1", 100);
    f.AddText("Biro2", 100);
    f.AddText("Biro3", 100);
    f.Finish();
    for (auto [field, value] : {std::pair{"Datum", &game.Datum},
                                {"Nap", &game.Nap},
                                {"Ora", &game.Ora},
                                {"MerkozesKod", &game.MerkozesKod},
                                {"Biro1", &game.Biro1},
                                {"Biro2", &game.Biro2},
                                {"Biro3", &game.Biro3}})
        f.SetText(field, *value);

    // The club lookups list the clubs of the chosen league.
    const std::vector<KeyedName> leagues = store.Leagues();
    std::vector<KeyedName> clubs;
    auto leagueChosen = [&] {
        const KeyedName* l = Chosen(cmbLiga, leagues);
        clubs = l ? store.ClubsOfLeague(l->id) : std::vector<KeyedName>{};
        FillCombo(cmbHome, clubs, game.HazaiCsapatID);
        FillCombo(cmbAway, clubs, game.VendegCsapatID);
    };
    FillCombo(cmbLiga, leagues, game.LigaID);
    leagueChosen();
    QObject::connect(cmbLiga, &QComboBox::currentIndexChanged, &f, leagueChosen);

    int saved = 0;
    f.save = [&]() -> const std::string* {
        GameRow edited = game;
        const KeyedName* l = Chosen(cmbLiga, leagues);
        const KeyedName* h = Chosen(cmbHome, clubs);
        const KeyedName* v = Chosen(cmbAway, clubs);
        edited.LigaID = l ? l->id : 0;
        edited.LigaWebID = l ? l->webId : "";
        edited.HazaiCsapatID = h ? h->id : 0;
        edited.HazaiCsapatWebID = h ? h->webId : "";
        edited.VendegCsapatID = v ? v->id : 0;
        edited.VendegCsapatWebID = v ? v->webId : "";
        edited.Datum = f.Text("Datum");
        edited.Nap = f.Text("Nap");
        edited.Ora = f.Text("Ora");
        edited.Biro1 = f.Text("Biro1");
        edited.Biro2 = f.Text("Biro2");
        edited.Biro3 = f.Text("Biro3");
        if (const std::string* failed = ValidateGame(edited))
            return failed;
        saved = store.SaveGame(id, edited);
        return nullptr;
    };
    return Run(f) == QDialog::Accepted ? saved : 0;
}

} // namespace th::ui
