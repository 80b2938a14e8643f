/*
 * Checks the Windows side of the platform layer against the real system: the text renderer, the
 * search for devices, and opening them with and without cancellation.
 */
#include <gmock/gmock.h>

#include "platform/devices.h"
#include "platform/lettering.h"

namespace zav::platform {
namespace {

TEST(Lettering, RendersSmoothLabelsThatFitAMarker) {
  const TextMask mask = CurrentLettering().Render("28");
  EXPECT_THAT((std::array{mask.width, mask.height}), testing::Each(testing::AllOf(testing::Gt(8), testing::Lt(16))));
  EXPECT_THAT(mask.coverage, testing::Contains(0));
  // Partial coverage occurs only on smoothed edges; a mask of just 0 and 255 would fail here.
  EXPECT_THAT(mask.coverage, testing::Contains(testing::AllOf(testing::Gt(100), testing::Lt(255))));
}

TEST(Devices, FindsAndOpensNothingThatIsNotThere) {
  EXPECT_EQ(Devices().FindDevice("{11111111-2222-3333-4444-555555555555}"), "");
  Status status;
  EXPECT_FALSE(Devices().Open(R"(\\.\COM999)", status));
  EXPECT_FALSE(status.Ok());
}

TEST(Devices, OpensUnlessTheOpeningWasCancelled) {
  Status status;
  OpenCancellation cancellation;
  // NUL exists on every Windows system, so this needs no hardware.
  EXPECT_TRUE(Devices().OpenCancellable(R"(\\.\NUL)", status, cancellation));
  EXPECT_TRUE(status.Ok());
  cancellation.Cancel();
  // A cancellation stays in force for openings that begin after it.
  EXPECT_FALSE(Devices().OpenCancellable(R"(\\.\NUL)", status, cancellation));
  EXPECT_EQ(status.code, 995) << "ERROR_OPERATION_ABORTED";
}

}  // namespace
}  // namespace zav::platform
