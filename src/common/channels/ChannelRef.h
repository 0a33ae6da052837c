#pragma once
// A component field that names one parameterless channel. Raising it raises that channel; an empty one does nothing,
// so optional moments need no check at the call site.
#include "common/channels/EventChannel.h"

namespace Korvane {

class ChannelRef {
public:
    ChannelRef() = default;
    ChannelRef(VoidChannel* channel) : channel_(channel) {}  // implicit: scene data assigns the channel

    void Raise() const {
        if (channel_) channel_->Raise();
    }

    VoidChannel* Channel() const { return channel_; }
    explicit operator bool() const { return channel_ != nullptr; }

private:
    VoidChannel* channel_ = nullptr;
};

}  // namespace Korvane
