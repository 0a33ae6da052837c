#pragma once
// A parameterless channel with a counter attached: hand `&channel` (or get()) to the component under test and read
// `raised` to see how often it fired.
#include "common/channels/EventChannel.h"

namespace test_support {

struct CountedChannel {
    Korvane::VoidChannel channel;
    int raised = 0;
    CountedChannel() {
        channel.AddListener([this] { ++raised; });
    }
    CountedChannel(const CountedChannel&) = delete;  // the listener holds this object's address
    CountedChannel& operator=(const CountedChannel&) = delete;
    Korvane::VoidChannel* get() { return &channel; }
};

}  // namespace test_support
