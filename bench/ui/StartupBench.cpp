// Start-up of the program: from process start to the main window shown, with the splash's
// minimum wait at 0. Runs the built program under the offscreen platform (or the display in
// use) with a data folder of its own; the master data is created by the first, unmeasured run.

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts the program, waits for its "main window shown" line; returns the time to it in
// seconds, or a negative value when the line never came.
double StartOnce(const fs::path& dataDir) {
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = TALLYHOOP_PROGRAM;
    const std::string data = dataDir.string();
    const char* argv[] = {program.c_str(), "--splash-wait", "0",    "--quit-when-shown",
                          "--data-dir",    data.c_str(),    nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr,
                               const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[256];
    double seconds = -1;
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, size_t(n));
        if (text.find("main window shown") != std::string::npos) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

void BM_StartToMainWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const fs::path dataDir =
        fs::temp_directory_path() / ("th_bench_start_" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    if (StartOnce(dataDir) < 0) {
        state.SkipWithError("the program did not show its main window");
        return;
    }
    for (auto _ : state) {
        const double seconds = StartOnce(dataDir);
        if (seconds < 0) {
            state.SkipWithError("the program did not show its main window");
            break;
        }
        state.SetIterationTime(seconds);
    }
    fs::remove_all(dataDir);
}
BENCHMARK(BM_StartToMainWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
