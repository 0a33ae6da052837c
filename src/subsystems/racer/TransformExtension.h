#pragma once
// Stateless transform helpers of the maker's modules.
#include <string_view>

namespace engine {
class Transform;
}  // namespace engine

namespace Korvane {

class TransformExtension {
public:
    TransformExtension() = delete;

    // Breadth-first search for a transform named exactly `name` (ordinal comparison): `parent` itself first, then
    // its children in child order, then their children. The match nearest to `parent` wins; among equally deep
    // ones, the first in child order. Null when there is none (or no parent).
    static engine::Transform* FindDeep(engine::Transform* parent, std::string_view name);
};

}  // namespace Korvane
