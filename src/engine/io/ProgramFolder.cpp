#include "engine/io/ProgramFolder.h"

#include <SDL.h>

#include <string>

namespace engine::io {

const std::filesystem::path& ProgramFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path found;
        if (char* base = SDL_GetBasePath()) {
            std::string text = base;
            SDL_free(base);
            // SDL ends the folder with a separator; a path without one is easier to build on and to print.
            while (text.size() > 1 && text.back() == '/') text.pop_back();
            found = text;
        }
        return found;
    }();
    return folder;
}

}  // namespace engine::io
