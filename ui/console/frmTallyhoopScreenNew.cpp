/*
 * Builds the fixed-size console window out of absolutely placed labels and pictures, and mirrors
 * the LiveConsole's view into them. Key presses and releases, mouse presses and moves,
 * second-pointer messages, the 50 ms poll timer and network errors each go to the console first,
 * and then Refresh runs. Refresh copies the view into the labels through SetText and SetStyle,
 * which touch a label only when it changes, and schedules paintEvent to draw the pictures. Labels
 * are created once in Build and later found by name in labels_, so the names built in Build,
 * CreateTableRows and RefreshSide must match. Pictures load on first use and stay cached.
 */
#include "ui/console/frmTallyhoopScreenNew.h"

#include "console/ScreenLayout.h"
#include "model/Game.h"
#include "tools/pictures/ConsolePictureNames.h"
#include "ui/base/QtText.h"
#include "ui/console/ConsoleWindowHost.h"
#include "ui/main/LanguagePictures.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSocketNotifier>

namespace th::ui {

using namespace th::console;

namespace {

// Every console label takes its font from here. The family list falls back to the second name
// where the first is missing, and the size is in pixels so text fits the fixed pixel layout.
QFont ConsoleFont(int pixelSize, bool bold) {
    QFont f;
    f.setFamilies({"Verdana", "DejaVu Sans"});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Packs Qt's modifier flags into the console's struct in the order shift, alt, control, which must
// match KeyModifiers' member order.
KeyModifiers Modifiers(Qt::KeyboardModifiers m) {
    return {(m & Qt::ShiftModifier) != 0, (m & Qt::AltModifier) != 0,
            (m & Qt::ControlModifier) != 0};
}

// Side 1 maps to the first stem and any other value to the second. The result is part of the label
// names built in CreateTableRows and looked up in RefreshSide.
std::string Team(int side) {
    return side == 1 ? "Csapat1" : "Csapat2";
}

// The picture of a team button, by action code.
const char* ButtonPicture(int action, bool periodEnd) {
    // Codes 1001–1009 each have their own picture, and 1014 and acNextMinute switch to the
    // period-end picture when periodEnd is set. An unlisted code yields an empty name, which draw
    // passes to Picture and draws only if a non-null pixmap comes back.
    switch (action) {
    case 1001:
        return "GOMB1";
    case 1002:
        return "GOMB2";
    case 1003:
        return "GOMB3";
    case 1004:
        return "GOMB4";
    case 1005:
        return "GOMB5";
    case 1006:
        return "GOMB6";
    case 1007:
        return "GOMB7";
    case 1008:
        return "GOMB8";
    case 1009:
        return "GOMB9";
    case 1019:
        return "TECH";
    case 1020:
        return "RECOVER";
    case 1014:
        return periodEnd ? "GOMB11" : th::pictures::kPlusFifteen;
    case acNextMinute:
        return periodEnd ? "GOMB11" : "GOMB10";
    case acSave:
        return "MENTES";
    default:
        return "";
    }
}

} // namespace

// A turnover panel: drawn above the table labels it covers.
class TfrmTallyhoopScreenNew::PanelLayer : public QWidget {
public:
    // A child of the window placed at the panel's rectangle. It is transparent for mouse events,
    // so clicks fall through to the window's mousePressEvent and reach the console. It starts
    // hidden until Refresh sees the team's turnover panel open. The buttons vector is held by
    // reference, so it must outlive the layer.
    PanelLayer(TfrmTallyhoopScreenNew& window, const QRect& at,
               const std::vector<TurnoverButton>& buttons)
        : QWidget(&window), window_(window), buttons_(buttons) {
        setGeometry(at);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    // Button bounds are in window coordinates, so the layer's x() and y() are subtracted: a button
    // at left 60 in a layer at x 50 draws at 10. The i-th button gets the i-th turnover picture,
    // and only as many as both lists hold are drawn.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(40, 48, 66));
        p.drawPixmap(0, 0, window_.Picture("TOPANEL"));
        const auto& names = TurnoverPictureNames();
        for (size_t i = 0; i < buttons_.size() && i < names.size(); ++i)
            p.drawPixmap(buttons_[i].bounds.left - x(), buttons_[i].bounds.top - y(),
                         window_.Picture(names[i]));
    }

private:
    // Used to reach the window's picture cache.
    TfrmTallyhoopScreenNew& window_;
    const std::vector<TurnoverButton>& buttons_;
};

namespace {
// A dialog-type top-level window with a fixed size, a title, a system menu and a close button,
// shared by both constructors.
constexpr Qt::WindowFlags kConsoleFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                          Qt::WindowTitleHint;
// The strip under the court where the two teams' figures stand beside the captions.
constexpr int kPassiveLeft = 290, kPassiveRight = 710;
} // namespace

// Creates a LiveConsole, keeps it in owned_ and points console_ at it, so the rest of the class
// works exactly as with the borrowing constructor.
TfrmTallyhoopScreenNew::TfrmTallyhoopScreenNew(TGame& game, const ConsoleSettings& settings,
                                               ConsoleHost& host, const ConsoleClock& clock,
                                               QWidget* parent)
    : QWidget(parent, kConsoleFlags),
      owned_(std::make_unique<LiveConsole>(game, settings, host, clock)), console_(owned_.get()) {
    // The program's host opens its dialogs over this window.
    if (auto* windowHost = dynamic_cast<ConsoleWindowHost*>(&host))
        windowHost->parent = this;
    // Labels and panels must exist before the Refresh at the end, which looks them up by name and
    // uses most of them without a null check.
    Build(game);
    console_->Open();
    console_->Activate();
    // The window owns the second pointer's device: its reports arrive on the GUI thread.
    if (settings.SerialMouse())
        StartPointer(settings.COMPORT);
    // Shows the opened console's first view without waiting for an input or the first poll tick.
    Refresh();
}

// Borrows a console opened by the caller, and owned_ stays empty, so destroying the window leaves
// the console alive. This constructor does not open or activate the console and does not start a
// pointer. The first poll tick fills the labels.
TfrmTallyhoopScreenNew::TfrmTallyhoopScreenNew(LiveConsole& console, QWidget* parent)
    : QWidget(parent, kConsoleFlags), console_(&console) {
    Build(console.Game());
}

// Creates every label once, at fixed pixel places on the kWidth × kHeight window, and registers
// each by name through AddLabel. It then adds the two turnover panels and starts the 50 ms poll.
void TfrmTallyhoopScreenNew::Build(TGame& game) {
    setObjectName("TfrmTallyhoopScreenNew");
    setWindowTitle("Tallyhoop");
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    // Scoreboard and state labels.
    AddLabel("lblHomeTeamName", 341, 8, 160, 16, Qt::AlignLeft, 13, true);
    AddLabel("lblAwayTeamName", 341, 32, 160, 16, Qt::AlignLeft, 13, true);
    AddLabel("lblHomeScore", 500, 8, 151, 16, Qt::AlignRight, 13, true);
    AddLabel("lblAwayScore", 500, 32, 151, 16, Qt::AlignRight, 13, true);
    // The colour is set afterwards because AddLabel sets no style sheet.
    for (const char* name : {"lblHomeTeamName", "lblAwayTeamName", "lblHomeScore", "lblAwayScore"})
        labels_[name]->setStyleSheet("color: white");
    AddLabel("lblPackets", 272, 56, 241, 14, Qt::AlignHCenter, 11, true);
    // Side 1 is home and side 2 away. Each pass adds that team's labels at mirrored x positions.
    for (int side = 1; side <= 2; ++side) {
        const bool home = side == 1;
        AddLabel(home ? "lblHomeDefense" : "lblAwayDefense", home ? 314 : 605, 524, 84, 14,
                 Qt::AlignHCenter, 11, true)
            ->setStyleSheet("color: white");
        AddLabel(home ? "lblHomeFastBreak" : "lblAwayFastBreak", home ? 422 : 549, home ? 474 : 80,
                 26, 13, Qt::AlignLeft, 11, true)
            ->setText("F.B.");
        AddLabel(home ? "lblHomeSecondChance" : "lblAwaySecondChance", home ? 447 : 513,
                 home ? 474 : 80, 34, 13, Qt::AlignLeft, 11, true)
            ->setText("2ndC");
        CreateTableRows(side);
        for (int line = 1; line <= 9; ++line) {
            // The bounds are inclusive, so the width is right − left + 1: left 20 and right 119
            // give a 100-pixel label.
            const Rect r = HistoryLineBounds(side, line);
            AddLabel("lblHistoryViewCsapat" + std::to_string(side) + "Label_" +
                         std::to_string(line),
                     r.left, r.top, r.right - r.left + 1, kLabelHeight, Qt::AlignLeft, 11);
        }
        for (int n = 1; n <= 6; ++n) {
            // Three rows of two. For n = 4, row is 1 and column is 1, so the home label sits at x
            // 151, y 634 + 16 − 3 = 647.
            const int row = (n - 1) / 2, col = (n - 1) % 2;
            const int x = home ? (col == 0 ? 32 : 151) : (col == 0 ? 774 : 894);
            AddLabel(std::string(home ? "lblHomeTeamAdditionalType" : "lblAwayTeamAdditionalType") +
                         std::to_string(n),
                     x, 634 + 16 * row - 3, 100, kLabelHeight, Qt::AlignLeft, 11)
                ->setStyleSheet("color: white");
        }
        // These places are provisional; the loop after the captions replaces them once each
        // caption's width is known.
        for (int k = 0; k < 3; ++k)
            AddLabel((home ? "lblHomePassiveAI" : "lblAwayPassiveAI") + std::to_string(k + 1),
                     home ? 352 : 492, 640 + 16 * k, 100, 14, home ? Qt::AlignLeft : Qt::AlignRight,
                     11, true)
                ->setStyleSheet("color: red");
        // Placed for the vertical court first. RefreshSide moves the label to the place for the
        // current orientation.
        const LabelPlace v = ShotValueLabelPlace(side, coVertical);
        AddLabel(home ? "lblHomeShotValue" : "lblAwayShotValue", v.x, v.y, 90, 14, Qt::AlignLeft,
                 11, true)
            ->setStyleSheet("color: white");
    }
    // Untranslated keys. The loop below translates them and sets the caption text.
    const char* captions[3] = {"Steal/T.O.", "Foul/F. Foul", "Block/Block Ag."};
    for (int k = 0; k < 3; ++k)
        AddLabel("lblPassiveAICaption" + std::to_string(k + 1), 410, 640 + 16 * k, 180, 14,
                 Qt::AlignHCenter, 10, true)
            ->setStyleSheet("color: rgb(255, 251, 241)");
    // The three overlays share the court's centre. Refresh shows each one from its own view flag.
    AddLabel("lblIntermission", 395, 256, 209, 35, Qt::AlignCenter, 29, true);
    AddLabel("lblNotOnCourt", 398, 256, 204, 35, Qt::AlignCenter, 29, true);
    AddLabel("lblSubstitution", 398, 256, 204, 35, Qt::AlignCenter, 29, true);
    for (const char* name : {"lblIntermission", "lblNotOnCourt", "lblSubstitution"})
        labels_[name]->setStyleSheet("color: red");
    // A player key with nobody behind it: the selection stayed as it was.
    AddLabel("lblKeyWithoutPlayer", 290, 296, 420, 22, Qt::AlignCenter, 13, true)
        ->setStyleSheet("color: white; background-color: rgb(176, 0, 0)");
    labels_["lblKeyWithoutPlayer"]->setText(Q(game.Translate("FORM", "No player on this key")));
    labels_["lblIntermission"]->setText(Q(game.Translate("FORM", "Intermission")));
    labels_["lblNotOnCourt"]->setText(Q(game.Translate("FORM", "Not on court")));
    labels_["lblSubstitution"]->setText(Q(game.Translate("FORM", "Substitution")));
    // Each team's figure stands beside its caption, whose width depends on the language: at
    // fixed places a long caption ("Szerzett/Eladott") ran into the away figure.
    for (int k = 0; k < 3; ++k) {
        QLabel* caption = labels_["lblPassiveAICaption" + std::to_string(k + 1)];
        caption->setText(Q(game.Translate("FORM", captions[k])));
        const QRect place = caption->geometry();
        // Half the text width, rounded up: a 101-pixel caption gives 51. The home figure then ends
        // 6 pixels left of the centred text and the away figure starts 6 pixels right of it, and
        // each stretches out to kPassiveLeft or kPassiveRight.
        const int half = (caption->fontMetrics().horizontalAdvance(caption->text()) + 1) / 2;
        const int left = place.center().x() - half - 6, right = place.center().x() + half + 6;
        const int y = place.y(), h = place.height();
        QLabel* home = labels_["lblHomePassiveAI" + std::to_string(k + 1)];
        home->setGeometry(kPassiveLeft, y, left - kPassiveLeft, h);
        // Right-aligned so the home figure sits against its caption. The away figure is
        // left-aligned for the same reason.
        home->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
        QLabel* away = labels_["lblAwayPassiveAI" + std::to_string(k + 1)];
        away->setGeometry(right, y, kPassiveRight - right, h);
        away->setAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
    }

    // Stays hidden until StartPointer fails or the notifier reports that the device stopped.
    auto* status = AddLabel("lblPointerStatus", 300, 590, 400, 40, Qt::AlignCenter, 11, true);
    status->setStyleSheet("color: red");
    status->setWordWrap(true);
    status->hide();
    // Problems from outside the inputs (a save, a side file): shown here, never in a box that
    // would take the operators' keys. A click takes a passing one away.
    auto* notice = AddLabel("lblNotice", 288, 586, 424, 48, Qt::AlignCenter, 11, true);
    notice->setStyleSheet("color: white; background-color: rgb(176, 0, 0)");
    notice->setWordWrap(true);
    notice->hide();

    // Created after all labels, so as later siblings the panels stack above the table labels they
    // cover.
    homePanel_ = new PanelLayer(*this, QRect(50, 278, 232, 142), HomeTurnoverButtons());
    homePanel_->setObjectName("pnlHomeTurnover");
    awayPanel_ = new PanelLayer(*this, QRect(715, 240, 233, 145), AwayTurnoverButtons());
    awayPanel_->setObjectName("pnlAwayTurnover");
    // Each tick lets the console look at its timers and then refreshes the window.
    connect(&poll_, &QTimer::timeout, this, &TfrmTallyhoopScreenNew::PollTimers);
    poll_.start(50);
}

TfrmTallyhoopScreenNew::~TfrmTallyhoopScreenNew() {
    // StopPointer drops the notifier before the device whose descriptor it watches.
    StopPointer();
}

// Closes any earlier device first, so repeated calls leave at most one open. On failure, the
// device's error text appears in lblPointerStatus and recording goes on without it. On success,
// the status hides and a read notifier on the device's descriptor delivers input on the GUI
// thread.
void TfrmTallyhoopScreenNew::StartPointer(const std::string& comPort) {
    StopPointer();
    std::string error;
    pointer_ = PointerDevice::Open(comPort, kWidth, kHeight, error);
    QLabel* status = Label("lblPointerStatus");
    if (!pointer_) {
        status->setText(Q(error));
        status->show();
        return;
    }
    status->hide();
    pointerNotifier_ = std::make_unique<QSocketNotifier>(pointer_->Fd(), QSocketNotifier::Read);
    // Each readable event drains every available message and hands each to the console as packed
    // position and buttons. If the device reports closed, the message is built while pointer_
    // still exists, and then the notifier and device are dropped so no more events arrive. Refresh
    // runs in both cases.
    connect(pointerNotifier_.get(), &QSocketNotifier::activated, this, [this] {
        bool closed = false;
        for (const console::PointerMessage& m : pointer_->ReadAvailable(closed))
            console_->PointerDriverMessage(m.LParam(), m.buttons);
        if (closed) {
            Label("lblPointerStatus")
                ->setText(Q("The pointing device " + pointer_->Path() +
                            " stopped. The mouse and the keyboard still work."));
            Label("lblPointerStatus")->show();
            pointerNotifier_.reset();
            pointer_.reset();
        }
        Refresh();
    });
}

// Does nothing when no device is open, because resetting an empty unique_ptr is a no-op.
void TfrmTallyhoopScreenNew::StopPointer() {
    pointerNotifier_.reset();
    pointer_.reset();
}

// Each label is a Qt child of the window, which deletes it; labels_ keeps only a raw pointer by
// name. If a name is added twice, the map keeps only the later label.
QLabel* TfrmTallyhoopScreenNew::AddLabel(const std::string& name, int x, int y, int w, int h,
                                         Qt::Alignment align, int pixelSize, bool bold) {
    auto* label = new QLabel(this);
    label->setObjectName(Q(name));
    label->setGeometry(x, y, w, h);
    // Absolute: a Hebrew text would otherwise flip a left-aligned label to the right and out of
    // its column (the console's places are fixed pixels in every language).
    label->setAlignment(align | Qt::AlignVCenter | Qt::AlignAbsolute);
    label->setFont(ConsoleFont(pixelSize, bold));
    // Clicks pass through to the window's mousePressEvent, which hit-tests by label geometry
    // rather than by widget.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAutoFillBackground(false);
    labels_[name] = label;
    return label;
}

// Builds one side's statistics table: a key label and nine cells for each of the 15 player rows,
// six team-total cells on row 0, and two variable-column captions. Home and away share the column
// table and differ only in x.
void TfrmTallyhoopScreenNew::CreateTableRows(int side) {
    const bool home = side == 1;
    struct Column {
        const char* stem;
        int home, away, width;
        Qt::Alignment align;
    };
    const Column cols[] = {
        {"MezSzam_", 16, 718, 12, Qt::AlignRight},  {"JatekosNev_", 36, 739, 92, Qt::AlignLeft},
        {"P_", 131, 834, 18, Qt::AlignRight},       {"D_", 153, 856, 18, Qt::AlignRight},
        {"L_", 179, 882, 12, Qt::AlignRight},       {"A_", 195, 899, 12, Qt::AlignRight},
        {"F_", 213, 916, 12, Qt::AlignRight},       {"IBM_", 229, 932, 18, Qt::AlignRight},
        {"Variable_", 250, 954, 30, Qt::AlignRight}};
    // Keyboard mode: the key of each row's player, on the dark strip at the table's outer edge
    // (left of the home table, right of the away table), where the rows leave room.
    for (int row = 1; row <= 15; ++row) {
        QLabel* key =
            AddLabel("lbl" + Team(side) + "Key_" + std::to_string(row), home ? 0 : 986,
                     RowTop(side, row), home ? 13 : 13, kLabelHeight, Qt::AlignHCenter, 10, true);
        key->setStyleSheet("color: rgb(255, 200, 90)");
    }
    for (int row = 1; row <= 15; ++row)
        for (const Column& c : cols) {
            int width = c.width;
            // Only away rows 1–5 get the 82-pixel name cell. Every other name cell keeps 92
            // pixels.
            if (!home && std::string(c.stem) == "JatekosNev_" && row <= 5)
                width = 82;
            // Right-aligned figures get a few pixels more to the left, so "100" fits.
            const int extra = c.align == Qt::AlignRight ? 4 : 0;
            // A right-aligned cell starts 4 pixels earlier and is 4 wider, so its right edge stays
            // where the column table puts it: home "P_" spans x 127 to 148.
            AddLabel("lbl" + Team(side) + c.stem + std::to_string(row),
                     (home ? c.home : c.away) - extra, RowTop(side, row), width + extra,
                     kLabelHeight, c.align, 10);
        }
    // The team totals sit on row 0, with no jersey, name or variable cell.
    const Column teamCols[] = {
        {"CsapatP", 131, 834, 18, Qt::AlignRight}, {"CsapatD", 153, 856, 18, Qt::AlignRight},
        {"CsapatL", 179, 882, 12, Qt::AlignRight}, {"CsapatA", 195, 899, 12, Qt::AlignRight},
        {"CsapatF", 213, 916, 12, Qt::AlignRight}, {"CsapatIBM", 233, 936, 18, Qt::AlignRight}};
    for (const Column& c : teamCols)
        AddLabel("lbl" + Team(side) + c.stem, (home ? c.home : c.away) - 4, RowTop(side, 0),
                 c.width + 4, kLabelHeight, c.align, 10);
    // Two captions of the variable column per side, at different heights. RefreshSide sets their
    // text and fits the font.
    for (int block = 0; block < 2; ++block)
        AddLabel("lblVar" + Team(side) + "_" + std::to_string(block + 1), home ? 261 : 963,
                 home ? (block ? 395 : 288) : (block ? 113 : 6), 25, 13, Qt::AlignHCenter, 11, true)
            ->setStyleSheet("color: grey");
}

// Returns null for an unknown name. SetText and SetStyle check for that, but most other callers
// use the result directly, so names must match those created in Build.
QLabel* TfrmTallyhoopScreenNew::Label(const std::string& name) const {
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

// Writes only when the text differs, so the frequent refreshes leave unchanged labels alone.
void TfrmTallyhoopScreenNew::SetText(const std::string& name, const std::string& text) {
    if (QLabel* l = Label(name); l && l->text() != Q(text))
        l->setText(Q(text));
}

// A style sheet set again re-polishes the label even when it is the same: set only changes.
void TfrmTallyhoopScreenNew::SetStyle(const std::string& name, const QString& style) {
    if (QLabel* l = Label(name); l && l->styleSheet() != style)
        l->setStyleSheet(style);
}

// Copies one side of the view into that side's labels: the table rows, key strip, variable
// captions, name and score, defense, fast-break and second-chance colours, history, additional
// types, passive figures and shot value. View rows are indexed 1–15 for players, with 0 for the
// team totals.
void TfrmTallyhoopScreenNew::RefreshSide(int side) {
    const ConsoleView& view = console_->View();
    const SideView& s = view.Side(side);
    const std::string team = Team(side);
    const QString highlight = "color: rgb(232, 146, 0)";
    for (int row = 1; row <= 15; ++row) {
        const RowLabels& r = s.rows[static_cast<size_t>(row)];
        const std::string n = std::to_string(row);
        // Pairs each cell stem with the view field it shows, so one loop sets text, colour and
        // weight for all nine cells.
        const std::pair<const char*, const std::string*> cells[] = {
            {"MezSzam_", &r.jersey}, {"JatekosNev_", &r.name}, {"P_", &r.points},
            {"D_", &r.fieldGoal},    {"L_", &r.rebounds},      {"A_", &r.assists},
            {"F_", &r.fouls},        {"IBM_", &r.ibm},         {"Variable_", &r.variable}};
        // The key label is refitted only when its text changes.
        if (QLabel* key = Label("lbl" + team + "Key_" + n);
            key->text() != Q(s.rowKeys[static_cast<size_t>(row)])) {
            // "Tab" gets a smaller font rather than running into the table.
            const QString cap = Q(s.rowKeys[static_cast<size_t>(row)]);
            QFont f = ConsoleFont(10, true);
            // Shrinks one pixel at a time from 10 down to a floor of 7 until the text fits the
            // 13-pixel strip. If 7 pixels is still too wide, bold is dropped as a last step.
            while (f.pixelSize() > 7 && QFontMetrics(f).horizontalAdvance(cap) > key->width())
                f.setPixelSize(f.pixelSize() - 1);
            if (QFontMetrics(f).horizontalAdvance(cap) > key->width())
                f.setBold(false);
            key->setFont(f);
            key->setText(cap);
        }
        // The team row is 0, so a highlighted team row lights none of these player rows.
        const bool lit = s.highlightedRow == row;
        for (const auto& [stem, text] : cells) {
            QLabel* l = Label("lbl" + team + stem + n);
            // A row without a player shows empty cells, not what an earlier player left there.
            SetText("lbl" + team + stem + n, r.exists ? *text : std::string());
            SetStyle("lbl" + team + stem + n, lit ? highlight : QString("color: black"));
            // Only jersey and name turn bold in the highlighted row. The font is replaced only
            // when the weight differs.
            const bool bold =
                lit && (std::string(stem) == "MezSzam_" || std::string(stem) == "JatekosNev_");
            if (l->font().bold() != bold)
                l->setFont(ConsoleFont(10, bold));
        }
    }
    const RowLabels& t = s.rows[0];
    const std::pair<const char*, const std::string*> teamCells[] = {
        {"CsapatP", &t.points},  {"CsapatD", &t.fieldGoal}, {"CsapatL", &t.rebounds},
        {"CsapatA", &t.assists}, {"CsapatF", &t.fouls},     {"CsapatIBM", &t.ibm}};
    for (const auto& [stem, text] : teamCells) {
        SetText("lbl" + team + stem, *text);
        SetStyle("lbl" + team + stem, s.highlightedRow == 0 ? highlight : QString("color: black"));
    }
    for (const char* block : {"_1", "_2"}) {
        // The caption's box is the fixed hit region of the column and ends on the table's
        // frame; a longer caption (the Hungarian "Perc") gets a smaller font rather than losing
        // its last letter under the frame.
        QLabel* var = Label("lblVar" + team + block);
        const QString caption = Q(s.variableCaption);
        if (var->text() == caption)
            continue; // fitted when it was set; every input refreshes the tables
        QFont f = ConsoleFont(11, true);
        // Fits the caption to the box minus 4 pixels, stepping down from 11 to at least 7. Unlike
        // the key strip, the caption stays bold.
        while (f.pixelSize() > 7 && QFontMetrics(f).horizontalAdvance(caption) > var->width() - 4)
            f.setPixelSize(f.pixelSize() - 1);
        var->setFont(f);
        var->setText(caption);
    }
    const bool home = side == 1;
    SetText(home ? "lblHomeTeamName" : "lblAwayTeamName", s.teamName);
    SetText(home ? "lblHomeScore" : "lblAwayScore", s.score);
    SetText(home ? "lblHomeDefense" : "lblAwayDefense", s.defenseMode);
    // These captions keep the text set in Build; only their colour follows the view.
    SetStyle(home ? "lblHomeFastBreak" : "lblAwayFastBreak",
             s.fastBreakRed ? "color: red" : "color: black");
    SetStyle(home ? "lblHomeSecondChance" : "lblAwaySecondChance",
             s.secondChanceRed ? "color: red" : "color: black");
    for (int line = 1; line <= 9; ++line) {
        const HistoryLine& h = s.history[static_cast<size_t>(line - 1)];
        const std::string name =
            "lblHistoryViewCsapat" + std::to_string(side) + "Label_" + std::to_string(line);
        // Left to right like every line of the list: a caption that starts with digits and a
        // Hebrew word would otherwise be laid out right to left ("15+ ...:1").
        SetText(name, h.text.empty() ? h.text : "\u200E" + h.text);
        // The font is replaced only when the weight differs, like the table cells.
        if (Label(name)->font().bold() != h.bold)
            Label(name)->setFont(ConsoleFont(11, h.bold));
    }
    for (int n = 1; n <= 6; ++n) {
        const AdditionalTypeLabel& a = s.additionalTypes[static_cast<size_t>(n - 1)];
        const std::string name =
            std::string(home ? "lblHomeTeamAdditionalType" : "lblAwayTeamAdditionalType") +
            std::to_string(n);
        SetText(name, a.text);
        // Visibility follows the view, and paintEvent draws the green marker for the same visible
        // entries.
        Label(name)->setVisible(a.visible);
    }
    for (int k = 0; k < 3; ++k) {
        const std::string name =
            (home ? "lblHomePassiveAI" : "lblAwayPassiveAI") + std::to_string(k + 1);
        SetText(name, s.passiveAI[static_cast<size_t>(k)].text);
        Label(name)->setVisible(s.passiveAI[static_cast<size_t>(k)].visible);
    }
    // The place moves with the court orientation. A right-aligned place gives the label's right
    // edge, so x 400 with the 90-pixel label puts its left at 310.
    const LabelPlace place = ShotValueLabelPlace(side, view.orientation);
    QLabel* value = Label(home ? "lblHomeShotValue" : "lblAwayShotValue");
    value->move(place.rightAligned ? place.x - value->width() : place.x, place.y);
    value->setAlignment((place.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                        Qt::AlignAbsolute);
    SetText(home ? "lblHomeShotValue" : "lblAwayShotValue", s.shotValue);
}

// Refreshes both sides, then the window-wide labels, overlays and turnover panels, then schedules
// a repaint for the pictures. The notice shows only while its text is non-empty, which also
// decides whether mousePressEvent treats a click there as a dismissal.
void TfrmTallyhoopScreenNew::Refresh() {
    const ConsoleView& view = console_->View();
    RefreshSide(1);
    RefreshSide(2);
    SetText("lblPackets", view.packets.text);
    SetStyle("lblPackets", view.packets.red ? "color: red" : "color: white");
    SetText("lblNotice", view.notice.text);
    Label("lblNotice")->setVisible(!view.notice.text.empty());
    Label("lblIntermission")->setVisible(view.intermission);
    Label("lblNotOnCourt")->setVisible(view.notOnCourt);
    Label("lblSubstitution")->setVisible(view.substitution);
    Label("lblKeyWithoutPlayer")->setVisible(view.keyWithoutPlayer);
    for (int k = 0; k < 3; ++k)
        Label("lblPassiveAICaption" + std::to_string(k + 1))
            ->setVisible(view.passiveCaptions[static_cast<size_t>(k)]);
    homePanel_->setVisible(view.home.turnoverPanelOpen);
    awayPanel_->setVisible(view.away.turnoverPanelOpen);
    update();
}

// Loads a picture on first use and keeps it for the window's life, including one that loads as
// null. The returned reference stays valid because std::map does not move its elements on
// insertion.
const QPixmap& TfrmTallyhoopScreenNew::Picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end())
        it = pictures_.emplace(name, LanguagePictures::Picture(name.c_str())).first;
    return it->second;
}

// Paints back to front: background and screen, the court for the current orientation, history
// frames, team buttons, fixed pictures, clock, possession, team fouls, per-side markers and
// frames, and the second pointer's cursor last so it stays on top. Labels and panels are child
// widgets, so they appear above all of this.
void TfrmTallyhoopScreenNew::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ConsoleView& view = console_->View();
    // Null pixmaps are skipped, so a name with no picture draws nothing.
    auto draw = [&](int x, int y, const std::string& name) {
        const QPixmap& pm = Picture(name);
        if (!pm.isNull())
            p.drawPixmap(x, y, pm);
    };
    p.fillRect(rect(), QColor(22, 27, 38));
    draw(0, 0, "SCREEN");
    draw(287, 74, view.orientation == coVertical ? "COURT_VE" : "COURT_HO");
    draw(18, 2, "HISTORY");
    draw(719, 453, "HISTORY");
    for (int side = 1; side <= 2; ++side)
        for (const ButtonPlace& b : TeamButtons(side))
            draw(b.x, b.y, ButtonPicture(b.action, view.periodEndButtons));
    draw(375, 475, "BUNTETO");
    draw(578, 82, "BUNTETO");
    draw(572, 475, "TIMEOUT");
    draw(378, 82, "TIMEOUT");
    // Each clock element is either a digit, drawn at its own x on the shared digit row, or a
    // period picture at a fixed place. An element that is neither is skipped.
    for (const std::string& element : view.clockPictures) {
        if (const DigitPlace d = ClockDigitPlace(element); d.digit >= 0)
            draw(d.x, kClockDigitTop, "DIGIT" + std::to_string(d.digit));
        else if (const std::string period = PeriodPictureOf(element); !period.empty())
            draw(482, 499, period);
    }
    draw(318, 432, view.home.ballPossessionColoured ? "BALL" : "BALLGREY");
    draw(646, 432, view.away.ballPossessionColoured ? "BALL" : "BALLGREY");
    // With three team fouls, home draws at 310, 334 and 358 and away at 678, 654 and 630. A count
    // of 5 or more fills all five.
    const int homeFoulX[5] = {310, 334, 358, 382, 406};
    const int awayFoulX[5] = {678, 654, 630, 606, 582};
    for (int n = 0; n < 5; ++n) {
        if (view.home.teamFoulPictures > n)
            draw(homeFoulX[n], 566, "TEAMFOUL");
        if (view.away.teamFoulPictures > n)
            draw(awayFoulX[n], 566, "TEAMFOUL");
    }
    for (int side = 1; side <= 2; ++side) {
        const SideView& s = view.Side(side);
        for (int line = 1; line <= 9; ++line) {
            const Rect m = HistoryMarkerBounds(side, line);
            draw(m.left, m.top,
                 s.history[static_cast<size_t>(line - 1)].marked ? "MARKGREEN" : "MARKRED");
        }
        if (s.made.visible)
            draw(s.made.topLeft.x, s.made.topLeft.y, "MADE");
        if (s.missed.visible)
            draw(s.missed.topLeft.x, s.missed.topLeft.y, "MISSED");
        // Markers use the same three-rows-of-two grid as the labels in Build: zero-based n = 3
        // draws at typeX + 120, y 634 + 16 − 3.
        const int typeX = side == 1 ? 14 : 756;
        for (int n = 0; n < 6; ++n)
            if (s.additionalTypes[static_cast<size_t>(n)].visible)
                draw(typeX + (n % 2) * 120, 634 + 16 * (n / 2) - 3, "MARKGREEN");
        if (s.parameterFrameVisible) {
            p.setPen(QPen(Qt::green, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(side == 1 ? QRect(15, 173, 267, 105) : QRect(716, 341, 267, 105));
        }
    }
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(Qt::NoBrush);
    // Frames are drawn one pixel inside their bounds: left 10 and right 50 give a QRect at 11 with
    // width 39. Names with empty bounds are skipped.
    for (const std::string& frame : view.activeAIFrames) {
        const Rect r = ActiveAIFrameBounds(frame);
        if (!r.Empty())
            p.drawRect(QRect(r.left + 1, r.top + 1, r.right - r.left - 1, r.bottom - r.top - 1));
    }
    if (view.secondPointer)
        draw(view.pointer.x, view.pointer.y, "CURSOR");
}

// The same path the notifier uses: the console takes the message, then the window refreshes.
void TfrmTallyhoopScreenNew::PointerMessage(uint32_t lParam, uint32_t wParam) {
    console_->PointerDriverMessage(lParam, wParam);
    Refresh();
}

// The console records that sending stopped, and Refresh shows its new packet state.
void TfrmTallyhoopScreenNew::NetworkError() {
    console_->ShowSendingStopped();
    Refresh();
}

void TfrmTallyhoopScreenNew::PollTimers() {
    console_->PollTimers();
    Refresh();
}

// Auto-repeated presses are passed on too; only releases filter repeats.
void TfrmTallyhoopScreenNew::keyPressEvent(QKeyEvent* event) {
    console_->KeyPress(event->key(), Modifiers(event->modifiers()));
    Refresh();
}

void TfrmTallyhoopScreenNew::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its press; only the real release counts.
    if (event->isAutoRepeat())
        return;
    console_->KeyRelease(event->key(), Modifiers(event->modifiers()));
    Refresh();
}

// Two clicks are handled by the window itself: a click on the red packet label restarts sending,
// and a click on a shown notice dismisses it. Either ends the press there. Any other press reaches
// the console as a move and then a press, so its position is current first. Buttons other than
// right and middle count as left.
void TfrmTallyhoopScreenNew::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (console_->View().packets.red && Label("lblPackets")->geometry().contains(pos)) {
        console_->RestartSending();
        Refresh();
        return;
    }
    if (!console_->View().notice.text.empty() && Label("lblNotice")->geometry().contains(pos)) {
        console_->ViewModel().DismissNotice();
        Refresh();
        return;
    }
    MouseButton button = MouseButton::Left;
    if (event->button() == Qt::RightButton)
        button = MouseButton::Right;
    else if (event->button() == Qt::MiddleButton)
        button = MouseButton::Middle;
    console_->SystemMouseMove(pos.x(), pos.y());
    console_->SystemMousePress(pos.x(), pos.y(), button);
    Refresh();
}

// Mouse tracking, set in Build, makes moves arrive even with no button held.
void TfrmTallyhoopScreenNew::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    console_->SystemMouseMove(pos.x(), pos.y());
    Refresh();
}

// The console decides. A refused request keeps the window open.
void TfrmTallyhoopScreenNew::closeEvent(QCloseEvent* event) {
    if (console_->RequestClose())
        event->accept();
    else
        event->ignore();
}

} // namespace th::ui
