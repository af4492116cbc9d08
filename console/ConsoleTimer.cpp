#include "console/ConsoleTimer.h"

#include <chrono>

namespace th::console {

int64_t SteadyConsoleClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void ConsoleTimer::Start() {
    active_ = true;
    deadline_ = clock_->NowMs() + interval_;
}

void ConsoleTimer::Poll() {
    // An interval of 0 or less never fires: it would loop for ever.
    while (active_ && interval_ > 0 && clock_->NowMs() >= deadline_) {
        deadline_ += interval_;
        if (handler_)
            handler_();
    }
}

} // namespace th::console
