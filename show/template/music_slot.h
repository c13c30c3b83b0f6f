#pragma once

#include <cstdint>
#include <memory>

#include "show/template/template_item.h"

namespace tarveny {

// Item kind 3: the MP3 DefineSound of the template movie that the show's music replaces.
class MusicSlot : public TemplateItem {
public:
    explicit MusicSlot(QuintaloeTemplate* owner);
    // A slot of the owner's template at the other's place, with its active flag.
    MusicSlot(const MusicSlot& other, QuintaloeTemplate* owner);

    enum class AssignMode { Everything = 1, Definition };
    // Everything: Reset, then the other's tag position and active flag. Definition: the
    // other's tag position only.
    void Assign(const MusicSlot& other, AssignMode mode);
    // Tag position 0, active.
    void Reset();

    // The byte position of the DefineSound tag in the template movie.
    int32_t GetTagPosition() const { return tagPosition_; }
    void SetTagPosition(int32_t position) { tagPosition_ = position; }

    int32_t GetPosition() const override { return tagPosition_; }
    std::unique_ptr<TemplateItem> CopyFor(QuintaloeTemplate* owner) const override;
    // Record: kind 3, version 1, tag position, then the base part.
    void Serialize(Archive& archive, bool withUserContent, bool templateOnly,
                   int32_t version) override;

private:
    int32_t tagPosition_ = 0;
};

}  // namespace tarveny
