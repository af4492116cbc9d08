/*
 * Gives each wizard test its own temporary installation: SetUp builds a TTallyhoopApplication
 * rooted in a per-test folder, loads the example master data and the ENG messages, and wraps the
 * application in TGameSetupServices, whose sending and upload callbacks only record their
 * arguments. The WizardPrompts are wired to record every question, error and info. Questions are
 * answered from the answers queue, and every answer is yes once the queue is empty.
 * ScriptedConsole takes the console's place by counting runs and replaying an optional script on
 * the game. TearDown releases services before app, then deletes the folder.
 */
#pragma once

// A fresh installation with the sample master data, the game services over it, a console that
// plays a script into the game, and prompts that record what they were asked.

#include "config/Properties.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "data/Translator.h"
#include "data/UpdateImport.h"
#include "model/Game.h"
#include "session/TallyhoopApplication.h"
#include "ui/wizards/ConsoleLauncher.h"
#include "ui/wizards/GameClosing.h"
#include "ui/wizards/GameSetupServices.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace th::test {

class ScriptedConsole : public ui::IConsoleLauncher {
public:
    std::function<void(TGame&)> script;
    int runs = 0;
    // runs is counted even when no script is set, so a test can check that the console was opened
    // without playing anything in it.
    void RunConsole(TGame& game) override {
        ++runs;
        if (script)
            script(game);
    }
};

// A few inputs: the first tick, a made three by the first home player, three more ticks.
inline void PlayFewInputs(TGame& game) {
    game.Away().ProcessEvent(2, 1014, "", "", "", 0, 0, 0);
    TTeam& home = game.Home();
    // The home event below is sent only after SelectJersey has picked the number of the player in
    // Court[0].
    home.SelectJersey(home.Court[0].JatekosMezSzam);
    home.ProcessEvent(1, 1012, "", "", "", 300, 120, 1103);
    for (int i = 0; i < 3; ++i)
        game.Away().ProcessEvent(2, 1014, "", "", "", 0, 0, 0);
}

class WizardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The pid, suite and test name keep parallel processes and different tests out of each
        // other's folder, and remove_all clears anything left under the same name by an earlier
        // run.
        root =
            std::filesystem::temp_directory_path() / ("th_wiz_" + std::to_string(::getpid()) + "_" +
                                                      info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        app = std::make_unique<TTallyhoopApplication>();
        ApplicationOptions o;
        // Both program and data folders point at root, so everything the application writes lands
        // where TearDown deletes it.
        o.programDir = root;
        o.dataDir = root;
        app->Initialize(o);
        UpdateFromFile(*app->DataModule(),
                       std::filesystem::path(TH_SOURCE_DIR) / "examples" / "master-data.txt", {});
        LoadMessages(*app->Translator(), "ENG");
        app->Properties()->Language = "ENG";
        services = std::make_unique<ui::TGameSetupServices>(
            *app, [this](bool on) { sending.push_back(on); },
            [this](const std::filesystem::path& zip, const std::string& summary) {
                uploads.push_back({zip, summary});
                return std::string("Data successfully sent to server.");
            });
        prompts.ask = [this](const std::string& q) {
            asked.push_back(q);
            // Answers are taken from the front: with answers {false}, the first question gets
            // false and every later one gets true.
            if (answers.empty())
                return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
        prompts.error = [this](const std::string& e) { errors.push_back(e); };
        prompts.info = [this](const std::string& i) { infos.push_back(i); };
    }
    void TearDown() override {
        // services is released first because it was constructed from *app.
        services.reset();
        app.reset();
        // The error_code overload keeps a failed delete from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path root;
    std::unique_ptr<TTallyhoopApplication> app;
    std::unique_ptr<ui::TGameSetupServices> services;
    ScriptedConsole console;
    ui::WizardPrompts prompts;
    std::deque<bool> answers;
    std::vector<std::string> asked, errors, infos;
    std::vector<bool> sending;
    std::vector<std::pair<std::filesystem::path, std::string>> uploads;
};

} // namespace th::test
