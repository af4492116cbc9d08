/*
 * Builds the dialog that changes a recorded event. It holds a player list, a half-court picture on
 * which a shot point is clicked, nine statistic-kind buttons, a free-throw button and a reset
 * button, each at a fixed pixel position. Every control forwards its input to the
 * ChangeEventEditor and then calls Show, which reads the editor back and redraws the list
 * selection, the coloured frames around the chosen buttons and the made and missed markers. The
 * editor holds the state and the dialog mirrors it. RunEventChange makes an editor over the side's
 * history, runs the dialog modally and reports whether OK accepted it.
 */
#include "ui/console/frmEventChange.h"

#include "console/CourtGeometry.h"
#include "console/LiveConsole.h"
#include "console/ScreenLayout.h"
#include "tools/pictures/ConsolePictureNames.h"
#include "ui/base/QtText.h"
#include "ui/main/LanguagePictures.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <string_view>

namespace th::ui {

namespace {

// Where the console draws its court picture; the dialog shows the part around the top half of
// the vertical mask, with the mask at the same place as its own zone mask.
constexpr int kConsoleCourtLeft = 287, kConsoleCourtTop = 74;
// Offset of the mask's top-left inside the court picture; the mask label is placed at kCourt's
// origin plus this offset.
constexpr int kMaskInCourtX = 30, kMaskInCourtY = 19;
// Only the top 180 rows of the mask are drawn, and the court is dimmed from the matching row
// downward.
constexpr int kHalfMaskHeight = 180;
// The court label's rectangle in dialog coordinates, with its origin taken from the editor. Clicks
// are passed to the editor in this label's own coordinates.
const QRect kCourt(console::ChangeEventEditor::kCourtLeft, console::ChangeEventEditor::kCourtTop,
                   300, 340);

// One statistic button: the kind it passes to the editor and its top-left corner in the dialog.
struct StatisticButton {
    int32_t kind;
    int left, top;
};
// Kinds run from 1001 to 1009 in array order, so Show finds a kind's frame at index kind - 1001.
// The buttons sit in two rows at y 221 and y 272, spaced 44 pixels apart.
constexpr StatisticButton kButtons[9] = {{1001, 275, 221}, {1002, 319, 221}, {1003, 363, 221},
                                         {1004, 407, 221}, {1005, 451, 221}, {1006, 275, 272},
                                         {1007, 319, 272}, {1008, 363, 272}, {1009, 407, 272}};

// A 2-pixel frame around a picture; clicks go through to what lies beneath.
class FrameBox : public QWidget {
public:
    // The frame starts hidden and is shown only through ShowIn.
    FrameBox(const QRect& at, QWidget* parent) : QWidget(parent) {
        setGeometry(at);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    // raise lifts the frame above the button it surrounds, and update repaints it in the new
    // colour.
    void ShowIn(const QColor& colour) {
        colour_ = colour;
        show();
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(colour_, 2));
        // Insetting by 1 pixel on each side keeps the 2-pixel pen, which is centred on the line,
        // wholly inside the widget.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor colour_;
};

// The half court a point is chosen on: the console's vertical court around the top half of its
// mask, without the console's own buttons; the other half, where no shot is taken, dimmed.
QPixmap CourtPicture() {
    const QPixmap full = LanguagePictures::Picture(pictures::kCourtVertical);
    const QColor floor(196, 142, 82);
    // dx and dy give the point in the full console picture that lands on the court's top-left.
    // With that shift, the console's mask falls kMaskInCourtX, kMaskInCourtY into the cropped
    // picture.
    const int dx = console::kVerticalMaskLeft - kConsoleCourtLeft - kMaskInCourtX;
    const int dy = console::kVerticalMaskTop - kConsoleCourtTop - kMaskInCourtY;
    QPixmap court(kCourt.size());
    // The floor colour is filled first, so a missing picture still yields a plain court.
    court.fill(floor);
    QPainter p(&court);
    if (!full.isNull())
        p.drawPixmap(0, 0, full, dx, dy, kCourt.width(), kCourt.height());
    // The console's own buttons painted on the vertical court are covered with floor colour. Their
    // bounds are inclusive, hence the +1 on width and height, and they are shifted by the same dx
    // and dy.
    for (const console::PaintedPicture& painted : console::PaintedPictures())
        if (std::string_view(painted.name) == pictures::kCourtVertical)
            for (const console::PaintedButton& b : painted.buttons)
                p.fillRect(QRect(b.bounds.left - dx, b.bounds.top - dy,
                                 b.bounds.right - b.bounds.left + 1,
                                 b.bounds.bottom - b.bounds.top + 1),
                           floor);
    // With the mask 19 rows down and 180 rows tall, rows 199 to 339 of the 340-row picture (141
    // rows) are darkened with semi-transparent black.
    const int below = kMaskInCourtY + kHalfMaskHeight;
    p.fillRect(QRect(0, below, kCourt.width(), kCourt.height() - below), QColor(0, 0, 0, 110));
    return court;
}

// The top half of the vertical zone mask in its four colours.
QPixmap MaskPicture() {
    const console::ZoneMask mask = console::RenderZoneMask(console::coVertical);
    // The image is the mask's width and 180 rows high. Each mask value is made opaque by OR-ing in
    // a full alpha byte.
    QImage img(mask.width, kHalfMaskHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHalfMaskHeight && y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            img.setPixel(x, y, 0xFF000000u | mask.At(x, y));
    return QPixmap::fromImage(img);
}

// The diagnostics are for the developer at the debugger only.
bool DebuggerAttached() {
    // Reads the Linux process status, where TracerPid is non-zero while a tracer is attached.
    // Where /proc cannot be opened, the function returns false and the diagnostics stay hidden.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toInt() != 0;
    return false;
}

QPushButton* DialogButton(const QString& text, const char* name, int left, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Every dialog button shares top 352 and an 81 by 33 size; only the left edge differs.
    b->setGeometry(left, 352, 81, 33);
    return b;
}

} // namespace

QLabel* TfrmEventChange::AddPicture(const char* objectName, const QRect& at,
                                    const QPixmap& picture) {
    auto* l = new QLabel(this);
    l->setObjectName(objectName);
    l->setGeometry(at);
    l->setPixmap(picture);
    return l;
}

TfrmEventChange::TfrmEventChange(console::ChangeEventEditor& editor, const Translate& tr,
                                 QWidget* parent)
    : QDialog(parent), editor_(editor), tr_(tr) {
    setObjectName("TfrmEventChange");
    setWindowTitle(Q(tr("Change event")));
    setFixedSize(kWidth, kHeight);
    // OK reports a refusal through refused, which starts out as an information box titled like the
    // dialog.
    refused = [this](const std::string& text) {
        QMessageBox::information(this, windowTitle(), Q(text));
    };

    auto* player = new QLabel(Q(tr("Player")), this);
    player->setObjectName("lblPlayer");
    QFont bold = player->font();
    bold.setBold(true);
    player->setFont(bold);
    player->setGeometry(16, 16, 201, 16);
    auto* actor = new QLabel(Q(editor.ActorLabel()), this);
    actor->setObjectName("lblCurrentActor");
    actor->setGeometry(16, 32, 201, 16);
    auto* newPlayer = new QLabel(Q(tr("New player")), this);
    newPlayer->setObjectName("lblNewPlayer");
    newPlayer->setFont(bold);
    newPlayer->setGeometry(16, 56, 201, 16);
    players_ = new QListWidget(this);
    players_->setObjectName("lbPlayers");
    players_->setGeometry(16, 72, 201, 273);
    // The rows follow the editor's item order, so a row number is passed to SelectItem as an item
    // index.
    for (const auto& item : editor.Items())
        players_->addItem(Q(item.text));
    // Only a chosen item counts: the list making its first item current on focus does not.
    connect(players_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = players_->selectedItems();
        // showingSelection_ is set while Show itself changes the selection, so the editor's own
        // choice is not fed back to it.
        if (showingSelection_ || chosen.isEmpty())
            return;
        editor_.SelectItem(players_->row(chosen.front()));
        Show();
    });

    // The mask lies beneath the court picture: it only tells the zones apart.
    AddPicture(
        "imgMask",
        QRect(kCourt.left() + kMaskInCourtX, kCourt.top() + kMaskInCourtY, 240, kHalfMaskHeight),
        MaskPicture());
    // The court label is added after the mask and so lies above it. Its presses are taken by
    // eventFilter.
    court_ = AddPicture("imgMain", kCourt, CourtPicture());
    court_->installEventFilter(this);
    // Mouse tracking delivers moves even with no button pressed, which the coordinate labels need.
    court_->setMouseTracking(true);

    // The frame starts 2 pixels left of the 43 by 9 button, shares its top and right edges, and
    // reaches 4 pixels below it.
    freeThrowFrame_ = new FrameBox(QRect(261, 11, 45, 13), this);
    freeThrowFrame_->setObjectName("shpBUNTETO");
    auto* freeThrow = new QToolButton(this);
    freeThrow->setObjectName("imgBunteto");
    freeThrow->setGeometry(263, 11, 43, 9);
    freeThrow->setAutoRaise(true);
    freeThrow->setStyleSheet("QToolButton { border: none; padding: 0; }");
    freeThrow->setIcon(LanguagePictures::Picture(pictures::kBunteto));
    freeThrow->setIconSize(QSize(43, 9));
    connect(freeThrow, &QToolButton::clicked, this, [this] {
        editor_.ChooseFreeThrow();
        Show();
    });

    auto pictureButton = [this](const QString& name, const char* picture, int left, int top) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setGeometry(left, top, 32, 47);
        b->setStyleSheet("QToolButton { border: none; padding: 0; }");
        b->setIcon(LanguagePictures::Picture(picture));
        b->setIconSize(QSize(32, 47));
        return b;
    };
    for (size_t i = 0; i < 9; ++i) {
        const StatisticButton& s = kButtons[i];
        // Button i uses the picture GOMB1 through GOMB9, and its img and shp object names are
        // built from that picture name.
        const std::string picture = "GOMB" + std::to_string(i + 1);
        // Each frame is 2 pixels larger than its 32 by 47 button on every side, giving 36 by 51.
        frames_[i] = new FrameBox(QRect(s.left - 2, s.top - 2, 36, 51), this);
        frames_[i]->setObjectName(Q("shp" + picture));
        QToolButton* b = pictureButton(Q("img" + picture), picture.c_str(), s.left, s.top);
        connect(b, &QToolButton::clicked, this, [this, kind = s.kind] {
            editor_.ChooseKind(kind);
            Show();
        });
    }
    // Reset takes the fifth column of the second row, one pixel lower than the statistic buttons
    // there (273 against 272).
    QToolButton* reset = pictureButton("imgReset", "RECOVER", 451, 273);
    connect(reset, &QToolButton::clicked, this, [this] {
        editor_.Reset();
        Show();
    });

    // The markers start at the origin and are moved by Show. Clicks pass through them to the court
    // beneath.
    made_ = AddPicture("imgMade", QRect(0, 0, 8, 8), LanguagePictures::Picture(pictures::kMade));
    missed_ =
        AddPicture("imgMissed", QRect(0, 0, 10, 10), LanguagePictures::Picture(pictures::kMissed));
    for (QLabel* marker : {made_, missed_})
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);

    // OK's caption is not translated here, unlike Cancel's.
    ok_ = DialogButton("OK", "btnOK", 352, this);
    ok_->setFont(bold);
    ok_->setDefault(true);
    auto* cancel = DialogButton(Q(tr("&Cancel")), "btnCancel", 448, this);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The code treats an empty caption from Ok as a refusal. Otherwise the caption is stored
        // in newCaption_ before the dialog closes.
        const std::string caption = editor_.Ok();
        if (caption.empty()) {
            refused(tr_("A shot needs a player: choose a player instead of the team."));
            return;
        }
        newCaption_ = caption;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    diagX_ = new QLabel(this);
    diagX_->setObjectName("lblDiagX");
    diagX_->setGeometry(232, 351, 110, 16);
    diagY_ = new QLabel(this);
    diagY_->setObjectName("lblDiagY");
    diagY_->setGeometry(232, 367, 110, 16);
    // The coordinate labels appear only under a debugger, and eventFilter updates them only while
    // they are visible.
    const bool diagnostics = DebuggerAttached();
    diagX_->setVisible(diagnostics);
    diagY_->setVisible(diagnostics);

    // The first Show sets OK's state, the frames and the markers from the editor's starting state.
    Show();
}

bool TfrmEventChange::eventFilter(QObject* watched, QEvent* event) {
    if (watched == court_ && event->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(event);
        // The press position is in court_'s own coordinates, not the dialog's.
        const QPoint at = e->position().toPoint();
        // Any button other than left or right, such as a side button, is sent as Middle.
        const console::MouseButton button =
            e->button() == Qt::LeftButton    ? console::MouseButton::Left
            : e->button() == Qt::RightButton ? console::MouseButton::Right
                                             : console::MouseButton::Middle;
        editor_.CourtPress(at.x(), at.y(), button);
        Show();
        // Returning true keeps the press from reaching the label.
        return true;
    }
    if (watched == court_ && event->type() == QEvent::MouseMove && diagX_->isVisible()) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        diagX_->setText("X: " + QString::number(at.x()));
        diagY_->setText("Y: " + QString::number(at.y()));
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmEventChange::Show() {
    ok_->setEnabled(editor_.OkEnabled());
    showingSelection_ = true;
    // A negative selection clears both the selection and the current row, so no row shows as
    // chosen.
    if (editor_.Selected() < 0) {
        players_->clearSelection();
        players_->setCurrentRow(-1);
    } else {
        players_->setCurrentRow(editor_.Selected());
    }
    showingSelection_ = false;

    // Every frame is hidden first, so only those the editor reports as visible now are shown.
    for (QWidget* f : frames_)
        f->hide();
    freeThrowFrame_->hide();
    auto frame = [this](const console::ChangeEventEditor::Frame& f, const QColor& colour) {
        if (!f.visible)
            return;
        // frames_.at throws std::out_of_range for a kind outside 1001 to 1009.
        QWidget* w = f.freeThrow ? freeThrowFrame_ : frames_.at(static_cast<size_t>(f.kind - 1001));
        static_cast<FrameBox*>(w)->ShowIn(colour);
    };
    // Green is applied after navy, so a frame named by both ends up green.
    frame(editor_.Navy(), QColor(0, 0, 128));
    frame(editor_.Green(), QColor(0, 200, 0));

    auto marker = [](QLabel* l, const console::ShotMarker& m) {
        l->setVisible(m.visible);
        if (m.visible) {
            // Marker positions are dialog coordinates, because the labels are children of the
            // dialog.
            l->move(m.topLeft.x, m.topLeft.y);
            l->raise();
        }
    };
    marker(made_, editor_.MadeMarker());
    marker(missed_, editor_.MissedMarker());
}

bool RunEventChange(TGame& game, console::LiveConsole& console, int side, int32_t eventId,
                    const TfrmEventChange::Translate& tr, QWidget* parent) {
    // The editor lives in this stack frame for the whole modal run and is handed to the dialog by
    // reference.
    console::ChangeEventEditor editor(game, console.History(side), side, eventId);
    TfrmEventChange dialog(editor, tr, parent);
    // Only acceptance is reported; newCaption_ is not read here.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace th::ui
