// Per-browser pacing: the generation a canvas shows, and acknowledgements gating frames.
#include <gtest/gtest.h>

#include "server/pacing.h"

namespace {

using server::Pacer;

// A slot is freed only by acknowledging a frame that was sent and is still outstanding.
TEST(Pacing, FramesWaitForTheWriteAndForAcknowledgements) {
    Pacer pacer;
    EXPECT_EQ(pacer.shown(), 0u) << "a new browser shows nothing";
    EXPECT_TRUE(pacer.ready(false));
    EXPECT_FALSE(pacer.ready(true)) << "a message being written";
    // The frames are numbered from 11, so 100 below is a number that was not sent.
    for (std::uint32_t g = 1; g <= server::MAX_UNACKED; ++g) pacer.sent(10 + g);
    EXPECT_EQ(pacer.shown(), 10 + server::MAX_UNACKED);
    EXPECT_FALSE(pacer.ready(false)) << server::MAX_UNACKED << " frames not drawn yet";
    pacer.acked(100);
    EXPECT_FALSE(pacer.ready(false)) << "an acknowledgement of a frame never sent";
    // Frame 11 is the oldest outstanding; acknowledging it alone leaves MAX_UNACKED - 1, which is
    // enough to send again.
    pacer.acked(11);
    EXPECT_TRUE(pacer.ready(false));
    pacer.acked(11);
    EXPECT_EQ(pacer.unacked(), server::MAX_UNACKED - 1) << "a repeated acknowledgement changes nothing";
    pacer.reset_view();
    EXPECT_EQ(pacer.shown(), 0u) << "a new view starts from nothing";
}

}  // namespace
