/*
 * Tests LiveModel, which decides which live controls (now playing, volume, zoom) are available and
 * keeps at most one expanded through a LiveControlSession. While a control is expanded, the model
 * polls the player, throttles volume writes and seek previews, and presses zoom menu items. The
 * fixture drives it with a ManualLoop that is both its loop and its clock, plus simulated media
 * scripting and audio hardware. Work goes out on the model's service queue and audio queue and
 * comes back through the loop, so settle() drains all three until nothing more runs. Results are
 * read through published values with get() and counted through subscriptions and callbacks.
 */
#include "core/live/LiveModel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <string>
#include <vector>

#include "core/base/ManualLoop.hpp"
#include "core/live/LiveControlMetrics.hpp"
#include "platform/sim/SimAudioHardware.hpp"
#include "platform/sim/SimMediaScripting.hpp"

namespace vz {
namespace {

using Kinds = std::vector<LiveControlKind>;
using Player = SimMediaScripting::Player;
// Identifier of the music player the fixture adds. runMusic and the position checks look the
// player up by it.
const std::string music = "com.apple.Music";
// The frontmost app whose View menu gives the zoom buttons. The editor below has no zoom support.
const std::optional<std::string> preview = std::string(PreviewZoom::bundleID);
const std::optional<std::string> editor = std::string("com.example.editor");

// Builds a View menu item with a keyboard shortcut, the shape refresh reads zoom buttons from.
MenuItemInfo viewItem(const std::string& title, const std::string& key) {
    MenuItemInfo::Fields fields;
    fields.title = title;
    fields.menu = "View";
    fields.path = std::vector<std::string>{"View", title};
    fields.cmdChar = key;
    fields.hasShortcut = true;
    fields.menuIndex = 4;
    return MenuItemInfo(fields);
}

const std::vector<MenuItemInfo> previewMenus = {
    viewItem("Actual Size", "0"), viewItem("Zoom In", "+"), viewItem("Zoom Out", "-")};

class LiveModelTest : public ::testing::Test {
  protected:
    ManualLoop loop;
    double playerTime = 0;
    // The player's clock reads playerTime, so tests move playback by hand: position 30 reads as 31
    // after playerTime += 1.
    std::shared_ptr<SimMediaScripting> players =
        std::make_shared<SimMediaScripting>([this] { return playerTime; });
    // The tests address device 73 with channels 1 and 2 and expect it to start at volume 0.45.
    std::shared_ptr<SimAudioHardware> audio = SimAudioHardware::demo();
    std::unique_ptr<LiveModel> model;
    int availabilityChanges = 0;
    int sessionChanges = 0;
    Subscription sessionWatch;
    std::vector<std::pair<std::vector<std::string>, std::string>> presses;

    void SetUp() override {
        Player player = SimMediaScripting::music();
        // The player starts playing at 30 s of a 200 s track, which the first now-playing read
        // reports.
        player.track = SimMediaScripting::Track{"Song", "Band", 200};
        player.position = 30;
        player.playing = true;
        players->add(player);
        // The same ManualLoop serves as loop and clock, so loop.advance both moves time and fires
        // the model's timers.
        model = std::make_unique<LiveModel>(LiveModel::Dependencies{
            .loop = loop,
            .clock = loop,
            .scripting = players,
            .volumeControl = VolumeControl(audio),
        });
        model->onAvailabilityChanged = [this] { ++availabilityChanges; };
        model->pressMenuItem = [this](const std::vector<std::string>& path,
                                      const std::string& title) {
            presses.emplace_back(path, title);
        };
        // The subscription is held in a member so it stays alive for the whole test.
        sessionWatch = model->session().subscribe([this](const auto&) { ++sessionChanges; });
    }

    void runMusic(bool running) {
        players->change(music, [&](Player& p) { p.running = running; });
    }

    // Runs what the queues and the loop hold until nothing more moves.
    void settle() {
        // Each empty sync returns once its queue has reached it. runPending then runs what those
        // queues posted back, and the loop ends on a pass that runs nothing.
        while (true) {
            model->service().queue().sync([] {});
            model->audioQueue().sync([] {});
            if (loop.runPending() == 0) {
                return;
            }
        }
    }

    // Volume writes that reached channel 1 (each write goes to both channels).
    std::vector<float> written() {
        std::vector<float> out;
        // Only channel 1 is counted so that each write appears once.
        for (const auto& w : audio->writes()) {
            if (w.element == 1) {
                out.push_back(w.volume);
            }
        }
        return out;
    }

    const LiveControlSession& session() { return model->session().get(); }
};

// ---- Availability ------------------------------------------------------------------------------

TEST_F(LiveModelTest, ListsWhatIsAvailableInOrderAndTellsOncePerChange) {
    runMusic(true);
    // The zoom buttons come straight from the menus passed in, while availability is still being
    // checked on the service queue.
    model->refresh(preview, previewMenus);
    EXPECT_EQ(model->zoomButtons()->size(), 3u) << "the zoom buttons are published at once";
    EXPECT_TRUE(model->isCheckingAvailability());
    settle();
    // The list is ordered now playing, volume, zoom, and one change produces one notification.
    EXPECT_EQ(model->available().get(),
              (Kinds{LiveControlKind::nowPlaying, LiveControlKind::volume, LiveControlKind::zoom}));
    EXPECT_EQ(availabilityChanges, 1);
    model->refresh(preview, previewMenus);
    settle();
    EXPECT_EQ(availabilityChanges, 1) << "the same list again is no change";

    // Two refreshes in a row: only the second check's answer is published.
    runMusic(false);
    // The first check's answer arrives after the second refresh and is dropped, leaving only
    // volume for the editor with the player stopped.
    model->refresh(preview, previewMenus);
    model->refresh(editor, {});
    settle();
    EXPECT_EQ(model->available().get(), (Kinds{LiveControlKind::volume}));
    EXPECT_EQ(availabilityChanges, 2);
    EXPECT_FALSE(model->isCheckingAvailability());

    // Without a default output, volume is no longer available either.
    audio->setDefaultOutput(std::nullopt);
    model->refresh(editor, {});
    settle();
    EXPECT_TRUE(model->available()->empty());
}

TEST_F(LiveModelTest, AControlThatIsNoLongerAvailableCollapsesUnlessDragged) {
    model->refresh(preview, previewMenus);
    settle();
    model->expand(LiveControlKind::zoom);
    // The expanded zoom control disappears from the list, so the session collapses.
    model->refresh(editor, {});
    settle();
    EXPECT_FALSE(session().expanded);

    model->expand(LiveControlKind::volume);
    model->dragChanged(true);
    // The list becomes empty, yet the dragged volume control stays expanded.
    audio->setDefaultOutput(std::nullopt);
    model->refresh(editor, {});
    settle();
    EXPECT_EQ(session().expanded, LiveControlKind::volume) << "a running drag keeps it";
    EXPECT_TRUE(model->available()->empty());
}

// ---- Expand, poll, collapse --------------------------------------------------------------------

TEST_F(LiveModelTest, ExpandingTheVolumeReadsItOrCollapses) {
    model->expand(LiveControlKind::volume);
    EXPECT_EQ(session().expanded, LiveControlKind::volume);
    // Expanding reads the volume at once, without waiting for a settle.
    EXPECT_FLOAT_EQ(*model->volume().get(), 0.45f);

    // With channel 2 not settable, the read fails: no volume is published and the control does not
    // stay open.
    audio->setChannel(73, 2, SimAudioHardware::Channel{.settable = false});
    model->expand(LiveControlKind::volume);
    EXPECT_EQ(model->volume().get(), std::nullopt);
    EXPECT_FALSE(session().expanded) << "no settable device: collapsed at once";
}

TEST_F(LiveModelTest, NowPlayingPollsEverySecondAndCollapsesWhenThePlayerGoes) {
    runMusic(true);
    model->refresh(editor, {});
    settle();
    ASSERT_EQ(model->available()->front(), LiveControlKind::nowPlaying);
    const int changes = availabilityChanges;

    model->expand(LiveControlKind::nowPlaying);
    // Expanding starts the poll but publishes nothing until the first script answer comes back.
    EXPECT_EQ(model->nowPlaying().get(), std::nullopt) << "none until the first read";
    EXPECT_TRUE(model->isPolling());
    settle();
    // The fields are the player, whether it is playing, the position and the duration, matching
    // SetUp's 30 of 200 s.
    EXPECT_EQ(model->nowPlaying().get(), (NowPlaying{MediaPlayer::music, true, 30, 200}));
    const std::size_t reads = players->scripts().size();

    playerTime += 1;
    // Polls fire on the loop's clock: nothing at 0.999 s, one read at 1.000 s, which shows the new
    // position 31.
    loop.advance(0.999);
    settle();
    EXPECT_EQ(players->scripts().size(), reads) << "not before a second has passed";
    loop.advance(0.001);
    settle();
    EXPECT_EQ(players->scripts().size(), reads + 1);
    EXPECT_EQ(model->nowPlaying().get()->position, 31);

    // While the slider is dragged the reads go on but the shown state stays.
    model->dragChanged(true);
    // The player is now at 32, but the shown position stays at 31 while the drag runs.
    playerTime += 1;
    loop.advance(1);
    settle();
    EXPECT_EQ(players->scripts().size(), reads + 2);
    EXPECT_EQ(model->nowPlaying().get()->position, 31);
    model->dragChanged(false);

    runMusic(false);
    loop.advance(1);
    settle();
    // When a poll finds the player gone, the model collapses, stops polling, clears now playing
    // and drops that kind from the list with exactly one notification.
    EXPECT_FALSE(session().expanded);
    EXPECT_FALSE(model->isPolling());
    EXPECT_EQ(model->nowPlaying().get(), std::nullopt);
    EXPECT_EQ(model->available().get(), (Kinds{LiveControlKind::volume}));
    EXPECT_EQ(availabilityChanges, changes + 1);
    const std::size_t after = players->scripts().size();
    // After 5 more seconds no further script has run.
    loop.advance(5);
    settle();
    EXPECT_EQ(players->scripts().size(), after) << "the poll ended";
}

TEST_F(LiveModelTest, ExpandingAnotherControlOrCollapsingStopsThePoll) {
    runMusic(true);
    model->expand(LiveControlKind::nowPlaying);
    settle();
    // Switching to zoom stops the poll at once, before any settle.
    model->expand(LiveControlKind::zoom);
    EXPECT_FALSE(model->isPolling());
    const std::size_t reads = players->scripts().size();
    loop.advance(3);
    settle();
    EXPECT_EQ(players->scripts().size(), reads);

    model->collapse();
    EXPECT_FALSE(session().expanded);
    const int changes = sessionChanges;
    const LiveControlSession before = session();
    // A second collapse publishes nothing, so subscribers see no change.
    model->collapse();
    EXPECT_EQ(sessionChanges, changes) << "collapsing nothing changes nothing";
    EXPECT_EQ(session(), before);
}

// ---- Volume ------------------------------------------------------------------------------------

TEST_F(LiveModelTest, VolumeWritesAreCappedAtThirtyASecondAndTheLastValueArrives) {
    model->expand(LiveControlKind::volume);
    model->dragChanged(true);
    const int sessionBefore = sessionChanges;
    float last = 0;
    // 120 values over one second at 120 per second. The cap lets about one write through every
    // 1/30 s, hence the range of 29 to 32 writes.
    for (int i = 1; i <= 120; ++i) {
        last = static_cast<float>(i) / 200;
        model->setVolume(last);
        loop.advance(1.0 / 120);
    }
    settle();
    const auto writes = written();
    EXPECT_GE(writes.size(), 29u);
    EXPECT_LE(writes.size(), 32u);
    // Touches are recorded at most every 0.5 s, so one second of dragging changes the session at
    // most three times.
    EXPECT_LE(sessionChanges - sessionBefore, 3) << "touches at most twice a second";
    EXPECT_FLOAT_EQ(*model->volume().get(), 0.45f) << "nothing is published during a drag";

    // The last value was already written by a trailing write while the slider was held; the
    // release still shows it instead of the volume from before the drag.
    model->dragChanged(false);
    settle();
    EXPECT_FALSE(model->volumeTrailingScheduled());
    EXPECT_EQ(model->pendingVolume(), std::nullopt);
    EXPECT_FLOAT_EQ(written().back(), last);
    EXPECT_FLOAT_EQ(*model->volume().get(), last);
    EXPECT_FLOAT_EQ(audio->channel(73, 2)->volume, last);
}

TEST_F(LiveModelTest, AVolumeAfterQuietIsWrittenAtOnceAndADragEndFlushes) {
    model->expand(LiveControlKind::volume);
    // A volume set after a quiet spell is written without waiting for the limiter.
    model->setVolume(0.2f);
    settle();
    EXPECT_EQ(written(), (std::vector<float>{0.2f}));
    EXPECT_FLOAT_EQ(*model->volume().get(), 0.2f) << "a written volume is shown";

    // Setting the wall clock back stalls nothing: the limit runs on monotonic time.
    loop.setWallClock(Date{1'000'000'000.0});
    // 0.04 s of monotonic time is past the 1/30 s (about 0.033 s) spacing, so 0.3 is written at
    // once despite the wall-clock jump.
    loop.advance(0.04);
    model->setVolume(0.3f);
    settle();
    EXPECT_EQ(written(), (std::vector<float>{0.2f, 0.3f}));

    model->dragChanged(true);
    // 0.4 comes inside the spacing, so it waits for a trailing write.
    model->setVolume(0.4f);
    EXPECT_TRUE(model->volumeTrailingScheduled());
    // Ending the drag cancels the trailing timer, writes the waiting value and publishes it at
    // once.
    model->dragChanged(false);
    EXPECT_FALSE(model->volumeTrailingScheduled());
    EXPECT_FLOAT_EQ(*model->volume().get(), 0.4f) << "published at once";
    model->setVolume(0.5f);
    settle();
    EXPECT_EQ(written(), (std::vector<float>{0.2f, 0.3f, 0.4f, 0.5f}))
        << "after a drag end the next event is written at once";
    // Nothing further is written a second later, so the flush did not also leave a trailing write.
    loop.advance(1);
    settle();
    EXPECT_EQ(written().size(), 4u);
}

TEST_F(LiveModelTest, AFailedVolumeWritePublishesNothing) {
    model->expand(LiveControlKind::volume);
    // Channel 1 refuses writes, so the published volume stays at the value read on expand.
    audio->setChannel(73, 1, SimAudioHardware::Channel{.volume = 0.45f, .refusesWrites = true});
    model->setVolume(0.9f);
    settle();
    EXPECT_FLOAT_EQ(*model->volume().get(), 0.45f);
}

TEST_F(LiveModelTest, AnOpenVolumeControlFollowsChangesMadeOutside) {
    const auto outside = [&](float volume) {
        // Sets both channels the way an outside change would, then settles.
        for (AudioHardware::Element channel : {1u, 2u}) {
            audio->setChannel(73, channel, SimAudioHardware::Channel{.volume = volume});
        }
        settle();
    };
    outside(0.6f);
    // While collapsed, the model does not observe the hardware.
    EXPECT_EQ(model->volume().get(), std::nullopt) << "closed: nothing is read";

    model->expand(LiveControlKind::volume);
    outside(0.7f);
    EXPECT_FLOAT_EQ(*model->volume().get(), 0.7f);

    // While the slider is held, or its own writes are on their way, its value stands.
    model->dragChanged(true);
    outside(0.1f);
    EXPECT_FLOAT_EQ(*model->volume().get(), 0.7f);
    model->dragChanged(false);
    // The audio queue is held so that the outside change lands while the write is still queued.
    std::promise<void> release;
    // The queue is blocked until release is set, so the model's write of 0.3 is still waiting when
    // the outside change to 0.9 arrives.
    model->audioQueue().async([held = release.get_future().share()] { held.wait(); });
    model->setVolume(0.3f);
    audio->setChannel(73, 1, SimAudioHardware::Channel{.volume = 0.9f});
    loop.runPending();
    // While its own write is pending, the model ignores outside notices. After the write lands,
    // 0.3 is shown rather than 0.9.
    EXPECT_FLOAT_EQ(*model->volume().get(), 0.7f) << "the outside change waits for the write";
    release.set_value();
    settle();
    EXPECT_FLOAT_EQ(*model->volume().get(), 0.3f);

    // The output device goes away: the control closes.
    audio->setDefaultOutput(std::nullopt);
    settle();
    EXPECT_FALSE(session().expanded);
}

TEST_F(LiveModelTest, NoChangeNoticeReachesAModelThatIsGone) {
    model->expand(LiveControlKind::volume);
    // Destroying the model removes its hardware observers, so the change below posts nothing to
    // the loop.
    model.reset();
    audio->setChannel(73, 1, SimAudioHardware::Channel{.volume = 0.2f});
    EXPECT_EQ(loop.runPending(), 0u) << "the model stopped observing";
}

// ---- Seeks -------------------------------------------------------------------------------------

TEST_F(LiveModelTest, PreviewsGiveWayToTheSeekIssuedAfterThem) {
    runMusic(true);
    // The first preview's turn comes after the seek was issued: only the seek is sent.
    model->previewSeek(10);
    model->previewSeek(11);
    EXPECT_TRUE(model->scrubTrailingScheduled());
    model->previewSeek(12);
    model->seek(20);
    EXPECT_FALSE(model->scrubTrailingScheduled());
    settle();
    EXPECT_EQ(players->commands(), (std::vector<std::string>{"set player position to 20.00"}));

    // The first preview had its turn before the seek: it is sent, then the seek.
    model->previewSeek(40);
    // runPending lets preview 40 start. Previews 41 and 42 then fall within the preview spacing,
    // and seek(50) replaces them.
    loop.runPending();
    loop.advance(0.03);
    model->previewSeek(41);
    model->previewSeek(42);
    model->seek(50);
    settle();
    EXPECT_EQ(players->commands(), (std::vector<std::string>{"set player position to 20.00",
                                                             "set player position to 40.00",
                                                             "set player position to 50.00"}));
    EXPECT_EQ(players->player(music)->position, 50);
}

TEST_F(LiveModelTest, PreviewsAreCappedAtTenASecondWithATrailingOne) {
    runMusic(true);
    // 30 previews over 0.3 s at the cap of ten a second give three to five commands, and the
    // trailing one carries the last value, 29.
    for (int i = 0; i < 30; ++i) {
        model->previewSeek(i);
        loop.advance(0.01);
        settle();
    }
    settle();
    loop.advance(0.2);
    settle();
    const auto commands = players->commands();
    EXPECT_GE(commands.size(), 3u);
    EXPECT_LE(commands.size(), 5u);
    EXPECT_EQ(commands.back(), "set player position to 29.00") << "the last preview arrives";
}

TEST_F(LiveModelTest, OnlyTheNewestOfTwoCommitsIsSentUnlessTheFirstStarted) {
    runMusic(true);
    // Neither commit had started, so only the newer one, 40, is sent.
    model->seek(30);
    model->seek(40);
    settle();
    EXPECT_EQ(players->commands(), (std::vector<std::string>{"set player position to 40.00"}));

    model->seek(60);
    // Once 60's script has started, it is sent, and 70 follows it.
    loop.runPending();  // its turn: the script is under way
    model->seek(70);
    settle();
    EXPECT_EQ(players->commands(), (std::vector<std::string>{"set player position to 40.00",
                                                             "set player position to 60.00",
                                                             "set player position to 70.00"}));
}

TEST_F(LiveModelTest, SeekAndPlayPauseShowTheirEffectAtOnce) {
    runMusic(true);
    model->expand(LiveControlKind::nowPlaying);
    settle();
    model->seek(90);
    // The seek shows its position before the script runs and counts as an interaction.
    EXPECT_EQ(model->nowPlaying().get()->position, 90);
    EXPECT_TRUE(session().interacted);

    players->change(music, [](Player& p) { p.failing = true; });
    model->playPause();
    EXPECT_FALSE(model->nowPlaying().get()->isPlaying) << "flipped before the script ran";
    // The script fails, and the shown state stays flipped.
    settle();
    EXPECT_FALSE(model->nowPlaying().get()->isPlaying);
}

// ---- Zoom --------------------------------------------------------------------------------------

TEST_F(LiveModelTest, AZoomPressTouchesAndPressesItsMenuPath) {
    model->refresh(preview, previewMenus);
    settle();
    model->expand(LiveControlKind::zoom);
    EXPECT_FALSE(session().interacted);
    // A press records an interaction, then hands the item's menu path and its shortcut character
    // "+" to pressMenuItem.
    model->pressZoom(model->zoomButtons()->back());
    EXPECT_TRUE(session().interacted);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].first, (std::vector<std::string>{"View", "Zoom In"}));
    EXPECT_EQ(presses[0].second, "+");

    // With no callback set, a press does nothing and does not fail.
    model->pressMenuItem = nullptr;
    model->pressZoom(model->zoomButtons()->front());
    EXPECT_EQ(presses.size(), 1u) << "without the callback nothing happens";
}

TEST_F(LiveModelTest, AnswersAfterTheModelIsGoneChangeNothing) {
    runMusic(true);
    model->refresh(preview, previewMenus);
    model->expand(LiveControlKind::nowPlaying);
    model->setVolume(0.7f);
    model->seek(12);
    // The model is destroyed while the refresh, poll, volume write and seek are still in flight.
    model.reset();
    loop.runPending();
    // Answers arriving later never reach the availability callback.
    EXPECT_EQ(availabilityChanges, 0);
    EXPECT_FLOAT_EQ(audio->channel(73, 1)->volume, 0.7f) << "a queued write still arrives";
}

TEST(LiveControlMetrics, RowWidths) {
    // Every character is 8.5 points wide, so "Zoom" measures 34.
    const StripLayout::TextWidth perCharacter = [](std::string_view text,
                                                   const StripMetrics::Font&) {
        return 8.5 * static_cast<double>(text.size());
    };
    // Now playing and volume rows have a fixed width of 400 whatever the text measures.
    EXPECT_EQ(LiveControlMetrics::rowWidthFor(LiveControlKind::nowPlaying, perCharacter), 400);
    EXPECT_EQ(LiveControlMetrics::rowWidthFor(LiveControlKind::volume, perCharacter), 400);
    // "Zoom" 34, steps "Zoom Out" 68+44, "Actual Size" 94+44, "Zoom In" 60+44.
    EXPECT_EQ(LiveControlMetrics::zoomNaturalWidth(perCharacter),
              34 + 21 + 20 + 112 + 138 + 104 + 12 + 32 + 16);
    // The zoom row's natural width, 489, lies within the row's limits and is used as it is.
    EXPECT_EQ(LiveControlMetrics::rowWidthFor(LiveControlKind::zoom, perCharacter), 489);

    const StripLayout::TextWidth none = [](std::string_view, const StripMetrics::Font&) {
        return 0.0;
    };
    const StripLayout::TextWidth wide = [](std::string_view, const StripMetrics::Font&) {
        return 400.0;
    };
    const StripLayout::TextWidth broken = [](std::string_view, const StripMetrics::Font&) {
        return std::nan("");
    };
    // The zoom row is kept between 320 and 620. Zero-width text gives the minimum, 400-point text
    // the maximum, and a NaN measurement also gives the minimum.
    EXPECT_EQ(LiveControlMetrics::rowWidthFor(LiveControlKind::zoom, none), 320);
    EXPECT_EQ(LiveControlMetrics::rowWidthFor(LiveControlKind::zoom, wide), 620);
    EXPECT_EQ(LiveControlMetrics::rowWidthFor(LiveControlKind::zoom, broken), 320);
}

}  // namespace
}  // namespace vz
