// Per-browser pacing: a browser is owed what changed since its last frame, changes merge
// while it cannot take one, and acknowledgements gate the frames.
#include <gtest/gtest.h>

#include "server/change.h"
#include "server/pacing.h"

namespace {

using server::Pacer;

std::vector<std::size_t> owed(const Pacer& pacer, const std::vector<std::uint64_t>& versions) {
    std::vector<std::size_t> out;
    pacer.owed(versions, out);
    return out;
}

TEST(Pacing, ABrowserIsOwedWhatChangedSinceItsLastFrameMergedWhileItWaits) {
    server::ChangeTracker changes(3);
    Pacer pacer;
    pacer.reset_view(3);
    EXPECT_TRUE(pacer.whole());
    pacer.sent_whole(changes.versions());
    EXPECT_FALSE(pacer.whole());
    EXPECT_TRUE(owed(pacer, changes.versions()).empty());

    // Picture 1 changes twice and picture 2 once while the browser takes nothing.
    changes.note(1, 11);
    changes.note(1, 12);
    changes.note(2, 20);
    EXPECT_FALSE(changes.note(2, 20)) << "the same fingerprint is no change";
    EXPECT_EQ(owed(pacer, changes.versions()), (std::vector<std::size_t>{1, 2}));
    pacer.sent(1, changes.versions()[1]);
    pacer.sent(2, changes.versions()[2]);
    EXPECT_TRUE(owed(pacer, changes.versions()).empty()) << "one frame carries the merged changes";

    pacer.reset_view(3);
    EXPECT_TRUE(pacer.whole()) << "a new view is drawn whole";
}

TEST(Pacing, FramesWaitForTheWriteAndForAcknowledgements) {
    Pacer pacer;
    EXPECT_TRUE(pacer.ready(false));
    EXPECT_FALSE(pacer.ready(true)) << "a message being written";
    const std::uint32_t first = pacer.next_frame();
    for (std::uint32_t i = 1; i < server::MAX_UNACKED; ++i) pacer.next_frame();
    EXPECT_FALSE(pacer.ready(false)) << server::MAX_UNACKED << " frames not drawn yet";
    pacer.acked(first + 100);
    EXPECT_FALSE(pacer.ready(false)) << "an acknowledgement of a frame never sent";
    pacer.acked(first);
    EXPECT_TRUE(pacer.ready(false));
    pacer.acked(first - 1);
    EXPECT_EQ(pacer.unacked(), server::MAX_UNACKED - 1) << "an old acknowledgement changes nothing";
}

}  // namespace
