/*
 * Creates sprites with zeroed pixels and negative sizes raised to 0; the atomic counter starts at
 * 1, leaving id 0 to sprites built by hand.
 */
#include "engine/ui/Sprite.h"

#include <atomic>

namespace engine {

std::shared_ptr<Sprite> MakeSprite(std::string name, int width, int height) {
    static std::atomic<uint64_t> nextId{1};
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = width > 0 ? width : 0;
    sprite->height = height > 0 ? height : 0;
    sprite->pixels.assign(static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height) * 4, 0);
    sprite->id = nextId++;
    return sprite;
}

}  // namespace engine
