#pragma once

#include <string>

namespace tarveny {

// Where a template shows its photos, in stage pixels: the unturned rectangle's top-left
// corner and size, turned clockwise by `rotation` degrees about its centre. As a text
// ("x,y,w,h,rotation") it is what layout components put into _root.kvPhotoRect.
struct StagePhotoRect {
    double x = 126;
    double y = 60;
    double width = 480;
    double height = 360;
    double rotation = 0;

    std::string Text() const;
};

}  // namespace tarveny
