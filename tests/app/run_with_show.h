#pragma once

#include <functional>
#include <string>

namespace tarveny {

class CQuintaloeDlg;

namespace test {

// Starts the program (RunTarveny) with a show's path on its command line; `step` runs on
// its main window once that plays the show, then the window closes. True when the program
// ended well after the step ran.
bool RunTarvenyWithShow(const std::string& show, const std::function<void(CQuintaloeDlg&)>& step);

}  // namespace test
}  // namespace tarveny
