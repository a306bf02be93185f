#include "core/live/LiveControlSession.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vz {
namespace {

constexpr double t0 = 1000;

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
        EXPECT_EQ(LiveControlKind::fromRaw(c.raw), c.kind);
    }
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
    const std::vector<Case> cases = {
        {"fresh, pointer out", [] { return LiveControlSession(); }, t0 + 100, false, false},
        {"fresh, pointer in", [] { return LiveControlSession(); }, t0 + 100, true, false},
        {"untouched, in, 3.9 s", [] { return expandedAt(t0); }, t0 + 3.9, true, false},
        {"untouched, in, 4.0 s", [] { return expandedAt(t0); }, t0 + 4.0, true, true},
        {"untouched, out, 3.9 s", [] { return expandedAt(t0); }, t0 + 3.9, false, false},
        {"touched, out, at once",
         [] {
             auto s = expandedAt(t0);
             s.touch(t0 + 1);
             return s;
         },
         t0 + 1, false, true},
        {"touched, in, 3.9 s after the touch",
         [] {
             auto s = expandedAt(t0);
             s.touch(t0 + 1);
             return s;
         },
         t0 + 4.9, true, false},
        {"touched, in, 4.0 s after the touch",
         [] {
             auto s = expandedAt(t0);
             s.touch(t0 + 1);
             return s;
         },
         t0 + 5.0, true, true},
        {"dragging, out, a minute later",
         [] {
             auto s = expandedAt(t0);
             s.beginDrag(t0);
             return s;
         },
         t0 + 60, false, false},
        {"drag ended, in, 4.0 s after its end",
         [] {
             auto s = expandedAt(t0);
             s.beginDrag(t0);
             s.endDrag(t0 + 10);
             return s;
         },
         t0 + 14, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.make().shouldCollapse(c.at, c.pointerInside), c.collapses) << c.name;
    }
}

TEST(LiveControlSession, TouchRule) {
    EXPECT_FALSE(LiveControlSession().needsTouch(t0));
    LiveControlSession session = expandedAt(t0);
    EXPECT_TRUE(session.needsTouch(t0)) << "the first touch after expanding is always recorded";
    session.touch(t0);
    EXPECT_FALSE(session.needsTouch(t0 + 0.49));
    EXPECT_TRUE(session.needsTouch(t0 + 0.5));
}

TEST(LiveControlSession, TransitionsKeepOrChangeTheirFields) {
    // On a collapsed session drags and touches change nothing, but a drag's end still stamps.
    LiveControlSession collapsed;
    collapsed.beginDrag(t0);
    collapsed.touch(t0);
    EXPECT_EQ(collapsed, LiveControlSession());
    collapsed.endDrag(t0 + 1);
    EXPECT_EQ(collapsed.lastActivity, t0 + 1);
    EXPECT_FALSE(collapsed.dragging);

    // Collapsing keeps the last activity, so it differs from a fresh session.
    LiveControlSession session = expandedAt(t0);
    session.beginDrag(t0 + 2);
    EXPECT_TRUE(session.holdsStripOpen());
    EXPECT_TRUE(session.interacted);
    session.collapse();
    EXPECT_FALSE(session.expanded);
    EXPECT_FALSE(session.dragging);
    EXPECT_FALSE(session.interacted);
    EXPECT_EQ(session.lastActivity, t0 + 2);
    EXPECT_NE(session, LiveControlSession());

    // Expanding the same kind again starts it over.
    LiveControlSession again = expandedAt(t0, LiveControlKind::zoom);
    again.beginDrag(t0 + 1);
    again.expand(LiveControlKind::zoom, t0 + 3);
    EXPECT_EQ(again.expanded, LiveControlKind::zoom);
    EXPECT_FALSE(again.dragging);
    EXPECT_FALSE(again.interacted);
    EXPECT_EQ(again.lastActivity, t0 + 3);
}

}  // namespace
}  // namespace vz
