#pragma once

#include <cstdint>

namespace tarveny {

// What a template needs of the show document that holds it. The document implements it
// and makes itself the owner of its template; a template without an owner (template lists,
// the template creator, tests) reports changes to nobody.
class TemplateOwner {
public:
    virtual ~TemplateOwner() = default;

    // A stored value of the show changed: the show must be saved and its movie rebuilt.
    virtual void SetModified() = 0;
    // Photos are kept as JPEGs of quality 100 rather than 90.
    virtual bool IsVeryHighQuality() const = 0;
    // The number of the show's photos.
    virtual int32_t GetPhotoCount() const = 0;
    // 0 no background component; 1, 2 and 3 the kinds of background that use one.
    virtual int32_t GetBackgroundKind() const = 0;
};

}  // namespace tarveny
