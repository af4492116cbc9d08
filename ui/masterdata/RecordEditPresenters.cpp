/*
 * Gives each master-data edit dialog a model without a window. TRecordEditPresenter keeps the
 * field list and four maps keyed by field name: texts, check states, lookup entries and chosen
 * indices. The window reads these maps to build its controls and writes them back before OK. Each
 * subclass loads its row in the constructor and copies the row's members into the maps. On Ok it
 * copies them back into a copy of the row and validates it; only if the check passes does it write
 * through TdmMain and keep the result as row_ and key_. The game presenter also ties both club
 * lookups to the chosen league.
 */
#include "ui/masterdata/RecordEditPresenters.h"

#include "ui/masterdata/MasterDataForms.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace th::ui {

namespace w = fieldwidth;
using Kind = TEditField::Kind;

namespace {

// Builds a field with an empty caption and label and readOnly false. The helpers below add only
// what their kind needs.
TEditField Field(const char* name, Kind kind, int width = 0) {
    TEditField f;
    f.name = name;
    f.kind = kind;
    f.width = width;
    return f;
}

TEditField TextField(const char* name, int width) {
    return Field(name, Kind::Text, width);
}

TEditField NumberField(const char* name, int digits) {
    return Field(name, Kind::Number, digits);
}

TEditField ChoiceField(const char* name, const char* label) {
    TEditField f = Field(name, Kind::Choice);
    f.label = label;
    return f;
}

// The function-local static gives Choices a lasting empty vector to return by reference for a
// field that has no entries.
const std::vector<KeyedName>& NoChoices() {
    static const std::vector<KeyedName> none;
    return none;
}

} // namespace

// --- the fields ------------------------------------------------------------------------------

TRecordEditPresenter::TRecordEditPresenter(std::string objectName, std::string caption,
                                           std::vector<TEditField> fields)
    : objectName_(std::move(objectName)), caption_(std::move(caption)), fields_(std::move(fields)) {
}

// A field never set reads as empty text, so Number gives 0 for it and Ok copies an empty string.
std::string TRecordEditPresenter::Text(std::string_view field) const {
    auto it = texts_.find(field);
    return it == texts_.end() ? std::string() : it->second;
}

void TRecordEditPresenter::SetText(std::string_view field, std::string text) {
    texts_[std::string(field)] = std::move(text);
}

bool TRecordEditPresenter::Checked(std::string_view field) const {
    auto it = checks_.find(field);
    return it != checks_.end() && it->second;
}

void TRecordEditPresenter::SetChecked(std::string_view field, bool on) {
    checks_[std::string(field)] = on;
}

const std::vector<KeyedName>& TRecordEditPresenter::Choices(std::string_view field) const {
    auto it = choices_.find(field);
    return it == choices_.end() ? NoChoices() : it->second;
}

// A field that never got entries has no chosen index and reads as -1.
int TRecordEditPresenter::Chosen(std::string_view field) const {
    auto it = chosen_.find(field);
    return it == chosen_.end() ? -1 : it->second;
}

void TRecordEditPresenter::Choose(std::string_view field, int index) {
    const int count = static_cast<int>(Choices(field).size());
    // An index outside the current entries is stored as -1. That covers -1 from a cleared combo
    // box, or 5 when there are three entries. ChosenName therefore never indexes past the vector.
    chosen_[std::string(field)] = index >= 0 && index < count ? index : -1;
}

int TRecordEditPresenter::Number(std::string_view field) const {
    const std::string text = Text(field);
    int value = 0;
    // from_chars reads leading decimal digits and leaves value at 0 when there are none or the
    // number overflows. For example, "185" gives 185, "12ab" gives 12, and both "" and "ab" give
    // 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void TRecordEditPresenter::SetNumber(std::string_view field, int value, int digits) {
    char text[32];
    // The format "%0*d" pads with zeros to at least `digits` characters and never cuts a number
    // short. With 7 and 2 it gives "07"; with 123 and 2 it gives "123"; with 0 and 0 it gives "0".
    std::snprintf(text, sizeof text, "%0*d", digits, value);
    SetText(field, text);
}

const KeyedName* TRecordEditPresenter::ChosenName(std::string_view field) const {
    const int i = Chosen(field);
    return i >= 0 ? &Choices(field)[static_cast<size_t>(i)] : nullptr;
}

void TRecordEditPresenter::SetChoices(std::string_view field, std::vector<KeyedName> choices,
                                      int id) {
    // The first entry whose id matches is chosen. No match, as with id 0 on a new row, leaves
    // nothing chosen.
    auto it = std::find_if(choices.begin(), choices.end(),
                           [id](const KeyedName& n) { return n.id == id; });
    // The index is computed before `choices` is moved from, because the iterator points into that
    // vector.
    chosen_[std::string(field)] = it == choices.end() ? -1 : static_cast<int>(it - choices.begin());
    choices_[std::string(field)] = std::move(choices);
}

// --- player ----------------------------------------------------------------------------------

namespace {

std::vector<TEditField> PlayerFields() {
    return {TextField("JatekosNev", w::JatekosNev),
            TextField("JatekosRovidNev", w::JatekosRovidNev),
            Field("Szuletes", Kind::BirthDate, w::Szuletes),
            NumberField("JatekosTestMagassag", 3),
            NumberField("JatekosSuly", 3),
            TextField("JatekosPoszt", w::JatekosPoszt),
            NumberField("JatekosMezSzam", 3),
            TextField("WebID", w::WebID),
            TextField("JatekosEredetiNev", w::JatekosEredetiNev)};
}

} // namespace

// A nonzero id loads the row. If the row is gone, found_ becomes false and key_ stays 0. Either
// way Show fills the fields, from a default PlayerRow when nothing was loaded. A clock that is not
// set falls back to LocalNow.
TPlayerEditPresenter::TPlayerEditPresenter(TdmMain& store, int jatekosId, Clock now)
    : TRecordEditPresenter("frmJatekos", jatekosId ? "Módosítás" : "Új játékos", PlayerFields()),
      store_(&store), now_(now ? std::move(now) : Clock(LocalNow)) {
    if (jatekosId) {
        auto row = store.LoadPlayer(jatekosId);
        found_ = row.has_value();
        if (row) {
            key_ = jatekosId;
            row_ = *row;
        }
    }
    Show(row_);
}

TPlayerEditPresenter::TPlayerEditPresenter(const PlayerRow& preset, Clock now)
    : TRecordEditPresenter("frmJatekos", "Új játékos", PlayerFields()),
      now_(now ? std::move(now) : Clock(LocalNow)), row_(preset) {
    Show(row_);
}

void TPlayerEditPresenter::Show(const PlayerRow& p) {
    SetText("JatekosNev", p.JatekosNev);
    SetText("JatekosRovidNev", p.JatekosRovidNev);
    SetText("Szuletes", BirthDateForField(p.Szuletes));
    SetNumber("JatekosTestMagassag", p.JatekosTestMagassag);
    SetNumber("JatekosSuly", p.JatekosSuly);
    SetText("JatekosPoszt", p.JatekosPoszt);
    // Only the jersey number is padded to two digits, so 7 shows as "07" and 0 as "00". Height and
    // weight show 0 as "0".
    SetNumber("JatekosMezSzam", p.JatekosMezSzam, 2);
    SetText("WebID", p.WebID);
    SetText("JatekosEredetiNev", p.JatekosEredetiNev);
}

const std::string* TPlayerEditPresenter::Ok() {
    // Working on a copy keeps the row's members that the form does not show. A failed check
    // returns before row_ changes.
    PlayerRow p = row_;
    p.JatekosNev = Text("JatekosNev");
    p.JatekosRovidNev = Text("JatekosRovidNev");
    p.Szuletes = StoredBirthDate(Text("Szuletes"));
    p.JatekosTestMagassag = Number("JatekosTestMagassag");
    p.JatekosSuly = Number("JatekosSuly");
    p.JatekosPoszt = Text("JatekosPoszt");
    p.JatekosMezSzam = Number("JatekosMezSzam");
    p.WebID = Text("WebID");
    p.JatekosEredetiNev = Text("JatekosEredetiNev");
    if (const std::string* failed = ValidatePlayer(p))
        return failed;
    // The WebID is made only after ValidatePlayer passes, so the check sees it empty for a player
    // who has none.
    if (p.WebID.empty())
        p.WebID = PlayerWebIdFromTime(now_());
    if (store_)
        key_ = store_->SavePlayer(key_, p);
    row_ = std::move(p);
    // The field is refreshed so that Text("WebID") matches a WebID made from the time.
    SetText("WebID", row_.WebID);
    return nullptr;
}

// --- club ------------------------------------------------------------------------------------

namespace {

// The club form's text fields, in the dialog's order, with the row's member of each.
const std::vector<std::pair<const char*, std::string ClubRow::*>>& ClubTexts() {
    // These member pointers let the constructor and Ok walk one list in both directions. The
    // seating-capacity number is handled apart from them through SetNumber and Number.
    static const std::vector<std::pair<const char*, std::string ClubRow::*>> texts = {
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
    return texts;
}

std::vector<TEditField> ClubFields() {
    return {TextField("EgyesuletNev", w::EgyesuletNev),
            TextField("EgyesuletRovidNev", w::EgyesuletRovidNev),
            TextField("EgyesuletSzin", w::EgyesuletSzin),
            TextField("EgyesuletEdzoNev", w::EgyesuletEdzoNev),
            TextField("EgyesuletTel", w::EgyesuletTel),
            TextField("EgyesuletCsarnok", w::EgyesuletCsarnok),
            TextField("EgyesuletCsarnokTelefon", w::EgyesuletCsarnokTelefon),
            NumberField("EgyesuletCsarnokFerohely", 6),
            TextField("EgyesuletElnokNev", w::EgyesuletElnokNev),
            TextField("EgyesuletTechNev", w::EgyesuletTechNev),
            TextField("EgyesuletEredetiNev", w::EgyesuletEredetiNev)};
}

} // namespace

TClubEditPresenter::TClubEditPresenter(TdmMain& store, int csapatId)
    : TRecordEditPresenter("frmEgyesulet", csapatId ? "Módosítás" : "Új csapat", ClubFields()),
      store_(store) {
    if (csapatId) {
        auto row = store.LoadClub(csapatId);
        found_ = row.has_value();
        if (row) {
            key_ = csapatId;
            row_ = *row;
        }
    }
    for (auto [field, member] : ClubTexts())
        SetText(field, row_.*member);
    SetNumber("EgyesuletCsarnokFerohely", row_.EgyesuletCsarnokFerohely);
}

// A new club passes key 0 to SaveClub and takes the key that SaveClub returns. A throw leaves key_
// and row_ as they were.
const std::string* TClubEditPresenter::Ok() {
    ClubRow c = row_;
    for (auto [field, member] : ClubTexts())
        c.*member = Text(field);
    c.EgyesuletCsarnokFerohely = Number("EgyesuletCsarnokFerohely");
    if (const std::string* failed = ValidateClub(c))
        return failed;
    key_ = store_.SaveClub(key_, c);
    row_ = std::move(c);
    return nullptr;
}

// --- league ----------------------------------------------------------------------------------

namespace {

std::vector<TEditField> LeagueFields() {
    // The league's Online flag is stored under the field name "MusorLetezik". The list presenter
    // uses the same name to find its check column.
    TEditField online = Field("MusorLetezik", Kind::Check);
    online.caption = "Online liga";
    return {TextField("LigaNev", w::LigaNev), online};
}

} // namespace

TLeagueEditPresenter::TLeagueEditPresenter(TdmMain& store, int ligaId)
    : TRecordEditPresenter("frmLiga", ligaId ? "Módosítás" : "Új liga", LeagueFields()),
      store_(store) {
    if (ligaId) {
        auto row = store.LoadLeague(ligaId);
        found_ = row.has_value();
        if (row) {
            key_ = ligaId;
            row_ = *row;
        }
    }
    SetText("LigaNev", row_.LigaNev);
    SetChecked("MusorLetezik", row_.Online);
}

const std::string* TLeagueEditPresenter::Ok() {
    LeagueRow l = row_;
    l.LigaNev = Text("LigaNev");
    l.Online = Checked("MusorLetezik");
    if (const std::string* failed = ValidateLeague(l))
        return failed;
    key_ = store_.SaveLeague(key_, l);
    row_ = std::move(l);
    return nullptr;
}

// --- game ------------------------------------------------------------------------------------

namespace {

const std::vector<std::pair<const char*, std::string GameRow::*>>& GameTexts() {
    static const std::vector<std::pair<const char*, std::string GameRow::*>> texts = {
        {"Datum", &GameRow::Datum}, {"Nap", &GameRow::Nap},     {"Ora", &GameRow::Ora},
        {"Biro1", &GameRow::Biro1}, {"Biro2", &GameRow::Biro2}, {"Biro3", &GameRow::Biro3}};
    return texts;
}

std::vector<TEditField> GameFields() {
    TEditField code = TextField("MerkozesKod", w::MerkozesKod);
    // The game code is shown but Ok never reads it back, so the code stays as loaded or as
    // newGameCode gave it.
    code.readOnly = true;
    // Each lookup stores an ID, so its row is labelled by a separate name field.
    return {ChoiceField("LigaID", "MerkozesLigaNev"),
            ChoiceField("HazaiCsapatID", "MerkozesHazaiCsapatNev"),
            ChoiceField("VendegCsapatID", "MerkozesVendegCsapatNev"),
            TextField("Datum", w::Datum),
            TextField("Nap", w::Nap),
            TextField("Ora", w::Ora),
            code,
            TextField("Biro1", w::Biro),
            TextField("Biro2", w::Biro),
            TextField("Biro3", w::Biro)};
}

} // namespace

TGameEditPresenter::TGameEditPresenter(TdmMain& store, int id,
                                       const std::function<std::string()>& newGameCode)
    : TRecordEditPresenter("frmMerkozesek", id ? "&Modify" : "&New game", GameFields()),
      store_(store) {
    if (id) {
        auto row = store.LoadGame(id);
        found_ = row.has_value();
        if (row) {
            key_ = id;
            row_ = *row;
        }
    } else if (newGameCode) {
        row_.MerkozesKod = newGameCode();
    }
    for (auto [field, member] : GameTexts())
        SetText(field, row_.*member);
    SetText("MerkozesKod", row_.MerkozesKod);
    // The league lookup is filled first because the club lists depend on which league it chose.
    // When row_.LigaID is not among the leagues, as with 0 for a new game, nothing is chosen and
    // both club lookups are left empty.
    SetChoices("LigaID", store.Leagues(), row_.LigaID);
    const KeyedName* league = ChosenName("LigaID");
    std::vector<KeyedName> clubs =
        league ? store.ClubsOfLeague(league->id) : std::vector<KeyedName>{};
    // One club list serves both lookups: it is copied for home and moved for away.
    SetChoices("HazaiCsapatID", clubs, row_.HazaiCsapatID);
    SetChoices("VendegCsapatID", std::move(clubs), row_.VendegCsapatID);
}

void TGameEditPresenter::Choose(std::string_view field, int index) {
    // The base Choose runs first so that ChosenName("LigaID") below sees the new league.
    TRecordEditPresenter::Choose(field, index);
    if (field != "LigaID")
        return;
    // A club chosen before stays chosen when it plays in this league too.
    const KeyedName* home = ChosenName("HazaiCsapatID");
    const KeyedName* away = ChosenName("VendegCsapatID");
    // The ids are taken before refilling because SetChoices replaces the vectors that the home and
    // away pointers point into.
    const int homeId = home ? home->id : 0, awayId = away ? away->id : 0;
    const KeyedName* league = ChosenName("LigaID");
    std::vector<KeyedName> clubs =
        league ? store_.ClubsOfLeague(league->id) : std::vector<KeyedName>{};
    // A club stays chosen only if its id is in the new league's list. For example, if home 12
    // plays in the new league it stays, and if away 30 does not, away becomes -1.
    SetChoices("HazaiCsapatID", clubs, homeId);
    SetChoices("VendegCsapatID", std::move(clubs), awayId);
}

const std::string* TGameEditPresenter::Ok() {
    GameRow g = row_;
    const KeyedName* l = ChosenName("LigaID");
    const KeyedName* h = ChosenName("HazaiCsapatID");
    const KeyedName* v = ChosenName("VendegCsapatID");
    // A lookup with nothing chosen stores id 0 and an empty web id, and ValidateGame judges the
    // result.
    g.LigaID = l ? l->id : 0;
    g.LigaWebID = l ? l->webId : "";
    g.HazaiCsapatID = h ? h->id : 0;
    g.HazaiCsapatWebID = h ? h->webId : "";
    g.VendegCsapatID = v ? v->id : 0;
    g.VendegCsapatWebID = v ? v->webId : "";
    // Only the texts in GameTexts are copied back, so the read-only code is not among them.
    for (auto [field, member] : GameTexts())
        g.*member = Text(field);
    if (const std::string* failed = ValidateGame(g))
        return failed;
    key_ = store_.SaveGame(key_, g);
    row_ = std::move(g);
    return nullptr;
}

} // namespace th::ui
