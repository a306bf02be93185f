/*
 * Tests NowPlayingService in two layers. The first layer covers its static helpers: parsing a
 * "state|position|duration" reply, formatting clocks, building script text and mapping script
 * results to outcomes. The second layer is a fixture that runs the service against
 * SimMediaScripting on a ManualLoop. The simulator reads the fixture's `time` field as its clock,
 * so a test moves playback forward by adding to it. The service answers through callbacks posted
 * to the loop, and answer() pumps the loop until one arrives. Each test needs answer() before
 * checking any result.
 */
#include "core/live/NowPlayingService.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/base/ManualLoop.hpp"
#include "core/base/Text.hpp"
#include "platform/sim/SimMediaScripting.hpp"

namespace vz {
namespace {

using Player = SimMediaScripting::Player;

// Each row pairs a raw reply and the player asked with the expected parse. The rows show that a
// decimal comma is read and the state word matches in any case. Spotify's duration is divided by
// 1000 (180000 -> 180), but Music's is not. Negative or nan values clamp to 0, spaces and tabs
// around fields are trimmed, and "stopped" counts as not playing. A field count other than three,
// an empty or malformed number, or a trailing newline gives nullopt.
TEST(NowPlayingService, ParsesStateReplies) {
    struct Case {
        const char* reply;
        MediaPlayer player;
        std::optional<NowPlaying> expected;
    };
    const auto state = [](MediaPlayer player, bool playing, double position, double duration) {
        return std::optional(NowPlaying{player, playing, position, duration});
    };
    const MediaPlayer music = MediaPlayer::music;
    const MediaPlayer spotify = MediaPlayer::spotify;
    const std::vector<Case> cases = {
        {"playing|12,5|200", music, state(music, true, 12.5, 200)},
        {"Playing|1|2", music, state(music, true, 1, 2)},
        {"paused|1|2", music, state(music, false, 1, 2)},
        {"paused|3|180000", spotify, state(spotify, false, 3, 180)},
        {"paused|3|180000", music, state(music, false, 3, 180000)},
        {"playing|-3|10", music, state(music, true, 0, 10)},
        {"playing|3|-10", music, state(music, true, 3, 0)},
        {"playing|3|nan", music, state(music, true, 3, 0)},
        {" playing | 4,25 |\t245,0 ", music, state(music, true, 4.25, 245)},
        {"stopped|0|0", music, state(music, false, 0, 0)},
        {"playing|1", music, std::nullopt},
        {"playing|1|2|3", music, std::nullopt},
        {"playing||2", music, std::nullopt},
        {"playing|x|2", music, std::nullopt},
        {"playing|1x|2", music, std::nullopt},
        {"playing|1|2\n", music, std::nullopt},
        {"playing|1,5,5|2", music, std::nullopt},
        {"", music, std::nullopt},
    };
    for (const auto& c : cases) {
        // Streaming the reply names the failing row in the test output.
        EXPECT_EQ(NowPlayingService::parse(c.reply, c.player), c.expected) << c.reply;
    }
}

// Under an hour the format is m:ss, and from 3600 on it is h:mm:ss with hours unbounded (360000 ->
// 100:00:00). Fractions are dropped rather than rounded (59.9 -> 0:59). Negative, infinite, nan
// and huge values all give 0:00.
TEST(NowPlayingService, ClockAndTimeText) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, const char*>> cases = {
        {0, "0:00"},       {59.9, "0:59"},    {61, "1:01"},           {3599.99, "59:59"},
        {3600, "1:00:00"}, {3725, "1:02:05"}, {360000, "100:00:00"},  {-5, "0:00"},
        {inf, "0:00"},     {-inf, "0:00"},    {std::nan(""), "0:00"}, {1e30, "0:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(NowPlayingService::clock(seconds), text) << seconds;
    }
    // timeText joins the two clocks with " / ".
    EXPECT_EQ(NowPlayingService::timeText(75, 3725), "1:15 / 1:02:05");
}

// The state script checks that the application is running before telling it. When it is not
// running, the script returns "stopped|0|0", which parse reads as a stopped state. If position or
// duration cannot be read, both fall back to 0.
TEST(NowPlayingService, ScriptsAndSeekCommands) {
    EXPECT_EQ(NowPlayingService::stateScript(MediaPlayer::spotify),
              "if application id \"com.spotify.client\" is running then\n"
              "    tell application id \"com.spotify.client\"\n"
              "        set s to player state as text\n"
              "        try\n"
              "            set p to player position\n"
              "            set d to duration of current track\n"
              "        on error\n"
              "            set p to 0\n"
              "            set d to 0\n"
              "        end try\n"
              "        return s & \"|\" & p & \"|\" & d\n"
              "    end tell\n"
              "end if\n"
              "return \"stopped|0|0\"");
    // A command script returns an empty string, so success carries no reply to parse.
    EXPECT_EQ(NowPlayingService::commandScript(MediaPlayer::music, "playpause"),
              "if application id \"com.apple.Music\" is running then\n"
              "    tell application id \"com.apple.Music\"\n"
              "        playpause\n"
              "    end tell\n"
              "end if\n"
              "return \"\"");
    // Seek positions print with two decimals, and a negative position clamps to 0.
    EXPECT_EQ(NowPlayingService::seekCommand(12.5), "set player position to 12.50");
    EXPECT_EQ(NowPlayingService::seekCommand(-3), "set player position to 0.00");
    EXPECT_EQ(NowPlayingService::seekCommand(7), "set player position to 7.00");
}

// A value, or no value (read as empty text), is a success. Codes -1743 and -1744 are denied, and
// any other code or a missing code is failed.
TEST(NowPlayingService, ScriptOutcomes) {
    using Error = MediaScripting::ScriptError;
    const std::vector<std::pair<MediaScripting::Result, ScriptOutcome>> cases = {
        {std::optional<std::string>("x"), ScriptOutcome::success("x")},
        {std::optional<std::string>(), ScriptOutcome::success("")},
        {unexpected(Error{-1743}), ScriptOutcome::denied()},
        {unexpected(Error{-1744}), ScriptOutcome::denied()},
        {unexpected(Error{-1728}), ScriptOutcome::failed()},
        {unexpected(Error{std::nullopt}), ScriptOutcome::failed()},
    };
    for (const auto& [result, outcome] : cases) {
        EXPECT_EQ(ScriptOutcome::of(result), outcome);
    }
}

class NowPlayingServiceRun : public ::testing::Test {
  protected:
    ManualLoop loop;
    // The simulator's clock lambda reads this field. Advancing it moves a playing track's
    // position.
    double time = 0;
    std::shared_ptr<SimMediaScripting> players =
        std::make_shared<SimMediaScripting>([this] { return time; });
    // Declared after loop and players, so both exist before the service is built from them.
    NowPlayingService service{players, loop};

    // Music replies with a decimal comma. Both players' tracks have fixed durations, and the run
    // tests check them: 200 for Music, 180 for Spotify.
    void SetUp() override {
        Player music = SimMediaScripting::music();
        music.track = SimMediaScripting::Track{"Song", "Band", 200};
        music.decimalComma = true;
        players->add(music);
        Player spotify = SimMediaScripting::spotify();
        spotify.track = SimMediaScripting::Track{"Tune", "Group", 180};
        players->add(spotify);
    }

    void run(const std::string& id, bool running) {
        // The player is looked up by bundle id.
        players->change(id, [&](Player& p) { p.running = running; });
    }

    // Waits for the service's answer on the main loop.
    template <class T, class Start>
    T answer(Start start) {
        std::optional<T> out;
        start([&](T value) { out = std::move(value); });
        // A false return from waitForPosted means no answer can still come. The test then records
        // a failure and returns a default T instead of looping forever.
        while (!out) {
            if (!loop.waitForPosted()) {
                ADD_FAILURE() << "no answer";
                return T{};
            }
        }
        return *out;
    }
    std::optional<MediaPlayer> chosen() {
        return answer<std::optional<MediaPlayer>>(
            [&](auto done) { service.availablePlayer(std::move(done)); });
    }
    std::optional<NowPlaying> state() {
        return answer<std::optional<NowPlaying>>(
            [&](auto done) { service.state(std::move(done)); });
    }
    bool playPause() {
        return answer<bool>([&](auto done) { service.playPause(std::move(done)); });
    }
};

// With nothing running, no player is chosen, and state and playPause both fail without running any
// script. Music is preferred whenever it runs. Once a refusal marks a player as denied, it stays
// skipped even after the refusal is cleared. When both players are denied, no script runs at all.
TEST_F(NowPlayingServiceRun, ChoosesMusicFirstAndRemembersARefusal) {
    EXPECT_EQ(chosen(), std::nullopt);
    EXPECT_EQ(state(), std::nullopt);
    EXPECT_FALSE(playPause());
    EXPECT_TRUE(players->scripts().empty()) << "no script runs without a player";

    run("com.spotify.client", true);
    EXPECT_EQ(chosen(), MediaPlayer::spotify);
    run("com.apple.Music", true);
    EXPECT_EQ(chosen(), MediaPlayer::music) << "Music wins while it runs";

    players->change("com.apple.Music", [](Player& p) { p.refusal = -1743; });
    EXPECT_EQ(state(), std::nullopt);
    // The refusal in a state read is what records Music as denied.
    EXPECT_EQ(service.deniedPlayers(), std::set{MediaPlayer::music});
    players->change("com.apple.Music", [](Player& p) { p.refusal.reset(); });
    EXPECT_EQ(chosen(), MediaPlayer::spotify) << "a refused player stays skipped";
    const auto spotify = state();
    ASSERT_TRUE(spotify);
    EXPECT_EQ(spotify->player, MediaPlayer::spotify);
    EXPECT_DOUBLE_EQ(spotify->duration, 180) << "Spotify's milliseconds";

    players->change("com.spotify.client", [](Player& p) { p.refusal = -1744; });
    EXPECT_FALSE(playPause());
    EXPECT_EQ(chosen(), std::nullopt);
    // The script count is recorded here to prove that the next state() adds none.
    const std::size_t ran = players->scripts().size();
    EXPECT_EQ(state(), std::nullopt);
    EXPECT_EQ(players->scripts().size(), ran) << "both refused: no script runs";
}

// Reads the comma reply, follows the clock and sends commands. Playback moves with `time`: 12.5 +
// 2 = 14.5.
TEST_F(NowPlayingServiceRun, ReadsAndDrivesThePlayer) {
    run("com.apple.Music", true);
    players->change("com.apple.Music", [](Player& p) {
        p.playing = true;
        p.position = 12.5;
    });
    EXPECT_EQ(state(), (NowPlaying{MediaPlayer::music, true, 12.5, 200}))
        << "the reply with a decimal comma reads";
    time += 2;
    EXPECT_EQ(state()->position, 14.5) << "a playing track moves on";

    EXPECT_TRUE(playPause());
    EXPECT_FALSE(players->player("com.apple.Music")->playing);
    // seek also answers through the loop, with true on success.
    EXPECT_TRUE(answer<bool>([&](auto done) { service.seek(61.25, std::move(done)); }));
    EXPECT_EQ(state(), (NowPlaying{MediaPlayer::music, false, 61.25, 200}));
    // commands() lists only the command and seek lines sent, not the state reads between them.
    EXPECT_EQ(players->commands(),
              (std::vector<std::string>{"playpause", "set player position to 61.25"}));

    // A failing script or a reply that does not read changes nothing and gives no state.
    players->change("com.apple.Music", [](Player& p) { p.failing = true; });
    EXPECT_EQ(state(), std::nullopt);
    EXPECT_FALSE(playPause());
    players->change("com.apple.Music", [](Player& p) {
        p.failing = false;
        p.reply = "playing|soon|200";
    });
    EXPECT_EQ(state(), std::nullopt);
    // A failing script or an unreadable reply is not a refusal. Music is not marked denied and is
    // still chosen.
    EXPECT_TRUE(service.deniedPlayers().empty());
    EXPECT_EQ(chosen(), MediaPlayer::music);
}

// The player name from standIn is filtered and cut on the service's queue.
TEST_F(NowPlayingServiceRun, AStandInPlayersNameIsOneCleanShortLine) {
    run("com.apple.Music", true);
    // A program on the bus names itself: line breaks, terminal escapes, a bell, an override that
    // reverses what follows, and two million characters after them.
    const std::string hostile =
        "Report\u202Egnp.exe\a\x1B[31m\nPlayer\t" + std::string(2'000'000, 'x');
    // The name carries control characters, an escape, a bidirectional override and two million 'x'
    // characters.
    players->change("com.apple.Music", [&](Player& p) { p.standIn = hostile; });
    const auto shown = state();
    // ASSERT stops the test before a missing name would be dereferenced.
    ASSERT_TRUE(shown && shown->playerName);
    // In the expected text, the bell, escape byte and override are removed while the visible
    // "[31m" stays. The newline and tab each become one space, and the text ends in an ellipsis.
    EXPECT_EQ(*shown->playerName, "Reportgnp.exe[31m Player xxxxxx…")
        << "cut and cleaned on the service's queue, before the model holds it";
    // The cut is measured in characters, not bytes, and the ellipsis counts toward
    // maxPlayerNameLength.
    EXPECT_EQ(Text::characterCount(*shown->playerName), NowPlayingService::maxPlayerNameLength);

    players->change("com.apple.Music", [](Player& p) { p.standIn = "\n\a\u202E "; });
    // A name that is left empty after filtering gives no playerName at all.
    EXPECT_EQ(state()->playerName, std::nullopt) << "nothing left to show: the player's own name";
}

}  // namespace
}  // namespace vz
