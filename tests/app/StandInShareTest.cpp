// The desktop has no share dialog: its stand-in says so, and nothing may
// count as shared.
#include "app/StandInServices.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

TEST(StandInShare, ReportsThatSharingIsNotAvailable) {
    StandInShare share;
    IShareResult seen;
    bool called = false;
    share.ShareLink("http://share.example/share.php?level=1", "Level 1", "", [&](const IShareResult& r) {
        seen = r;
        called = true;
    });
    ASSERT_TRUE(called);
    EXPECT_EQ(seen.error, StandInShare::kNotAvailable);
    EXPECT_TRUE(seen.postId.empty());
}

}  // namespace
}  // namespace crumb
