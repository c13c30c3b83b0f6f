/*
 * Builds a temporary preview movie, loads it into a Flash control and polls until it can be sent
 * to its label. A successful Build starts the owner's timer; Poll stops it on success, and Leave
 * stops it at once.
 */
#include "editing/editor_preview.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/files/program_folders.h"
#include "flash/widget/empty_movie.h"
#include "flash/widget/shockwave_flash.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/wait_cursor.h"

namespace tarveny {

EditorPreview::EditorPreview(CAppDialog& owner, CShockwaveFlash& flash, int32_t timerId,
                             QString label, BuildFunction build)
    : owner_(owner), flash_(flash), timerId_(timerId), label_(std::move(label)),
      build_(std::move(build)) {}

bool EditorPreview::Build() {
    const CWaitCursor wait;
    // Stopped before building, so the old poll cannot go on when the new build fails.
    owner_.KillTimer(timerId_);
    const std::string path = MakePreviewMoviePath();
    const bool built = build_ && build_(path);
    if (built) {
        flash_.put_Movie(QString::fromStdString(path));
        flash_.put_Menu(false);
        flash_.SetVariable(QStringLiteral("_root.movie"), QStringLiteral("5"));
        owner_.SetTimer(timerId_, kPollMilliseconds);
    }
    // A failed build may have left part of a file behind.
    std::error_code ignored;
    // The error code overload does not throw when the file was never written.
    std::filesystem::remove(path, ignored);
    if (!built) {
        LoadEmptyMovie(flash_);
    }
    return built;
}

bool EditorPreview::Poll() {
    // A tick arriving after the timer was stopped is ignored without asking the movie.
    if (!IsPolling() || flash_.GetVariable(QStringLiteral("_root.finish")) != QStringLiteral("1")) {
        return false;
    }
    owner_.KillTimer(timerId_);
    flash_.TGotoLabel(QStringLiteral("_root"), label_);
    return true;
}

void EditorPreview::Leave() {
    owner_.KillTimer(timerId_);
    LoadEmptyMovie(flash_);
}

bool EditorPreview::IsPolling() const { return owner_.HasTimer(timerId_); }

}  // namespace tarveny
