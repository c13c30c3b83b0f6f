#pragma once

#include <QFileDialog>

#include <filesystem>
#include <string>

#include "tests/ui/ui_test_support.h"

namespace tarveny::test {

// Answers the next file or folder chooser with the path, as the author would pick it.
inline void AnswerChooser(const std::filesystem::path& path) {
    WhenModalOpens([path](QWidget& modal) {
        auto* chooser = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(chooser, nullptr) << "a chooser opens";
        chooser->selectFile(QString::fromStdString(path.string()));
        QMetaObject::invokeMethod(chooser, "accept");
    });
}

// Cancels the next modal window.
inline void CancelNextModal() {
    WhenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
}

}  // namespace tarveny::test
