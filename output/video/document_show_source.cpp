#include "output/video/document_show_source.h"

#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"

namespace tarveny {

DocumentShowSource::DocumentShowSource() = default;

DocumentShowSource::~DocumentShowSource() = default;

bool DocumentShowSource::Open(const std::string& showPath) {
    document_ = std::make_unique<QuintaloeDoc>();
    loaded_ = document_->Load(showPath);
    return loaded_;
}

int32_t DocumentShowSource::PhotoCount() const {
    return loaded_ ? document_->GetPhotoCount() : 0;
}

double DocumentShowSource::MovieFrameRate() const {
    return loaded_ ? document_->GetMovieFrameRate() : 0;
}

bool DocumentShowSource::WriteMusicFile(const std::string& mp3Path) const {
    return loaded_ && document_->WriteMusicFile(mp3Path);
}

std::vector<uint8_t> DocumentShowSource::DecorationSound(int32_t photo, int32_t slot,
                                                         bool& loop) const {
    loop = false;
    const DecorationItem* decoration =
        loaded_ ? document_->FindDecorationByName(std::to_string(photo) + " " +
                                                  std::to_string(slot))
                : nullptr;
    if (decoration == nullptr || !decoration->HasContent() ||
        !HasSoundTrack(decoration->GetSubKind())) {
        return {};
    }
    loop = decoration->IsLoopSound();
    return decoration->GetSoundBytes();
}

}  // namespace tarveny
