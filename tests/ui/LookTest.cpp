// Every window as an operator sees it, in English, Hungarian and Hebrew: no caption is cut. With
// TH_SCREENSHOT_DIR set, each window is also saved as a picture to look at.

#include "console/ChangeEventEditor.h"
#include "console/SetTimeValue.h"
#include "model/Game.h"
#include "model/HistoryTable.h"
#include "session/TallyhoopApplication.h"
#include "tests/ui/WindowFixture.h"
#include "ui/console/ConsoleWindowHost.h"
#include "ui/console/frmEventChange.h"
#include "ui/console/frmPlayedTime.h"
#include "ui/dialogs/frmNewOnlineUpdate.h"
#include "ui/main/frmAbout.h"
#include "ui/main/frmMyTeamPlays.h"
#include "ui/masterdata/frmAddPlayer.h"
#include "ui/masterdata/frmEditForms.h"
#include "ui/masterdata/frmJoin.h"
#include "ui/masterdata/frmMasterList.h"
#include "ui/settings/frmPropertiesDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>

namespace th::ui::test {
namespace {

// Captions narrower than their text, by object name.
QStringList CutCaptions(QWidget* top) {
    // Collects each visible label or button narrower than its own minimum size hint, as `name
    // "text"`; a button 60 px wide whose hint asks for 75 px is listed.
    QStringList cut;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        // Children that would stay hidden even with the window shown, such as those under a hidden
        // parent, are never measured.
        if (!w->isVisibleTo(top))
            continue;
        auto* label = qobject_cast<QLabel*>(w);
        auto* button = qobject_cast<QAbstractButton*>(w);
        // Only non-wrapping labels with text and no picture, and buttons with text, count as
        // captions.
        const bool caption =
            (label && !label->wordWrap() && label->pixmap().isNull() && !label->text().isEmpty()) ||
            (button && !button->text().isEmpty());
        // Besides being visible relative to the window, the widget must be visible right now.
        if (!caption || !w->isVisible())
            continue;
        if (w->width() < w->minimumSizeHint().width())
            cut << w->objectName() + " \"" + (label ? label->text() : button->text()) + "\"";
    }
    return cut;
}

// Two short rosters and a made home three of the first player, for the game dialogs.
void FillGame(TGame& game) {
    // Names with Hungarian accented letters, so the dialogs are measured with wide non-ASCII text.
    const char* home[] = {"Varga Dániel", "Kovács Bálint", "Szőke Ábel",
                          "Tóth Örs",     "Nagy Ödön",     "Fehér Győző"};
    const char* away[] = {"Lakatos Ernő", "Bíró Zsolt", "Pintér Lőrinc", "Sárközi Ákos",
                          "Halmi Péter"};
    // Six home players, ids 100..105 and jerseys 4..9; the first five go on court with 13 played
    // units, the sixth sits on the bench with 0.
    for (int i = 0; i < 6; ++i) {
        TPlayer p;
        p.JatekosID = 100 + i;
        p.JatekosMezSzam = 4 + i;
        p.JatekosNev = home[i];
        p.PlayedTime = i < 5 ? 13 : 0;
        i < 5 ? game.Home().AddCourtPlayer(p) : game.Home().AddBenchPlayer(p);
    }
    // Five away players, ids 200..204 and jerseys 10..14, all on court with 12 played units.
    for (int i = 0; i < 5; ++i) {
        TPlayer p;
        p.JatekosID = 200 + i;
        p.JatekosMezSzam = 10 + i;
        p.JatekosNev = away[i];
        p.PlayedTime = 12;
        game.Away().AddCourtPlayer(p);
    }
    game.ElapsedUnits = 12;
}

// Showing the window and running pending events lets layouts settle before the widths are
// compared; a failure names the window.
void Look(QWidget* window, const std::string& name) {
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(CutCaptions(window), QStringList()) << name;
    WindowTest::Screenshot(window, name);
}

TEST_F(WindowTest, NoWindowCutsItsCaptions) {
    // Resetting window and system before writing the language setting restarts the main window in
    // that language, so each pass measures freshly translated captions.
    for (const char* language : {"ENG", "HUN", "HEB"}) {
        window.reset();
        system.reset();
        WriteSettings([&](TfrmProperties& s) { s.Language = language; });
        TfrmTallyhoopMain& w = Start();
        w.resize(837, 748);
        // A fixed clock of "14:05" and a reported server result give the main window the same
        // content in each language.
        w.Presenter().now = [] { return std::string("14:05"); };
        w.Presenter().ServerRequestDone(false);
        Look(&w, std::string("main-") + language);
        auto address = NewAddressBox(
            &w, "Tallyhoop",
            QString::fromStdString(system->Translate(
                "FORM", "No web browser could be opened. Open this address in a browser:")),
            "http://stats.example.org/scoreboard.phtml");
        Look(address.get(), std::string("address-") + language);
        address.reset();

        ConsoleWindowHost host(
            [this](const std::string& key) { return system->Translate("FORM", key); });
        host.parent = &w;
        console::SetTimeValue time("0945", 10);
        // RunSetTime opens a modal dialog and blocks; this zero-delay timer fires inside its event
        // loop, measures the active modal dialog and rejects it, which is why RunSetTime must
        // return false.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            Look(d, std::string("frmSetTime-") + language);
            d->reject();
        });
        EXPECT_FALSE(host.RunSetTime(time));

        TfrmPropertiesDialog properties(*system, w.Windows(), &w);
        auto* pages = properties.findChild<QTabWidget*>("pcProperties");
        // Each tab page is made current in turn, because widgets on hidden pages are skipped by
        // CutCaptions.
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            Look(&properties, "properties-" + std::to_string(i) + "-" + language);
        }
        TfrmAbout about(*system, &w);
        Look(&about, std::string("about-") + language);
        TfrmMyTeamPlays plays(*system,
                              {{"Tiszaparti Sasok", "Fehérvári Hollók", "14.12.2026", "Vasárnap",
                                "18:30", "ABC1DEF3"}},
                              &w);
        Look(&plays, std::string("myteamplays-") + language);
        TfrmNewOnlineUpdate update(*system, w.Windows(), &w);
        Look(&update, std::string("onlineupdate-") + language);

        // The master-data forms, on empty tables.
        for (TListKind kind :
             {TListKind::Players, TListKind::Clubs, TListKind::Leagues, TListKind::Games}) {
            // Each list gets a callback that always returns 0, and is measured on the fresh, empty
            // tables.
            TfrmMasterList list(
                *system, w.Windows(), kind, [](QWidget*, int) { return 0; }, &w);
            Look(&list, list.objectName().toStdString() + "-" + language);
        }
        for (auto kind : {TfrmJoin::Kind::LeagueClub, TfrmJoin::Kind::LeagueClubPlayer}) {
            TfrmJoin join(*system, w.Windows(), kind, &w);
            Look(&join, join.objectName().toStdString() + "-" + language);
        }
        // While this hook is set, each dialog it receives is measured and answered Rejected; it is
        // cleared after the four edit calls.
        onDialog = [&](QDialog& d) {
            Look(&d, d.objectName().toStdString() + "-" + language);
            return int(QDialog::Rejected);
        };
        EditPlayerRow(*system, w.Windows(), &w, 0);
        EditClub(*system, w.Windows(), &w, 0);
        EditLeague(*system, w.Windows(), &w, 0);
        EditGame(*system, w.Windows(), &w, 0);
        onDialog = {};
        TfrmAddPlayer add(*system, w.Windows(), App().Game()->Home(), &w);
        Look(&add, std::string("frmAddPlayer-") + language);

        // The console's change event dialog and the played times of the print dialog.
        TGame& game = *App().Game();
        FillGame(game);
        TEventHistory history(sideHome);
        // Builds a home event of player 100 (Varga Dániel, jersey 4) with the given message and
        // adds it to the history under the given caption.
        const auto record = [&](int32_t id, int32_t kind, int32_t sub, const char* message,
                                const char* caption) {
            TGameEvent ev;
            ev.EventID = id;
            ev.Kind = kind;
            ev.SubKind = sub;
            ev.Side = sideHome;
            ev.PlayerID = 100;
            ev.Message = message;
            history.AddHistoryEntry(caption, ev);
        };
        // Event 7 is a made shot and event 8 a steal; the two editors below open them by these
        // ids.
        record(7, evShotMade, 1103, "kod=1012&x=10&y=338&time=1", "0.m 4 Varga: sikeres dobás");
        record(8, evSteal, 0, "kod=1002", "0.m 4 Varga: labdaszerzés");
        const auto formText = [this](const std::string& key) {
            return system->Translate("FORM", key);
        };
        console::ChangeEventEditor editor(game, history, 1, 7);
        TfrmEventChange change(editor, formText, &w);
        Look(&change, std::string("frmEventChange-") + language);
        // Clicking imgGOMB4 changes the dialog's contents, so it is measured again under an
        // "assist" name.
        change.findChild<QAbstractButton*>("imgGOMB4")->click();
        Look(&change, std::string("frmEventChange-assist-") + language);
        console::ChangeEventEditor stealEditor(game, history, 1, 8);
        TfrmEventChange stealChange(stealEditor, formText, &w);
        Look(&stealChange, std::string("frmEventChange-steal-") + language);
        // The played-time window asks for keys as string_view, so the lambda copies each key into
        // a std::string for formText.
        TfrmPlayedTime times(
            game, [&](std::string_view key) { return formText(std::string(key)); }, &w);
        Look(&times, std::string("frmPlayedTime-") + language);
    }
}

} // namespace
} // namespace th::ui::test
