#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tarveny {

class CQuintaloeDlg;

namespace test {

// Starts the program (RunTarveny) with the arguments after its name; `step` runs on its
// main window once that is shown and `ready` holds for it, then the window closes. True
// when the program ended well after the step ran.
bool RunTarvenyUntil(std::vector<std::string> arguments,
                     const std::function<bool(CQuintaloeDlg&)>& ready,
                     const std::function<void(CQuintaloeDlg&)>& step);

// Starts the program with a show's path on its command line; `step` runs on its main
// window once that plays the show.
bool RunTarvenyWithShow(const std::string& show, const std::function<void(CQuintaloeDlg&)>& step);

}  // namespace test
}  // namespace tarveny
