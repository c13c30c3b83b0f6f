/*
 * Builds a movie model from raw bytes and answers lookups on it. Parse checks and inflates the
 * bytes, hands them to MovieParser together with the model's contents, counters and a budget, and
 * turns a refusal into a null result with a reason. The lookups then read the parsed contents.
 */
#include "flash/movie/movie_model.h"

#include <new>

#include "core/swf/swf_compression.h"
#include "core/text/text_checks.h"
#include "flash/movie/movie_parser.h"

namespace tarveny {
namespace {

std::shared_ptr<const MovieModel> RefusedMovie(std::string* failure, std::string reason) {
    if (failure != nullptr) {
        *failure = std::move(reason);
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<const MovieModel> MovieModel::Parse(std::vector<uint8_t> bytes, std::string* failure) {
    try {
        // The order matters: the size is tested before any inflating, and the plain check runs on
        // the inflated bytes.
        if (bytes.size() > kMaxSwfMovieBytes ||
            (IsCompressedSwf(bytes) && !UnCompressSWF(bytes)) || !IsPlainSwf(bytes)) {
            return RefusedMovie(failure, "it is no SWF movie, or a damaged one");
        }
        std::shared_ptr<MovieModel> model(new MovieModel());
        // The bytes must reach their final owner before parsing, because the characters hold views
        // into them.
        model->bytes_ = std::move(bytes);
        ParseBudget budget;
        budget.Charge(static_cast<int64_t>(model->bytes_.size()));
        MovieParser parser(model->bytes_, model->contents_, model->diagnostics_, budget);
        if (!parser.Read()) {
            return RefusedMovie(failure, "its header is cut short");
        }
        model->parsedBytes_ = budget.Used();
        return model;
    } catch (const MovieBudgetExceeded& exceeded) {
        return RefusedMovie(failure, exceeded.reason);
    } catch (const std::bad_alloc&) {
        return RefusedMovie(failure, "there is not enough memory to load it");
    }
}

std::optional<uint16_t> MovieModel::ExportedId(std::string_view name) const {
    // The export names are stored in lower case, so the name asked for is lowered to match.
    const auto found = contents_.exports.find(ToLowerAscii(name));
    if (found == contents_.exports.end()) {
        return std::nullopt;
    }
    return found->second;
}

const DecodedBitmap* MovieModel::BitmapPixels(uint16_t id) const {
    const BitmapCharacter* bitmap = Find<BitmapCharacter>(id);
    // An id that is missing or of another kind gives null.
    return bitmap ? bitmap->Pixels(bitmapBudget_, diagnostics_) : nullptr;
}

}  // namespace tarveny
