#pragma once

#include <cstdint>

namespace tarveny {

// What the e-card page (page 7) takes from the player page after a sign-in.
class ECardPageServices {
public:
    virtual ~ECardPageServices() = default;
    // The recipients the account may still send to this month.
    virtual void SetRecipientCredits(int32_t credits) = 0;
    // The account may send to any number of recipients.
    virtual void SetUnlimitedRecipients(bool unlimited) = 0;
};

}  // namespace tarveny
