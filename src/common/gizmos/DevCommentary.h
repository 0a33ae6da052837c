#pragma once
// A note for scene authors; does nothing.
#include <string>

#include "engine/core/Component.h"

class DevCommentary : public engine::Component {
public:
    std::string commentaryText;
};
