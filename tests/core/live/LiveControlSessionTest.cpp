/*
 * Tests LiveControlSession, the value that records which live control is expanded, whether a drag
 * is running, whether the user has interacted, and the time of the last activity. It also tests
 * LiveControlKind's raw strings, titles and symbol names. The session holds no clock: every
 * transition and query takes the current time as seconds, so the tests pass offsets from
 * startTime. shouldCollapse derives its answer from those fields and from whether the pointer is
 * inside the strip.
 */
#include "core/live/LiveControlSession.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vz {
namespace {

// Base time in seconds. Every case adds its offsets to it.
constexpr double startTime = 1000;

// Returns a session that has just expanded at the given time and has not been touched.
LiveControlSession expandedAt(double time, LiveControlKind kind = LiveControlKind::volume) {
    LiveControlSession session;
    session.expand(kind, time);
    return session;
}

TEST(LiveControlKind, RawValuesTitlesAndSymbols) {
    struct Case {
        LiveControlKind kind;
        const char* raw;
        const char* title;
        const char* symbol;
    };
    const std::vector<Case> cases = {
        {LiveControlKind::nowPlaying, "nowPlaying", "Now Playing", "play.circle"},
        {LiveControlKind::volume, "volume", "Volume", "speaker.wave.2"},
        {LiveControlKind::zoom, "zoom", "Zoom", "plus.magnifyingglass"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.kind.rawValue(), c.raw);
        EXPECT_EQ(c.kind.title(), c.title);
        EXPECT_EQ(c.kind.systemImage(), c.symbol);
        // fromRaw must invert rawValue for every kind.
        EXPECT_EQ(LiveControlKind::fromRaw(c.raw), c.kind);
    }
    // Matching is exact and case-sensitive, and an empty string gives no kind.
    EXPECT_EQ(LiveControlKind::fromRaw("NowPlaying"), std::nullopt);
    EXPECT_EQ(LiveControlKind::fromRaw("VOLUME"), std::nullopt);
    EXPECT_EQ(LiveControlKind::fromRaw(""), std::nullopt);
}

TEST(LiveControlSession, CollapseRule) {
    struct Case {
        const char* name;
        std::function<LiveControlSession()> make;
        double at;
        bool pointerInside;
        bool collapses;
    };
    // The rule, read from the cases: a collapsed session never collapses. An untouched one
    // collapses only with the pointer inside, 4.0 s after expanding. Once touched, it collapses at
    // once with the pointer outside, or 4.0 s after the touch with the pointer inside. A running
    // drag holds it open, and after the drag ends the 4 s count from the drag's end (10 + 4 = 14).
    const std::vector<Case> cases = {
        {"fresh, pointer out", [] { return LiveControlSession(); }, startTime + 100, false, false},
        {"fresh, pointer in", [] { return LiveControlSession(); }, startTime + 100, true, false},
        {"untouched, in, 3.9 s", [] { return expandedAt(startTime); }, startTime + 3.9, true,
         false},
        {"untouched, in, 4.0 s", [] { return expandedAt(startTime); }, startTime + 4.0, true, true},
        {"untouched, out, 3.9 s", [] { return expandedAt(startTime); }, startTime + 3.9, false,
         false},
        {"touched, out, at once",
         [] {
             auto s = expandedAt(startTime);
             s.touch(startTime + 1);
             return s;
         },
         startTime + 1, false, true},
        {"touched, in, 3.9 s after the touch",
         [] {
             auto s = expandedAt(startTime);
             s.touch(startTime + 1);
             return s;
         },
         startTime + 4.9, true, false},
        {"touched, in, 4.0 s after the touch",
         [] {
             auto s = expandedAt(startTime);
             s.touch(startTime + 1);
             return s;
         },
         startTime + 5.0, true, true},
        {"dragging, out, a minute later",
         [] {
             auto s = expandedAt(startTime);
             s.beginDrag(startTime);
             return s;
         },
         startTime + 60, false, false},
        {"drag ended, in, 4.0 s after its end",
         [] {
             auto s = expandedAt(startTime);
             s.beginDrag(startTime);
             s.endDrag(startTime + 10);
             return s;
         },
         startTime + 14, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.make().shouldCollapse(c.at, c.pointerInside), c.collapses) << c.name;
    }
}

TEST(LiveControlSession, TouchRule) {
    // A collapsed session never asks for a touch.
    EXPECT_FALSE(LiveControlSession().needsTouch(startTime));
    LiveControlSession session = expandedAt(startTime);
    EXPECT_TRUE(session.needsTouch(startTime))
        << "the first touch after expanding is always recorded";
    session.touch(startTime);
    // Touches are recorded at most every half second: 0.49 s after the last one none is needed, at
    // 0.5 s one is.
    EXPECT_FALSE(session.needsTouch(startTime + 0.49));
    EXPECT_TRUE(session.needsTouch(startTime + 0.5));
}

TEST(LiveControlSession, TransitionsKeepOrChangeTheirFields) {
    // On a collapsed session drags and touches change nothing, but a drag's end still stamps.
    LiveControlSession collapsed;
    // On a collapsed session, beginDrag and touch leave it equal to a fresh one.
    collapsed.beginDrag(startTime);
    collapsed.touch(startTime);
    EXPECT_EQ(collapsed, LiveControlSession());
    // endDrag stamps the time and clears dragging even with nothing expanded.
    collapsed.endDrag(startTime + 1);
    EXPECT_EQ(collapsed.lastActivity, startTime + 1);
    EXPECT_FALSE(collapsed.dragging);

    // Collapsing keeps the last activity, so it differs from a fresh session.
    LiveControlSession session = expandedAt(startTime);
    session.beginDrag(startTime + 2);
    EXPECT_TRUE(session.holdsStripOpen());
    EXPECT_TRUE(session.interacted);
    // collapse clears expanded, dragging and interacted but keeps lastActivity.
    session.collapse();
    EXPECT_FALSE(session.expanded);
    EXPECT_FALSE(session.dragging);
    EXPECT_FALSE(session.interacted);
    EXPECT_EQ(session.lastActivity, startTime + 2);
    EXPECT_NE(session, LiveControlSession());

    // Expanding the same kind again starts it over.
    LiveControlSession again = expandedAt(startTime, LiveControlKind::zoom);
    again.beginDrag(startTime + 1);
    // Re-expanding the same kind drops the running drag and the interaction and restamps the time
    // to 3 s.
    again.expand(LiveControlKind::zoom, startTime + 3);
    EXPECT_EQ(again.expanded, LiveControlKind::zoom);
    EXPECT_FALSE(again.dragging);
    EXPECT_FALSE(again.interacted);
    EXPECT_EQ(again.lastActivity, startTime + 3);
}

}  // namespace
}  // namespace vz
