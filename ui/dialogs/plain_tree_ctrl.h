#pragma once

#include <QTreeWidget>

namespace tarveny {

// A tree control with the toolkit's own look.
class CPlainTreeCtrl : public QTreeWidget {
public:
    explicit CPlainTreeCtrl(QWidget* parent = nullptr) : QTreeWidget(parent) {
        setHeaderHidden(true);
    }
};

}  // namespace tarveny
