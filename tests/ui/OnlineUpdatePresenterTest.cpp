#include "ui/dialogs/OnlineUpdatePresenter.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace th::ui {
namespace {

struct View : IOnlineUpdateView {
    std::vector<std::string> log;
    void ShowStatus(const std::string& t) override { log.push_back("status:" + t); }
    void SetButtonsEnabled(bool on) override { log.push_back(on ? "enabled" : "disabled"); }
    void ShowError(const std::string& t) override { log.push_back("error:" + t); }
};

struct OnlineUpdatePresenterTest : ::testing::Test {
    OnlineUpdatePresenterTest() {
        services.translate = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    }
    TOnlineUpdatePresenter Make() { return TOnlineUpdatePresenter(services, view); }
    OnlineUpdateServices services;
    View view;
};

TEST_F(OnlineUpdatePresenterTest, OutcomesOfTheOnlineUpdate) {
    struct Case {
        UpdateFetchStatus status;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {UpdateFetchStatus::Received,
         {"disabled", "status:<Csatlakozás>", "status:<Adatok frissítése kész>", "enabled"}},
        {UpdateFetchStatus::Empty, {"disabled", "status:<Csatlakozás>", "enabled"}},
        {UpdateFetchStatus::Refused,
         {"disabled", "status:<Csatlakozás>", "error:<The server refused the update.>", "enabled"}},
        {UpdateFetchStatus::Failed,
         {"disabled", "status:<Csatlakozás>",
          "error:<The update could not be downloaded:> timed out", "enabled"}},
    };
    for (const Case& c : cases) {
        view.log.clear();
        services.online = [&](const std::function<void(std::string_view)>& status) {
            status("Csatlakozás");
            if (c.status == UpdateFetchStatus::Received)
                status("Adatok frissítése kész");
            UpdateFetch f;
            f.status = c.status;
            f.error = "timed out";
            return f;
        };
        auto p = Make();
        EXPECT_TRUE(p.RunOnline());
        EXPECT_EQ(view.log, c.log) << int(c.status);
        EXPECT_FALSE(p.Busy());
    }
}

TEST_F(OnlineUpdatePresenterTest, OneUpdateAtATimeAndFailuresReachTheOperator) {
    TOnlineUpdatePresenter* self = nullptr;
    bool second = true;
    services.online = [&](const std::function<void(std::string_view)>&) -> UpdateFetch {
        second = self->RunOnline(); // a click while it runs
        throw UpdateImportError("league NBI25: player P1001 has no name", {});
    };
    auto p = Make();
    self = &p;
    EXPECT_TRUE(p.RunOnline());
    EXPECT_FALSE(second);
    EXPECT_EQ(view.log,
              (std::vector<std::string>{"disabled", "error:league NBI25: player P1001 has no name",
                                        "enabled"}));

    view.log.clear();
    services.fromFile = [](const std::filesystem::path& f) -> ImportCounts {
        throw std::runtime_error(f.string() + ": cannot be read");
    };
    auto q = Make();
    q.RunFromFile("/nowhere/update.txt");
    EXPECT_EQ(view.log.back(), "enabled");
    EXPECT_EQ(view.log[2], "error:/nowhere/update.txt: cannot be read");
}

} // namespace
} // namespace th::ui
