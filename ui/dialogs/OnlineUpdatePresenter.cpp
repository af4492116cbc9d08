/*
 * Runs one update job at a time on a worker thread and reports to the view through the post
 * service. Start disables the buttons, builds the job's status, progress and stop callbacks, wraps
 * each view call in post, and launches the work. Finish, also posted, reports the result and
 * re-enables the buttons. Cancel sets a per-run stop flag that the work reads through
 * stopRequested; the destructor sets it too and joins the worker.
 */
#include "ui/dialogs/OnlineUpdatePresenter.h"

namespace th::ui {

TOnlineUpdatePresenter::TOnlineUpdatePresenter(OnlineUpdateServices services,
                                               IOnlineUpdateView& view)
    : services_(std::move(services)), view_(view) {}

TOnlineUpdatePresenter::~TOnlineUpdatePresenter() {
    if (stop_)
        *stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

// Returns false while a run is busy. A finished run's thread is joined before it is replaced,
// since assigning to a joinable std::thread terminates the program.
template <class Work> bool TOnlineUpdatePresenter::Start(Work work) {
    if (busy_)
        return false;
    if (worker_.joinable())
        worker_.join(); // the previous run has posted its end already
    busy_ = true;
    // A fresh flag for each run, shared with stopRequested and kept alive by the lambda's copy.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    view_.SetButtonsEnabled(false);
    shownTotal_ = 0;
    view_.ShowProgress(0, 0);
    auto post = services_.post;
    UpdateJob job;
    job.status = [this, post](std::string_view key) {
        std::string k(key);
        post([this, k] { view_.ShowStatus(Tr(k)); });
    };
    job.control.afterBlock = [this, post](int done, int total) {
        post([this, done, total] {
            shownTotal_ = total;
            view_.ShowProgress(done, total);
        });
    };
    job.control.stopRequested = [stop = stop_] { return stop->load(); };
    worker_ = std::thread([this, post, job = std::move(job), work = std::move(work)] {
        UpdateRun run;
        std::string failure;
        try {
            run = work(job);
        } catch (const std::exception& e) {
            // Rows stored before the failure stay stored; the operator can run it again.
            failure = e.what();
            // An exception with an empty message still counts as a failure and shows as "?".
            if (failure.empty())
                failure = "?";
        }
        post([this, run, failure] { Finish(run, failure); });
    });
    return true;
}

void TOnlineUpdatePresenter::Finish(const UpdateRun& run, const std::string& failure) {
    if (!failure.empty())
        view_.ShowError(failure);
    else if (run.fetch.status == UpdateFetchStatus::Refused)
        view_.ShowError(Tr("The server refused the update."));
    else if (run.fetch.status == UpdateFetchStatus::Failed)
        view_.ShowError(Tr("The update could not be downloaded:") + " " + run.fetch.error);
    else if (run.outcome.stopped)
        view_.ShowStatus(Tr("Update stopped; the leagues stored before stay stored."));
    busy_ = false;
    // shownTotal_ stays 0 when no progress report arrived during the run.
    if (shownTotal_ == 0)
        view_.ShowProgress(0, 0); // no league stored: the bar stops moving
    view_.SetButtonsEnabled(true);
    if (onFinished)
        onFinished();
}

bool TOnlineUpdatePresenter::RunOnline() {
    auto online = services_.online;
    return Start([online](const UpdateJob& job) { return online(job); });
}

bool TOnlineUpdatePresenter::RunFromFile(const std::filesystem::path& file) {
    auto fromFile = services_.fromFile;
    return Start([fromFile, file](const UpdateJob& job) {
        job.status("Adatok feldolgozása");
        UpdateRun run = fromFile(file, job);
        // Set after the file is read, so a file run never reports a refused or failed fetch.
        run.fetch.status = UpdateFetchStatus::Received;
        if (!run.outcome.stopped)
            job.status("Adatok frissítése kész");
        return run;
    });
}

void TOnlineUpdatePresenter::Cancel() {
    if (busy_ && stop_) {
        *stop_ = true;
        view_.ShowStatus(Tr("Stopping after the current league..."));
    }
}

} // namespace th::ui
