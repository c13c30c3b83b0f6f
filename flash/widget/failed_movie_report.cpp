#include "flash/widget/failed_movie_report.h"

#include <string>

#include "flash/widget/shockwave_flash.h"
#include "platform/prompt_service.h"
#include "platform/trace.h"

namespace tarveny {

void ReportFailedMovies(CShockwaveFlash& flash) {
    // Queued: the box is modal, and the control's timer or caller is still in the player.
    QObject::connect(
        &flash, &CShockwaveFlash::MovieFailed, &flash,
        [](const QString& reason) {
            Trace("A movie could not be played: " + reason.toStdString());
            Prompt({PromptKind::Error, std::string(kMovieNotPlayedText)});
        },
        Qt::QueuedConnection);
}

}  // namespace tarveny
