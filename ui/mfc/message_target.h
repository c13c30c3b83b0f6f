#pragma once

class QKeyEvent;

namespace tarveny {

// A window that may take a key on its way to a control inside it, before the control sees
// it. Keys are offered from the control outwards up to its top-level window; the first
// window that answers true consumes the key.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual bool PreTranslateKey(QKeyEvent& event) = 0;
};

}  // namespace tarveny
