#include "ui/dialogs/OnlineUpdatePresenter.h"

namespace th::ui {

TOnlineUpdatePresenter::TOnlineUpdatePresenter(OnlineUpdateServices services,
                                               IOnlineUpdateView& view)
    : services_(std::move(services)), view_(view) {}

template <class Work> bool TOnlineUpdatePresenter::Run(Work&& work) {
    if (busy_)
        return false;
    busy_ = true;
    view_.SetButtonsEnabled(false);
    try {
        work();
    } catch (const std::exception& e) {
        // Rows stored before the failure stay stored; the operator can run it again.
        view_.ShowError(e.what());
    }
    busy_ = false;
    view_.SetButtonsEnabled(true);
    return true;
}

bool TOnlineUpdatePresenter::RunOnline() {
    return Run([this] {
        const UpdateFetch fetch =
            services_.online([this](std::string_view key) { view_.ShowStatus(Tr(key)); });
        if (fetch.status == UpdateFetchStatus::Refused)
            view_.ShowError(Tr("The server refused the update."));
        else if (fetch.status == UpdateFetchStatus::Failed)
            view_.ShowError(Tr("The update could not be downloaded:") + " " + fetch.error);
    });
}

bool TOnlineUpdatePresenter::RunFromFile(const std::filesystem::path& file) {
    return Run([&] {
        view_.ShowStatus(Tr("Adatok feldolgozása"));
        services_.fromFile(file);
        view_.ShowStatus(Tr("Adatok frissítése kész"));
    });
}

} // namespace th::ui
