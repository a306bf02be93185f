// The strip's window shows what it holds, whether or not a compositor keeps it mapped.
#include <QWidget>

#include "app/StripContainerView.hpp"
#include "app/StripPanelFixture.hpp"
#include "ui/strip/StripView.hpp"

namespace vz::test {
namespace {

TEST_F(StripPanelTest, TheOpenStripShowsItsContentWithAndWithoutACompositor) {
    for (const bool composited : {true, false}) {
        compositor->setRunning(composited);
        makePanel();
        open();
        EXPECT_EQ(controller->panel().compositing(), composited);
        EXPECT_TRUE(controller->panel().isVisible()) << composited;
        EXPECT_TRUE(controller->container().isVisible()) << composited;
        EXPECT_TRUE(controller->view().isVisible()) << composited;
        controller.reset();
    }
}

}  // namespace
}  // namespace vz::test
