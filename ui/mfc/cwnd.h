#pragma once

#include <QWidget>

#include "ui/mfc/mfc_window.h"

namespace tarveny {

// A plain window of the program: an owner-drawn control or view.
class CWnd : public MfcWindow<QWidget> {
public:
    explicit CWnd(QWidget* parent = nullptr) : MfcWindow<QWidget>(parent) {}
};

}  // namespace tarveny
