/*
 * Checks three small services that pages and their controls share: turning effect menu ids into
 * catalogue ids, finding a service interface on the owner widget, and counting changes of the
 * photo image.
 */
#include "ui/services/page_services.h"

#include <QWidget>

#include "tests/support/ui_service_fakes.h"
#include "ui/services/photo_image_changes.h"

namespace tarveny {
namespace {

TEST(PageServicesTest, EffectMenuIdsGiveTheirCatalogueIds) {
    // The mapping is no fixed shift: 7 gives 8 but 8 gives 10, and the 9 left out belongs to menu
    // id 19. From 20 on the shift is one again. The ids 0 and 24 lie just outside the range and
    // give -1.
    const std::pair<int32_t, int32_t> table[] = {
        {1, 2},   {7, 8},   {8, 10},  {18, 20}, {19, 9},
        {20, 21}, {22, 23}, {23, 24}, {0, -1},  {24, -1},
    };
    for (const auto& [menu, catalogue] : table) {
        EXPECT_EQ(CatalogueIdOfEffectMenu(menu), catalogue) << "menu " << menu;
    }
    EXPECT_EQ(kEffectMenuNames.front(), "Mozaik");
    EXPECT_EQ(kEffectMenuNames[18], "Stone Engraved");
    EXPECT_EQ(kEffectMenuNames.back(), "Add Color");
}

// The widget and the services are one object, so both lookups below reach the same calls list,
// which keeps the order of the calls.
struct OwnerPage : QWidget, test::RecordingPageServices {};

TEST(PageServicesTest, AControlFindsTheServiceOnItsOwner) {
    OwnerPage page;
    ServiceOf<DecorateServices>(&page)->OnZoomReset();
    ServiceOf<MainMenuServices>(&page)->CreateNew();
    EXPECT_EQ(page.calls, (std::vector<std::string>{"OnZoomReset", "CreateNew"}));
}

TEST(PageServicesTest, SettingThePhotoChangedStateCountsUp) {
    // The count is shared by the whole process and other tests may have raised it, so only the
    // difference is checked.
    const uint64_t before = PhotoImageChangeCount();
    SetPhotoImageChanged();
    SetPhotoImageChanged();
    EXPECT_EQ(PhotoImageChangeCount(), before + 2);
}

}  // namespace
}  // namespace tarveny
