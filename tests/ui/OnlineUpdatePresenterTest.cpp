/*
 * Checks TOnlineUpdatePresenter, whose updates run off the test thread and report back through
 * `services.post`. Posts stands in for the window thread: the worker queues calls, and the test
 * runs them until a condition holds, so every view call happens on the test thread and in posted
 * order. View turns each call into a line of `log`, and `services.translate` wraps text in angle
 * brackets, so the log shows which texts went through translation. Each test scripts
 * `services.online` or `services.fromFile` and checks the log, the busy state and cancellation.
 */
#include "ui/dialogs/OnlineUpdatePresenter.h"

#include "common/Texts.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>

namespace th::ui {
namespace {

struct View : IOnlineUpdateView {
    std::vector<std::string> log;
    // Each view call becomes one log line, so a whole run is compared as a single sequence.
    void ShowStatus(const std::string& t) override { log.push_back("status:" + t); }
    void SetButtonsEnabled(bool on) override { log.push_back(on ? "enabled" : "disabled"); }
    void ShowProgress(int done, int total) override {
        log.push_back("progress:" + std::to_string(done) + "/" + std::to_string(total));
    }
    void ShowError(const std::string& t) override { log.push_back("error:" + t); }
};

// The window thread's queue: the worker posts, the test runs what was posted.
struct Posts {
    std::mutex m;
    std::condition_variable cv;
    // Posted calls, in arrival order; `m` guards them and `cv` wakes RunUntil.
    std::deque<std::function<void()>> queue;
    void Post(std::function<void()> fn) {
        std::lock_guard lock(m);
        queue.push_back(std::move(fn));
        cv.notify_all();
    }
    // Runs posted calls until `done` holds; false after 10 s.
    bool RunUntil(const std::function<bool()>& done) {
        // One deadline for the whole loop, so all posted calls together get 10 s, not each one.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            std::function<void()> fn;
            {
                std::unique_lock lock(m);
                // The predicate form returns false only if the queue is still empty at the
                // deadline.
                if (!cv.wait_until(lock, end, [&] { return !queue.empty(); }))
                    return false;
                fn = std::move(queue.front());
                queue.pop_front();
            }
            // Run outside the lock, so a posted call may post again without blocking.
            fn();
        }
        return true;
    }
};

struct OnlineUpdatePresenterTest : ::testing::Test {
    OnlineUpdatePresenterTest() {
        // Translated texts appear in brackets, while text that skips translation, such as an
        // error's detail, appears bare.
        services.translate = [](std::string_view t) { return Concat("<", t, ">"); };
        services.post = [this](std::function<void()> fn) { posts.Post(std::move(fn)); };
    }
    std::unique_ptr<TOnlineUpdatePresenter> Make() {
        return std::make_unique<TOnlineUpdatePresenter>(services, view);
    }
    // True once the presenter is no longer busy; false if that does not happen within 10 s.
    bool Finish(TOnlineUpdatePresenter& p) {
        return posts.RunUntil([&] { return !p.Busy(); });
    }
    OnlineUpdateServices services;
    View view;
    Posts posts;
};

TEST_F(OnlineUpdatePresenterTest, OutcomesOfTheOnlineUpdate) {
    struct Case {
        UpdateFetchStatus status;
        std::vector<std::string> log;
    };
    // Each outcome starts with disabled buttons and reset progress and ends with enabled buttons;
    // Refused and Failed add an error, and only Failed shows the fetch error text.
    const Case cases[] = {
        {UpdateFetchStatus::Received,
         {"disabled", "progress:0/0", "status:<Csatlakozás>", "progress:1/1",
          "status:<Adatok frissítése kész>", "enabled"}},
        {UpdateFetchStatus::Empty,
         {"disabled", "progress:0/0", "status:<Csatlakozás>", "progress:0/0", "enabled"}},
        {UpdateFetchStatus::Refused,
         {"disabled", "progress:0/0", "status:<Csatlakozás>",
          "error:<The server refused the update.>", "progress:0/0", "enabled"}},
        {UpdateFetchStatus::Failed,
         {"disabled", "progress:0/0", "status:<Csatlakozás>",
          "error:<The update could not be downloaded:> timed out", "progress:0/0", "enabled"}},
    };
    for (const Case& c : cases) {
        view.log.clear();
        services.online = [&](const UpdateJob& job) {
            job.status("Csatlakozás");
            if (c.status == UpdateFetchStatus::Received) {
                // One block out of one gives "progress:1/1".
                job.control.afterBlock(1, 1);
                job.status("Adatok frissítése kész");
            }
            UpdateRun run;
            run.fetch.status = c.status;
            run.fetch.error = "timed out";
            return run;
        };
        auto p = Make();
        // A new presenter is idle, so each case's start is accepted.
        ASSERT_TRUE(p->RunOnline());
        ASSERT_TRUE(Finish(*p));
        EXPECT_EQ(view.log, c.log) << int(c.status);
    }
}

TEST_F(OnlineUpdatePresenterTest, CancelStopsBetweenBlocksAndOneUpdateRunsAtATime) {
    std::mutex m;
    std::condition_variable cv;
    int allowed = 1; // blocks the worker may store before it waits for the test
    int stored = 0;
    services.online = [&](const UpdateJob& job) {
        UpdateRun run;
        run.fetch.status = UpdateFetchStatus::Received;
        for (int block = 1; block <= 5; ++block) {
            std::unique_lock lock(m);
            // The worker may store only up to `allowed` blocks; with 1 it waits before block 2
            // until the test releases it.
            cv.wait(lock, [&] { return stored < allowed; }); // the next block's text is read
            if (job.control.stopRequested()) {
                run.outcome.stopped = true;
                break;
            }
            ++stored;
            lock.unlock();
            // Reported outside the lock, so the test can take `m` while the progress is posted.
            job.control.afterBlock(block, 5);
        }
        return run;
    };
    auto p = Make();
    ASSERT_TRUE(p->RunOnline());
    // Refused while the first run is still busy.
    EXPECT_FALSE(p->RunOnline()); // a click while it runs
    ASSERT_TRUE(posts.RunUntil([&] { return view.log.back() == "progress:1/5"; }));
    // Cancel comes before the release, so the worker sees stopRequested before storing block 2 and
    // ends with outcome.stopped.
    p->Cancel();
    {
        std::lock_guard lock(m);
        allowed = 5;
    }
    cv.notify_all();
    ASSERT_TRUE(Finish(*p));
    EXPECT_EQ(stored, 1); // the next block was not stored
    EXPECT_EQ(view.log,
              (std::vector<std::string>{
                  "disabled", "progress:0/0", "progress:1/5",
                  "status:<Stopping after the current league...>",
                  "status:<Update stopped; the leagues stored before stay stored.>", "enabled"}));
}

TEST_F(OnlineUpdatePresenterTest, FailuresReachTheOperatorAndTheButtonsComeBack) {
    services.online = [](const UpdateJob&) -> UpdateRun {
        // The exception's text is shown unchanged, without translation.
        throw UpdateImportError("league NBI25: player P1001 has no name", {});
    };
    auto p = Make();
    p->RunOnline();
    ASSERT_TRUE(Finish(*p));
    // Index 2, after "disabled" and "progress:0/0": the error comes right after the start.
    EXPECT_EQ(view.log[2], "error:league NBI25: player P1001 has no name");
    EXPECT_EQ(view.log.back(), "enabled");

    view.log.clear();
    services.fromFile = [](const std::filesystem::path& f, const UpdateJob&) -> UpdateRun {
        throw std::runtime_error(f.string() + ": cannot be read");
    };
    auto q = Make();
    // File runs post a status first, before `fromFile` is called, and then report the error and
    // reset the same way.
    q->RunFromFile("/nowhere/update.txt");
    ASSERT_TRUE(Finish(*q));
    EXPECT_EQ(view.log,
              (std::vector<std::string>{"disabled", "progress:0/0", "status:<Adatok feldolgozása>",
                                        "error:/nowhere/update.txt: cannot be read", "progress:0/0",
                                        "enabled"}));
}

} // namespace
} // namespace th::ui
