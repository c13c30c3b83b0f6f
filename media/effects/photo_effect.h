#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/progress_callback.h"

namespace tarveny {

class Picture;

// A named photo effect of the photo-effects page. The page owns the current effect and
// recognises it by its id (the catalogue's 2 to 24; 1 is the adjustable base, 0 this one).
class PhotoEffect {
  public:
    virtual ~PhotoEffect() = default;
    PhotoEffect(const PhotoEffect&) = delete;
    PhotoEffect& operator=(const PhotoEffect&) = delete;

    int32_t GetId() const { return id_; }
    std::string GetName() const { return name_; }

    // Runs the effect's picture operation on the picture. photoValue is a value of the
    // photo slot the page passes along; no effect uses it. The callback receives progress
    // (its answer is ignored); it may be empty. The operation's result.
    virtual bool Apply(Picture& picture, int32_t photoValue, const ProgressCallback& callback) = 0;

  protected:
    PhotoEffect() = default;
    PhotoEffect(int32_t id, std::string name) : id_(id), name_(std::move(name)) {}

  private:
    int32_t id_ = 0;
    std::string name_;
};

}  // namespace tarveny
