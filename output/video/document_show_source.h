#pragma once

#include <memory>

#include "output/video/staged_show_source.h"

namespace tarveny {

class QuintaloeDoc;

// The staged shows read into a temporary document of their own, one at a time, so that the
// show open in the program, saved or not, is never touched.
class DocumentShowSource final : public StagedShowSource {
  public:
    DocumentShowSource();
    ~DocumentShowSource() override;

    bool Open(const std::string& showPath) override;
    int32_t PhotoCount() const override;
    double MovieFrameRate() const override;
    bool WriteMusicFile(const std::string& mp3Path) const override;
    std::vector<uint8_t> DecorationSound(int32_t photo, int32_t slot, bool& loop) const override;

  private:
    std::unique_ptr<QuintaloeDoc> document_;
    bool loaded_ = false;
};

}  // namespace tarveny
