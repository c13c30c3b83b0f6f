#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace tarveny {

class CAppDialog;
class CShockwaveFlash;

// The preview handshake of an editor's Flash control. Build writes the editor's preview
// movie to a fresh scratch file, loads it in edit mode ("_root.movie" = "5") and starts the
// poll timer; each tick of that timer (Poll) waits for the movie to report "_root.finish" =
// "1" and then shows the editor's label. Leave stops the poll and shows the empty movie.
//
// The timer belongs to the owner, which hands its ticks of `timerId` to Poll.
class EditorPreview {
public:
    // Writes the preview movie to the path; false when it cannot be built.
    using BuildFunction = std::function<bool(const std::string& path)>;

    static constexpr int32_t kPollMilliseconds = 200;

    // The owner and the control outlive the preview.
    EditorPreview(CAppDialog& owner, CShockwaveFlash& flash, int32_t timerId, QString label,
                  BuildFunction build);

    // True when the preview movie was built and loaded; otherwise the empty movie shows and
    // the poll timer is off. The preview file is deleted either way.
    bool Build();
    // One tick of the poll timer: true when the movie was ready and was sent to the label,
    // which stops the timer. Nothing while the timer is off.
    bool Poll();
    // Stops the poll and shows the empty movie.
    void Leave();

    bool IsPolling() const;
    int32_t TimerId() const { return timerId_; }
    const QString& Label() const { return label_; }
    CShockwaveFlash& Flash() const { return flash_; }

private:
    CAppDialog& owner_;
    CShockwaveFlash& flash_;
    int32_t timerId_;
    QString label_;
    BuildFunction build_;
};

}  // namespace tarveny
