/*
 * Hooks the window's and the renderer's callbacks up to the pause panel, the settings and the
 * screenshot notice. The constructor sets three hooks and the destructor clears them, so the
 * window and the renderer must outlive this object. The fullscreen hook stores the value that
 * DesktopWindowOptions reads for the next window.
 */
#include "game/DesktopWindow.h"

#include <cstdlib>
#include <string_view>

#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "engine/ui/TextLabel.h"
#include "game/GameInterface.h"
#include "game/GameScene.h"
#include "subsystems/ui/PauseShortcuts.h"
#include "subsystems/ui/TimedNotice.h"

namespace fs = std::filesystem;

engine::SdlAppOptions DesktopWindowOptions() {
    engine::SdlAppOptions options;
    options.fullscreen = engine::Settings::Get().GetInt(DesktopWindow::kFullscreenKey, 0) == 1;
    return options;
}

std::string ScreenshotNoticeText(const fs::path& picture, const fs::path& home) {
    std::string text = "Screenshot saved to\n";
    const size_t at = text.size();
    text += picture.parent_path().lexically_normal().string();
    // Trailing slashes go so that the character after the home prefix can be tested as a
    // separator: with home /home/me, /home/me/Pictures becomes ~/Pictures, while /home/men stays
    // whole.
    std::string base = home.lexically_normal().string();
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // A view into text, so it must not be used once the replace below has changed the string.
    const std::string_view folder = std::string_view(text).substr(at);
    const bool inHome = !base.empty() && folder.starts_with(base) &&
                        (folder.size() == base.size() || folder[base.size()] == '/');
    if (inHome) text.replace(at, base.size(), 1, '~');
    return text;
}

DesktopWindow::DesktopWindow(engine::SdlApplication& app, engine::RenderSystem& render, GameScene& game)
    : app_(app), render_(render) {
    GameInterface* ui = game.interface();
    engine::Ref<PauseShortcuts> pause = ui->pauseShortcuts;
    app_.onActiveChanged = [pause](bool active) {
        if (PauseShortcuts* shortcuts = pause.Get(); shortcuts && !active) shortcuts->PauseForLeave();
    };
    app_.onFullscreenChanged = [](bool fullscreen) {
        engine::Settings::Get().SetInt(kFullscreenKey, fullscreen ? 1 : 0);
    };
    // Without HOME the path is empty, and ScreenshotNoticeText then writes the folder in full.
    const char* home = std::getenv("HOME");
    engine::Ref<Korvane::Managers::TimedNotice> notice = ui->screenshotNotice;
    engine::Ref<engine::TextLabel> text = ui->screenshotText;
    render_.onScreenshotSaved = [notice, text, home = fs::path(home ? home : "")](const std::string& path) {
        if (!notice || !text) return;
        text->text = ScreenshotNoticeText(path, home);
        notice->Show();
    };
}

DesktopWindow::~DesktopWindow() {
    app_.onActiveChanged = nullptr;
    app_.onFullscreenChanged = nullptr;
    render_.onScreenshotSaved = nullptr;
}
