/*
 * Answers questions about one staged show from a document it loads itself. Open must succeed
 * first: until then, and after a failed load, the methods return 0, false or no bytes. Decoration
 * sounds come back either as the bytes stored with the decoration or as a WAVE file built from its
 * movie.
 */
#include "output/video/document_show_source.h"

#include "core/bytes/byte_order.h"
#include "flash/sound/event_sound_cache.h"
#include "flash/sound/mixed_audio.h"
#include "media/wave_file.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"

namespace tarveny {

// Defined here, like the destructor, because unique_ptr needs the complete QuintaloeDoc to delete
// it, and the header only declares that class.
DocumentShowSource::DocumentShowSource() = default;

DocumentShowSource::~DocumentShowSource() = default;

bool DocumentShowSource::Open(const std::string& showPath) {
    // A fresh document for each show, so nothing of the one before carries over.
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
    // Decorations are looked up by a name made of both numbers: photo 3, slot 2 is "3 2".
    const DecorationItem* decoration =
        loaded_ ? document_->FindDecorationByName(std::to_string(photo) + " " +
                                                  std::to_string(slot))
                : nullptr;
    if (decoration == nullptr || !decoration->HasContent() ||
        !HasSoundTrack(decoration->GetSubKind())) {
        return {};
    }
    loop = decoration->IsLoopSound();
    if (!decoration->GetSoundBytes().empty()) {
        return decoration->GetSoundBytes();
    }
    // Only MP3 sounds are taken out of a clip's movie when it is placed; any other sound
    // is decoded as the player plays it.
    const auto pcm = EventSoundCache::DecodeMovieSound(decoration->GetComponentMovieBytes());
    if (!pcm) {
        // Undoes the flag read above, so a result without sound never asks for looping.
        loop = false;
        return {};
    }
    WaveFormat format;
    format.SetChannels(kMixChannels);
    format.SetSampleRate(kMixRate);
    // Two bytes a sample, low byte first as WAVE data requires; the format above must name the
    // mixer's channels and rate, or the sound would play at the wrong speed.
    std::vector<uint8_t> data(pcm->size() * 2);
    for (std::size_t index = 0; index < pcm->size(); ++index) {
        PutLittleEndian16(&data[index * 2], static_cast<uint16_t>((*pcm)[index]));
    }
    return WaveFileBytes(format, data);
}

bool DocumentShowSource::ExportSnapshotSwfFile(const std::string& path, int32_t photo) {
    // The document counts photos from 0, the timing table from 1.
    return loaded_ && document_->ExportSnapshotSwfFile(path, photo - 1);
}

}  // namespace tarveny
