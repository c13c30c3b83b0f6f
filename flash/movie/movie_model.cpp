#include "flash/movie/movie_model.h"

#include "core/swf/swf_compression.h"
#include "core/text/text_checks.h"
#include "flash/movie/movie_parser.h"

namespace tarveny {

std::shared_ptr<const MovieModel> MovieModel::Parse(std::vector<uint8_t> bytes) {
    if (bytes.size() > kMaxSwfMovieBytes ||
        (IsCompressedSwf(bytes) && !UnCompressSWF(bytes)) || !IsPlainSwf(bytes)) {
        return nullptr;
    }
    std::shared_ptr<MovieModel> model(new MovieModel());
    model->bytes_ = std::move(bytes);
    MovieParser parser(model->bytes_, model->contents_, model->diagnostics_);
    if (!parser.Read()) {
        return nullptr;
    }
    return model;
}

std::optional<uint16_t> MovieModel::ExportedId(std::string_view name) const {
    const auto found = contents_.exports.find(ToLowerAscii(name));
    if (found == contents_.exports.end()) {
        return std::nullopt;
    }
    return found->second;
}

const DecodedBitmap* MovieModel::BitmapPixels(uint16_t id) const {
    const BitmapCharacter* bitmap = Find<BitmapCharacter>(id);
    return bitmap ? bitmap->Pixels(bitmapBudget_, diagnostics_) : nullptr;
}

}  // namespace tarveny
