#pragma once

#include <QLineEdit>

namespace tarveny {

// An edit field on a white rounded box (round box style 2). The box fills the control and
// the text sits 4 pixels inside it, so the frame needs no room outside the control.
class CFramedEdit : public QLineEdit {
public:
    explicit CFramedEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarveny
