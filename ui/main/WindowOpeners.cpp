/*
 * Keeps one process-wide map from window kind to opener; registering a kind again replaces its
 * earlier opener, and opening looks the kind up and calls the opener with the request.
 */
#include "ui/main/WindowOpeners.h"

namespace th::ui {

TWindowOpeners& TWindowOpeners::Instance() {
    static TWindowOpeners openers;
    return openers;
}

void TWindowOpeners::Register(TWindow window, Opener opener) {
    openers_[window] = std::move(opener);
}

void TWindowOpeners::Unregister(TWindow window) {
    openers_.erase(window);
}

bool TWindowOpeners::Has(TWindow window) const {
    return openers_.count(window) != 0;
}

bool TWindowOpeners::Open(TWindow window, const OpenRequest& request) const {
    auto it = openers_.find(window);
    // A kind registered with an empty opener counts as absent, so Open returns false without
    // calling it.
    if (it == openers_.end() || !it->second)
        return false;
    it->second(request);
    return true;
}

} // namespace th::ui
