// Replays that check what a game records: corrections of the actor, texts longer than their
// record fields, and the defence-mode arrows of the live console.
#include "common/SaveFile.h"
#include "gamefiles/core/GameFolder.h"
#include "model/Game.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace th {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

const std::string kStamp = "20261213190000";
// The same text as SERVER_NAME in kSetup's settings. Every expected message starts with it.
const std::string kPrefix = "http://s/i.phtml?";

// Replays `script` into dir/g; returns the run.
test::ProgramRun Replay(const TempDir& dir, const std::string& script) {
    // Every call writes the same script file and replays into the same folder, dir/g, with the
    // fixed stamp.
    std::ofstream(dir.path / "script.jsonl") << script;
    return test::RunProgram(TH_CLI_PROGRAM,
                            {"replay", (dir.path / "script.jsonl").string(),
                             (dir.path / "g").string(), "--now", kStamp},
                            dir.path);
}

const std::string kSetup =
    R"({"op":"settings","values":{"VERSION":"{62AF97DF-9FFA-4720-B30C-36725169E2E0}","SERVER_NAME":"http://s/i.phtml?","RENDEZES":"RENDEZES_MEZSZAM"}}
{"op":"game","code":"T1","online":true}
{"op":"team","side":1,"id":1,"web":"H","name":"Home","short":"HOM"}
{"op":"team","side":2,"id":2,"web":"A","name":"Away","short":"AWY"}
{"op":"player","side":1,"id":13,"web":"H5","name":"Home Five","jersey":5,"court":true}
{"op":"player","side":1,"id":14,"web":"H6","name":"Home Six","jersey":6,"court":true}
{"op":"player","side":2,"id":21,"web":"A21","name":"Away One","jersey":21,"court":true}
{"op":"input","side":1,"kind":1014,"sub":1}
)";

// Returns the last event of the kind in log order, or nullptr when there is none. The callers
// dereference the result without checking it.
const TGameEvent* LastOfKind(const TGame& g, int32_t kind) {
    const TGameEvent* found = nullptr;
    for (const auto& ev : g.EventLog)
        if (ev.Kind == kind)
            found = &ev;
    return found;
}

// The assist script runs first only to learn the assist's event id. Later runs replay the same
// lines with corrections appended and refer to that id.
TEST(ReplayCorrection, MovesAPlayerEventToTheTeamAndBack) {
    TempDir dir;
    // The assist of jersey 5, corrected to the team entry, then to jersey 6.
    const std::string assist = kSetup + R"({"op":"select","side":1,"jersey":5}
{"op":"input","side":1,"kind":1004}
)";
    ASSERT_EQ(Replay(dir, assist).status, 0);
    const int32_t id = LastOfKind(*LoadGameFolder(dir.path / "g"), evAssist)->EventID;
    const std::string event = std::to_string(id);

    ASSERT_EQ(Replay(dir, assist + R"({"op":"correct","side":1,"event":)" + event +
                              R"(,"player":"team"})" + "\n")
                  .status,
              0);
    {
        auto g = LoadGameFolder(dir.path / "g");
        const TGameEvent* ev = g->EventLog.Find(id);
        ASSERT_NE(ev, nullptr);
        // PlayerID -1 together with sideHomeTeam marks the team entry rather than a player.
        EXPECT_EQ(ev->PlayerID, -1);
        EXPECT_EQ(ev->Side, sideHomeTeam);
        // The team form names the team's web id and side. The player form further down names the
        // player's web id instead.
        const std::string teamForm =
            kPrefix + "kod=2008&id=" + event + "&szkod=T1&jatekos=H&csapat=1&time=" + kStamp;
        EXPECT_EQ(ev->Message, teamForm);
        ASSERT_FALSE(g->SendQueue.empty());
        // The rewritten message is also queued again, last in the send queue.
        EXPECT_EQ(g->SendQueue.back().Message, teamForm);
        // The assist's credit moves from the player to the team entry, while the team total stays
        // at 1.
        EXPECT_EQ(g->Home().FindPlayer(13)->Assists, 0);
        EXPECT_EQ(g->Home().TeamPlayer.Assists, 1);
        EXPECT_EQ(g->Home().Record.Totals.Assists, 1);
    }

    // One run corrects twice: first to the team, then to jersey 6.
    ASSERT_EQ(Replay(dir, assist + R"({"op":"correct","side":1,"event":)" + event +
                              R"(,"player":"team"})" + "\n" +
                              R"({"op":"correct","side":1,"event":)" + event + R"(,"player":6})" +
                              "\n")
                  .status,
              0);
    auto g = LoadGameFolder(dir.path / "g");
    const TGameEvent* ev = g->EventLog.Find(id);
    // Jersey 6 resolves to player id 14, on the home side again.
    EXPECT_EQ(ev->PlayerID, 14);
    EXPECT_EQ(ev->Side, sideHome);
    EXPECT_EQ(ev->Message,
              kPrefix + "kod=1008&id=" + event + "&szkod=T1&jatekos=H6&time=" + kStamp);
    EXPECT_EQ(g->Home().TeamPlayer.Assists, 0);
    EXPECT_EQ(g->Home().FindPlayer(13)->Assists, 0);
    EXPECT_EQ(g->Home().FindPlayer(14)->Assists, 1);
    // Credit now sits only with jersey 6, and the total is still 1 after both moves.
    EXPECT_EQ(g->Home().Record.Totals.Assists, 1);
}

TEST(ReplayCorrection, ATurnoverMovedToTheTeamKeepsTheTeamTurnoverForm) {
    TempDir dir;
    const std::string turnover = kSetup + R"({"op":"select","side":1,"jersey":5}
{"op":"input","side":1,"kind":1007,"sub":2}
)";
    ASSERT_EQ(Replay(dir, turnover).status, 0);
    const std::string event =
        std::to_string(LastOfKind(*LoadGameFolder(dir.path / "g"), evTurnover)->EventID);
    ASSERT_EQ(Replay(dir, turnover + R"({"op":"correct","side":1,"event":)" + event +
                              R"(,"player":"team"})" + "\n")
                  .status,
              0);
    // The team form carries tipus=0 here, although the turnover's input had sub 2.
    EXPECT_EQ(LastOfKind(*LoadGameFolder(dir.path / "g"), evTurnover)->Message,
              kPrefix + "kod=2005&id=" + event +
                  "&szkod=T1&tipus=0&jatekos=H&csapat=1&time=" + kStamp);
}

TEST(ReplayTexts, AWebIdLongerThanItsFieldIsRefusedWhereItEnters) {
    struct Case {
        std::string line, webId;
    } cases[] = {
        {R"({"op":"player","side":1,"id":15,"web":"H1234567890AB","name":"Long Code","jersey":9})",
         "H1234567890AB"},
        {R"({"op":"team","side":2,"web":"A1234567890AB"})", "A1234567890AB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir dir;
        const auto r = Replay(dir, kSetup + c.line + "\n");
        EXPECT_EQ(r.status, 2);
        // The refusal is this exact single line, naming the WebID it refused.
        EXPECT_EQ(r.err, "line 9: the WebID \"" + c.webId +
                             "\" is longer than 12 characters; give a shorter one\n");
    }
    // Twelve characters fit.
    TempDir dir;
    EXPECT_EQ(
        Replay(
            dir,
            kSetup +
                R"({"op":"player","side":1,"id":15,"web":"H1234567890A","name":"Long Code","jersey":9})" +
                "\n")
            .status,
        0);
}

TEST(ReplayTexts, NamesAreCutOnceSoRecordsAndMessagesAgree) {
    TempDir dir;
    // name60 is 30 letters, a space and 29 letters, 60 characters in all. name80 adds 20 more.
    const std::string name60 = std::string(30, 'a') + " " + std::string(29, 'b');
    const std::string name80 = name60 + std::string(20, 'c'); // the first 60 are kept
    ASSERT_EQ(name80.size(), 80u);
    // Five characters of prefix plus 75 make 80, with no spaces.
    const std::string club80 = "Club_" + std::string(75, 'c');
    const std::string script =
        R"({"op":"settings","values":{"VERSION":"{62AF97DF-9FFA-4720-B30C-36725169E2E0}","SERVER_NAME":"http://s/i.phtml?","RENDEZES":"RENDEZES_MEZSZAM"}}
{"op":"game","code":"T1","online":true}
{"op":"team","side":1,"id":1,"web":"H","name":")" +
        club80 + R"(","short":"HOM"}
{"op":"team","side":2,"id":2,"web":"A","name":"Away","short":"AWY"}
{"op":"player","side":1,"id":13,"web":"H5","name":")" +
        name80 + R"(","jersey":5,"court":true}
{"op":"player","side":2,"id":21,"web":"A21","name":"Away One","jersey":21,"court":true}
{"op":"input","side":1,"kind":1014,"sub":1}
)";
    ASSERT_EQ(Replay(dir, script).status, 0);
    auto g = LoadGameFolder(dir.path / "g");
    // The stored name is cut at 60 characters, which leaves exactly name60.
    EXPECT_EQ(g->Home().FindPlayer(13)->JatekosNev, name60);
    // The club name is cut to "Club_" plus 55 characters.
    EXPECT_EQ(g->Home().Record.EgyesuletNev, club80.substr(0, 60));
    std::string roster, players;
    // The loop keeps the last roster message and the last message naming player H5.
    for (const auto& ev : g->EventLog) {
        if (ev.Message.find("kod=0001&") != std::string::npos)
            roster = ev.Message;
        if (ev.Message.find("&p=H5&") != std::string::npos)
            players = ev.Message;
    }
    // The club with spaces as "_", and the player's name as the record holds them.
    EXPECT_EQ(roster, kPrefix + "kod=0001&szkod=T1&time=" + kStamp + "&h=" + club80.substr(0, 60) +
                          "&v=Away");
    std::string underscored = name60;
    // The single space in the kept name becomes "_", as the message carries it.
    std::replace(underscored.begin(), underscored.end(), ' ', '_');
    EXPECT_EQ(players, kPrefix + "kod=0002&szkod=T1&time=" + kStamp +
                           "&p=H5&k=1&h=1&jat=1&j=" + underscored + "&mz=5");
}

TEST(ReplayConsole, DefenceModeArrowsCycleTheModeAndTheMiddleSendsIt) {
    TempDir dir;
    // No installation: the single mode "N/A", none selected until an arrow picks it.
    const std::string script =
        kSetup + R"({"op":"console","input":"serialmouse","systemMouse":false}
{"op":"pointer","x":356,"y":511,"buttons":1}
{"op":"pointer","x":356,"y":511,"buttons":0}
{"op":"pointer","x":391,"y":511,"buttons":1}
{"op":"pointer","x":391,"y":511,"buttons":0}
{"op":"pointer","x":356,"y":511,"buttons":1}
{"op":"pointer","x":356,"y":511,"buttons":0}
{"op":"pointer","x":320,"y":511,"buttons":1}
{"op":"pointer","x":320,"y":511,"buttons":0}
{"op":"pointer","x":356,"y":511,"buttons":1}
{"op":"pointer","x":356,"y":511,"buttons":0}
{"op":"mouse","x":646,"y":511,"button":"left"}
{"op":"mouse","x":682,"y":511,"button":"left"}
{"op":"mouse","x":646,"y":511,"button":"left"}
)";
    const auto r = Replay(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    auto g = LoadGameFolder(dir.path / "g");
    std::vector<std::string> sent;
    // Each sent message is kept without its "&id=..." part, from "&id=" up to "&szkod=", since
    // event ids depend on the replay.
    for (const auto& ev : g->EventLog)
        if (ev.Kind == evDefenseMode) {
            const std::string& m = ev.Message;
            sent.push_back(m.substr(0, m.find("&id=")) + m.substr(m.find("&szkod=")));
        }
    const std::string home = "&szkod=T1&jatekos=H&csapat=1&time=" + kStamp;
    const std::string away = "&szkod=T1&jatekos=A&csapat=2&time=" + kStamp;
    // Five sends. Each side's first send is -1, made before any mode is picked, and later sends
    // carry 0, the single mode's position.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        kPrefix + "kod=9999&tipus=-1" + home, kPrefix + "kod=9999&tipus=0" + home,
                        kPrefix + "kod=9999&tipus=0" + home, kPrefix + "kod=9999&tipus=-1" + away,
                        kPrefix + "kod=9999&tipus=0" + away}));
}

// "Change event" answered in the replay: a right click on a history line opens it, the answer
// works its controls. Jersey 5's defensive rebound is line 1 of the home history.
const std::string kConsoleRebound =
    kSetup + R"({"op":"console","input":"keyboard","systemMouse":true}
{"op":"select","side":1,"jersey":5}
{"op":"input","side":1,"kind":1001}
)";
const std::string kHomeLine1RightClick = R"({"op":"mouse","x":100,"y":11,"button":"right"})";

TEST(ReplayConsole, ChangeEventAnswerCorrectsAsTheCorrectionDoes) {
    TempDir dir;
    ASSERT_EQ(Replay(dir, kConsoleRebound).status, 0);
    // The defensive rebound's id, used to find the same event after the later replays.
    const int32_t id = LastOfKind(*LoadGameFolder(dir.path / "g"), evDefensiveRebound)->EventID;

    // Cancelled first (the answer is used up, nothing changes), then jersey 6's offensive
    // rebound; a third click finds no answer and cancels too.
    auto r = Replay(dir, kConsoleRebound +
                             R"({"op":"answer","dialog":"changeevent","kind":1006,"ok":false}
{"op":"answer","dialog":"changeevent","player":6,"kind":1006}
)" + kHomeLine1RightClick + "\n" +
                             kHomeLine1RightClick + "\n" + kHomeLine1RightClick + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path byDialog = dir.path / "by-dialog";
    // The dialog's result is moved aside so the next replay writes a fresh dir/g to compare with
    // it.
    fs::rename(dir.path / "g", byDialog);
    const auto corrected = LoadGameFolder(byDialog); // the event lives in the game
    const TGameEvent* ev = corrected->EventLog.Find(id);
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->Kind, evOffensiveRebound);
    // Player id 14 is jersey 6.
    EXPECT_EQ(ev->PlayerID, 14);

    // The model-level correction leaves the same folder to the byte.
    r = Replay(dir, kConsoleRebound + R"({"op":"correct","side":1,"event":)" + std::to_string(id) +
                        R"(,"player":6,"kind":1006})" + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& e : fs::directory_iterator(byDialog)) {
        // The lock file is left out of the comparison. Every other file of the dialog run must
        // equal the correction run's file of the same name.
        if (e.path().filename() != "tallyhoop.lock") {
            EXPECT_TRUE(ReadFileBytes(e.path()) ==
                        ReadFileBytes(dir.path / "g" / e.path().filename()))
                << e.path().filename();
        }
    }
}

TEST(ReplayConsole, ChangeEventAnswersTheDialogCannotTakeStopTheReplay) {
    struct Case {
        std::string answer, message; // the answer's fields besides "op" and "dialog"
    } cases[] = {
        // Refused where the answer is read (line 12).
        {R"("kind":1012)",
         "line 12: field \"kind\" must be a statistic button, 1001 to 1009, not 1012"},
        {R"("player":"coach")", "line 12: field \"player\" must be a jersey number or \"team\""},
        {R"("player":6.5)", "line 12: field \"player\" must be a jersey number or \"team\""},
        {R"("x":40)", "line 12: a press on the court picture needs both \"x\" and \"y\""},
        {R"("x":40,"y":-1)", "line 12: field \"y\" must be a point 0..65535, not -1"},
        {R"("x":40,"y":40,"button":"middle")",
         "line 12: field \"button\" must be \"left\" (made) or \"right\" (missed)"},
        {R"("kind":1002,"button":"left")", "line 12: field \"button\" belongs to a press"},
        {R"("kind":1002,"x":40,"y":40)", "line 12: one of \"kind\", \"freeThrow\" and a court"},
        {R"("freeThrow":true,"kind":1002)", "line 12: one of \"kind\""},
        {"", "line 12: an answer with OK must choose"},
        {R"("kind":1002,"text":"x")", "line 12: unknown field \"text\" for op \"answer\""},
        // Refused when the dialog opens (the right click, line 13).
        {R"("player":5)",
         "line 13: the \"Change event\" dialog of event ID does not list jersey 5"},
        {R"("kind":1001)", "line 13: the \"Change event\" dialog of event ID: OK is disabled"},
        {R"("x":150,"y":100,"player":"team")",
         "line 13: the \"Change event\" dialog of event ID refuses the correction: a shot needs "
         "a player"},
    };
    TempDir first;
    // One replay only to learn the rebound's id, which replaces "event ID" in the expected
    // messages.
    ASSERT_EQ(Replay(first, kConsoleRebound).status, 0);
    const std::string id =
        std::to_string(LastOfKind(*LoadGameFolder(first.path / "g"), evDefensiveRebound)->EventID);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TempDir dir;
        const std::string answer = R"({"op":"answer","dialog":"changeevent")" +
                                   (c.answer.empty() ? "" : "," + c.answer) + "}\n";
        const auto r = Replay(dir, kConsoleRebound + answer + kHomeLine1RightClick + "\n");
        EXPECT_EQ(r.status, 2);
        std::string message = c.message;
        // "event ID" is 8 characters, replaced by "event " followed by the id.
        if (const size_t at = message.find("event ID"); at != std::string::npos)
            message.replace(at, 8, "event " + id);
        // Only the start of stderr is compared, so cases may give a shortened message.
        EXPECT_EQ(r.err.rfind(message, 0), 0u) << r.err;
        // The rebound stands as it was.
        const auto kept = LoadGameFolder(dir.path / "g");
        const TGameEvent* ev = kept->EventLog.Find(std::stoi(id));
        ASSERT_NE(ev, nullptr);
        EXPECT_EQ(ev->Kind, evDefensiveRebound);
        // Player id 13 is jersey 5, the rebound's original player.
        EXPECT_EQ(ev->PlayerID, 13);
    }
}

} // namespace
} // namespace th
