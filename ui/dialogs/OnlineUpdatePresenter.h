#pragma once

// The online update dialog's rules: one update at a time on a worker thread, the status texts
// and the progress per league block as it runs, a stop between blocks that keeps what was
// stored, and what the operator is told when it fails.

#include "data/UpdateImport.h"
#include "net/OnlineUpdate.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace th::ui {

class IOnlineUpdateView {
public:
    virtual ~IOnlineUpdateView() = default;
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void SetButtonsEnabled(bool enabled) = 0; // Cancel is enabled when these are not
    // League blocks stored of all; total 0: not known yet.
    virtual void ShowProgress(int done, int total) = 0;
    virtual void ShowError(const std::string& text) = 0;
};

// What a worker-thread update is given: status keys and the import's progress and stop.
struct UpdateJob {
    std::function<void(std::string_view key)> status;
    ImportControl control;
};

struct UpdateRun {
    UpdateFetch fetch;     // the file update reports Received
    ImportOutcome outcome; // what was stored
};

struct OnlineUpdateServices {
    // Both run on the worker thread and reach the master data through their own connection.
    std::function<UpdateRun(const UpdateJob& job)> online;
    std::function<UpdateRun(const std::filesystem::path& file, const UpdateJob& job)> fromFile;
    // "FORM" texts in the current language (window thread).
    std::function<std::string(std::string_view text)> translate;
    // Runs a function on the window's thread, later.
    std::function<void(std::function<void()>)> post;
};

class TOnlineUpdatePresenter {
public:
    TOnlineUpdatePresenter(OnlineUpdateServices services, IOnlineUpdateView& view);
    // Stops a running update between blocks and waits for it.
    ~TOnlineUpdatePresenter();

    // Start the work on the worker thread; false when an update was running already.
    bool RunOnline();
    bool RunFromFile(const std::filesystem::path& file);
    // Asks the running update to stop before its next league block.
    void Cancel();
    bool Busy() const { return busy_; }
    // Called when a run has ended (window thread), after the view was told.
    std::function<void()> onFinished;

private:
    template <class Work> bool Start(Work work);
    void Finish(const UpdateRun& run, const std::string& failure);
    std::string Tr(std::string_view text) { return services_.translate(text); }

    OnlineUpdateServices services_;
    IOnlineUpdateView& view_;
    bool busy_ = false;
    int shownTotal_ = 0;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::thread worker_;
};

} // namespace th::ui
