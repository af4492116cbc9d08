#include "ui/masterdata/MasterDataWindows.h"

#include "ui/main/WindowOpeners.h"
#include "ui/main/WindowParts.h"
#include "ui/masterdata/frmEditForms.h"
#include "ui/masterdata/frmJoin.h"
#include "ui/masterdata/frmMasterList.h"

namespace th::ui {

namespace {

constexpr TWindow kWindows[] = {TWindow::PlayerList,     TWindow::ClubList,
                                TWindow::LeagueList,     TWindow::GameList,
                                TWindow::LeagueTeamJoin, TWindow::LeagueTeamPlayerJoin};

} // namespace

void RegisterMasterDataWindows(TApplicationAdapter& system) {
    auto& openers = TWindowOpeners::Instance();
    auto list = [&system](TListKind kind, TfrmMasterList::Editor edit) {
        return [&system, kind, edit](const OpenRequest& r) {
            TfrmMasterList dialog(system, kind, edit, r.parent);
            g_runDialog(dialog);
        };
    };
    openers.Register(TWindow::PlayerList, list(TListKind::Players, [&system](QWidget* p, int k) {
                         return EditPlayerRow(system, p, k);
                     }));
    openers.Register(TWindow::ClubList, list(TListKind::Clubs, [&system](QWidget* p, int k) {
                         return EditClub(system, p, k);
                     }));
    openers.Register(TWindow::LeagueList, list(TListKind::Leagues, [&system](QWidget* p, int k) {
                         return EditLeague(system, p, k);
                     }));
    openers.Register(TWindow::GameList, list(TListKind::Games, [&system](QWidget* p, int k) {
                         return EditGame(system, p, k);
                     }));
    auto join = [&system](TfrmJoin::Kind kind) {
        return [&system, kind](const OpenRequest& r) {
            TfrmJoin dialog(system, kind, r.parent);
            g_runDialog(dialog);
        };
    };
    openers.Register(TWindow::LeagueTeamJoin, join(TfrmJoin::Kind::LeagueClub));
    openers.Register(TWindow::LeagueTeamPlayerJoin, join(TfrmJoin::Kind::LeagueClubPlayer));
}

void UnregisterMasterDataWindows() {
    for (TWindow w : kWindows)
        TWindowOpeners::Instance().Unregister(w);
}

} // namespace th::ui
