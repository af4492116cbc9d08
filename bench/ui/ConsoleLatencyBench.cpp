// Latency of the console window from an operator's click to the repainted console, the save of
// the game folder's save included, with 100, 600 and 2000 events in the log. Reports the median
// and the 99th percentile of the single inputs (target: under one 16 ms frame).

#include "console/ScriptedConsoleHost.h"
#include "gamefiles/core/GameFolder.h"
#include "gamefiles/core/GameSaveWriter.h"
#include "tests/gamefiles/core/SampleGame.h"
#include "ui/console/frmTallyhoopScreenNew.h"
#include "ui/main/LanguagePictures.h"

#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void BM_ConsoleClickToRepaint(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("th_bench_console_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    th::ui::LanguagePictures::Load(TALLYHOOP_APP_DIR "/Library/ENG.rcc");
    auto game = th::sample::GameWithEvents(static_cast<size_t>(state.range(0)));
    // The second argument: 0 leaves the save out (the window's own share), 1 saves as the
    // program does (encoded at once, written by the save writer once the input is painted),
    // 2 writes to disk before the repaint (what the writer takes off the operator's path).
    const int64_t mode = state.range(1);
    th::GameSaveWriter writer(dir, nullptr);
    game->Services.SaveGame = [&](th::TGame& g) {
        if (mode == 1)
            writer.Save(g, true);
        else if (mode == 2)
            th::SaveGame(g, dir);
    };
    th::console::ScriptedConsoleHost host;
    th::console::SteadyConsoleClock clock;
    th::console::ConsoleSettings settings;
    settings.COMPORT = "/nonexistent/pointer";
    settings.AUTO_SAVE = false;
    th::ui::TfrmTallyhoopScreenNew window(*game, settings, host, clock);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the console window was not shown");
        fs::remove_all(dir);
        return;
    }
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(760, 28)); // away row 1
    window.repaint();

    std::vector<double> ms, disk;
    for (auto _ : state) {
        const size_t before = game->EventLog.size();
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(736, 368)); // defensive rebound
        window.repaint();
        const auto end = std::chrono::steady_clock::now();
        const double took = std::chrono::duration<double, std::milli>(end - start).count();
        state.SetIterationTime(took / 1000.0);
        ms.push_back(took);
        if (game->EventLog.size() != before + 1) {
            state.SkipWithError("the click recorded no event");
            break;
        }
        // Until the input is on disk (untimed; the next input starts on a quiet disk).
        if (mode == 1) {
            writer.Start(); // as the window's zero timer does after the paint
            if (writer.Flush()) {
                state.SkipWithError("the save writer failed");
                break;
            }
            disk.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
    std::sort(disk.begin(), disk.end());
    if (!disk.empty()) {
        state.counters["on_disk_median_ms"] = disk[disk.size() / 2];
        state.counters["on_disk_p99_ms"] = disk[std::min(disk.size() - 1, disk.size() * 99 / 100)];
    }
    // The log grows by the run's inputs, as in a game: a save then encodes only the new event.
    state.counters["events_at_end"] = static_cast<double>(game->EventLog.size());
    fs::remove_all(dir);
}
BENCHMARK(BM_ConsoleClickToRepaint)
    ->ArgsProduct({{100, 600, 2000}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

} // namespace
