#pragma once

#include <cstdint>
#include <functional>

namespace th::console {

// Milliseconds since some fixed start. The window uses the steady clock; tests and the replay
// tool move a manual one.
class ConsoleClock {
public:
    virtual ~ConsoleClock() = default;
    virtual int64_t NowMs() const = 0;
};

class SteadyConsoleClock : public ConsoleClock {
public:
    int64_t NowMs() const override;
};

class ManualConsoleClock : public ConsoleClock {
public:
    int64_t NowMs() const override { return now_; }
    void Advance(int64_t ms) { now_ += ms; }

private:
    int64_t now_ = 0;
};

// A repeating timer on a console clock. It fires from Poll(), so whoever owns the console decides
// when time is looked at (a window's polling timer, a test, the replay's "wait").
class ConsoleTimer {
public:
    explicit ConsoleTimer(const ConsoleClock& clock) : clock_(&clock) {}

    void SetInterval(int64_t ms) { interval_ = ms; }
    int64_t Interval() const { return interval_; }
    void Start();
    void Stop() { active_ = false; }
    bool Active() const { return active_; }
    void SetHandler(std::function<void()> h) { handler_ = std::move(h); }
    // Runs the handler once per elapsed interval while the timer stays active.
    void Poll();
    int64_t Deadline() const { return deadline_; }

private:
    const ConsoleClock* clock_;
    std::function<void()> handler_;
    int64_t interval_ = 1000;
    int64_t deadline_ = 0;
    bool active_ = false;
};

} // namespace th::console
