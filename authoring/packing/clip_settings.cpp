#include "authoring/packing/clip_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace tarveny {
namespace {

bool IsWhiteSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' ||
           character == '\v' || character == '\f';
}

// Walks the text as the packer read its settings files: word by word, and character by
// character for the quoted texts of "input".
class SettingsText {
public:
    explicit SettingsText(std::string_view text) : text_(text) {}

    // The next word of at most kWordLength characters; nothing at the end.
    std::optional<std::string_view> NextWord() {
        SkipWhiteSpace();
        if (position_ >= text_.size()) {
            return std::nullopt;
        }
        const std::size_t start = position_;
        while (position_ < text_.size() && !IsWhiteSpace(text_[position_]) &&
               position_ - start < ClipSettings::kWordLength) {
            ++position_;
        }
        return text_.substr(start, position_ - start);
    }

    // The quoted texts after "input": one character (the opening quote) skipped, the label
    // up to its closing quote, two characters (the separator and the second opening
    // quote) skipped, the default text up to its closing quote, one character skipped. A
    // missing quote ends a text at the end of the file.
    std::pair<std::string, std::string> InputTexts() {
        SkipWhiteSpace();
        Skip(1);
        std::string label = UpToQuote();
        Skip(2);
        std::string defaultText = UpToQuote();
        Skip(1);
        return {std::move(label), std::move(defaultText)};
    }

private:
    void SkipWhiteSpace() {
        while (position_ < text_.size() && IsWhiteSpace(text_[position_])) {
            ++position_;
        }
    }
    void Skip(std::size_t count) { position_ = std::min(text_.size(), position_ + count); }
    // The characters before the next quote; the quote itself is read too.
    std::string UpToQuote() {
        const std::size_t quote = std::min(text_.find('"', position_), text_.size());
        std::string result(text_.substr(position_, quote - position_));
        position_ = std::min(text_.size(), quote + 1);
        return result;
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

// The word as a hexadecimal number, as the packer's scanf("%x") read it: an optional
// "0x", then the longest run of hexadecimal digits. Nothing without a digit or when the
// value does not fit 32 bits.
std::optional<uint32_t> HexValue(std::string_view word) {
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
    }
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (error != std::errc() || end == word.data()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ClipEntry ClipSettings::Defaults(ClipKind bundleKind) {
    ClipEntry entry;
    entry.entryKind = bundleKind;
    entry.canFlip = bundleKind == ClipKind::ClipArt;
    return entry;
}

ClipEntry ClipSettings::Read(std::string_view text, ClipKind bundleKind, ComponentKind componentKind) {
    ClipEntry entry = Defaults(bundleKind);
    if (bundleKind == ClipKind::ClipArt && componentKind == ComponentKind::None) {
        entry.entryKind = ClipKind::SpeechBubble;
    }
    SettingsText words(text);
    while (const std::optional<std::string_view> word = words.NextWord()) {
        if (*word == "allign") {
            entry.alignmentAllowed = false;
        } else if (*word == "text") {
            entry.textEditable = false;
        } else if (*word == "settings") {
            entry.moreSettings = false;
        } else if (*word == "flip") {
            entry.canFlip = true;
        } else if (*word == "input") {
            std::tie(entry.inputLabel, entry.inputDefaultText) = words.InputTexts();
            entry.hasInput = true;
        } else {
            const bool first = !entry.hasColor1;
            bool& present = first ? entry.hasColor1 : entry.hasColor2;
            uint32_t& color = first ? entry.color1 : entry.color2;
            present = true;
            color = HexValue(*word).value_or(color);
        }
    }
    return entry;
}

}  // namespace tarveny
