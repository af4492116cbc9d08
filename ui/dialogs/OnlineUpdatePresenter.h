#pragma once

// The online update dialog's rules: one update at a time, the status texts as it runs, and what
// the operator is told when it fails.

#include "data/UpdateImport.h"
#include "net/OnlineUpdate.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace th::ui {

class IOnlineUpdateView {
public:
    virtual ~IOnlineUpdateView() = default;
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void SetButtonsEnabled(bool enabled) = 0;
    virtual void ShowError(const std::string& text) = 0;
};

struct OnlineUpdateServices {
    // Fetches and stores the update; reports the status keys as it goes.
    std::function<UpdateFetch(const std::function<void(std::string_view key)>& status)> online;
    // Reads and stores an update file.
    std::function<ImportCounts(const std::filesystem::path& file)> fromFile;
    // "FORM" texts in the current language.
    std::function<std::string(std::string_view text)> translate;
};

class TOnlineUpdatePresenter {
public:
    TOnlineUpdatePresenter(OnlineUpdateServices services, IOnlineUpdateView& view);

    // False when an update was running already.
    bool RunOnline();
    bool RunFromFile(const std::filesystem::path& file);
    bool Busy() const { return busy_; }

private:
    template <class Work> bool Run(Work&& work);
    std::string Tr(std::string_view text) { return services_.translate(text); }

    OnlineUpdateServices services_;
    IOnlineUpdateView& view_;
    bool busy_ = false;
};

} // namespace th::ui
