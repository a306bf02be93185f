/*
 * Tests `SimMediaScripting`, which answers state and command scripts for simulated players.
 * Replies are formatted the way each player formats them. Play position comes from a clock the
 * fixture moves by hand. Switches on a player make it refuse, stop running, fail, or return a
 * fixed reply.
 */
#include "platform/sim/SimMediaScripting.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

using Player = SimMediaScripting::Player;

class SimMediaScriptingTest : public ::testing::Test {
  protected:
    double time = 0;
    // The player reads the fixture's `time` through this lambda, so `time += 10` advances a
    // playing track.
    SimMediaScripting players{[this] { return time; }};
    const std::string music = "com.apple.Music";
    const std::string spotify = "com.spotify.client";

    // Music is playing at 12.5 of 200 and formats decimals with a comma. Spotify is paused at 3 of
    // 180.5.
    void SetUp() override {
        Player m = SimMediaScripting::music();
        m.running = true;
        m.playing = true;
        m.position = 12.5;
        m.decimalComma = true;
        m.track = SimMediaScripting::Track{"Song", "Band", 200};
        players.add(m);
        Player s = SimMediaScripting::spotify();
        s.running = true;
        s.position = 3;
        s.track = SimMediaScripting::Track{"Tune", "Group", 180.5};
        players.add(s);
    }

    // A result as text: the reply, or "error" and its number.
    static std::string shown(const MediaScripting::Result& result) {
        if (result) {
            return result->value_or("(no text)");
        }
        return "error " + std::to_string(result.error().number.value_or(0));
    }
    std::string state(const std::string& id) {
        return shown(players.run(SimMediaScripting::stateScript(id)));
    }
    std::string command(const std::string& id, const std::string& command) {
        return shown(players.run(SimMediaScripting::commandScript(id, command)));
    }
};

TEST_F(SimMediaScriptingTest, AnswersInEachPlayersReplyForm) {
    // Music prints seconds with a comma and one decimal ("200,0"). Spotify prints its position
    // with a point and its length in milliseconds (180.5 → 180500). Music runs 12.5 → 22.5 after
    // 10 s; after 190 s more it would reach 212.5, so it wraps past 200 back to 12.5. Spotify is
    // paused and stays at 3.0.
    EXPECT_EQ(state(music), "playing|12,5|200,0");
    EXPECT_EQ(state(spotify), "paused|3.0|180500");
    time += 10;
    EXPECT_EQ(state(music), "playing|22,5|200,0") << "a playing track moves on";
    time += 190;
    EXPECT_EQ(state(music), "playing|12,5|200,0") << "and starts again at its end";
    EXPECT_EQ(state(spotify), "paused|3.0|180500");

    // Commands reply with empty text. `playpause` starts Spotify and the position command moves it
    // to 60, and both are recorded in order.
    EXPECT_EQ(command(spotify, "playpause"), "");
    EXPECT_EQ(command(spotify, "set player position to 60.00"), "");
    EXPECT_EQ(state(spotify), "playing|60.0|180500");
    EXPECT_EQ(players.commands(),
              (std::vector<std::string>{"playpause", "set player position to 60.00"}));
}

// An unknown script, an unknown command, a non-numeric position and an unknown player all give
// -2741. Refusal gives -1743. A player that is not running reports "stopped|0|0" and accepts
// commands. `failing` gives -10000, and a set `reply` is returned as it is.
TEST_F(SimMediaScriptingTest, FailureSwitches) {
    const std::string syntax = "error -2741";
    EXPECT_EQ(shown(players.run("return 1")), syntax);
    EXPECT_EQ(command(music, "next track"), syntax);
    EXPECT_EQ(command(music, "set player position to soon"), syntax);
    EXPECT_EQ(state("com.example.radio"), syntax);

    players.change(music, [](Player& p) { p.refusal = SimMediaScripting::notPermitted; });
    EXPECT_EQ(state(music), "error -1743");
    players.change(music, [](Player& p) { p.running = false; });
    EXPECT_FALSE(players.isRunning(music));
    EXPECT_EQ(state(music), "stopped|0|0")
        << "a player that does not run is not asked, so it cannot refuse";
    EXPECT_EQ(command(music, "playpause"), "");

    players.change(spotify, [](Player& p) { p.failing = true; });
    EXPECT_EQ(state(spotify), "error -10000");
    players.change(spotify, [](Player& p) {
        p.failing = false;
        p.reply = "garbled";
    });
    EXPECT_EQ(state(spotify), "garbled");
}

}  // namespace
}  // namespace vz
