#pragma once

#include <memory>

class CBoundingBox;
class CViewController;
class Mesh;

// The line box drawn around the selection in the style's selection-box
// colour.
class CGizmoBox
{
public:
    explicit CGizmoBox(CViewController *controller);
    ~CGizmoBox();
    CGizmoBox(const CGizmoBox &) = delete;
    CGizmoBox &operator=(const CGizmoBox &) = delete;

    void draw(const CBoundingBox &box);

private:
    CViewController *controller;
    std::unique_ptr<Mesh> cube;
};
