#pragma once

class CFXLPreset;

// One slot of a channel picture: the preset it shows and its place on the wheel.
struct CFXLPictureSlot
{
    CFXLPreset *preset = nullptr;
    // Angle on the wheel in degrees: 360 / slot count * position.
    float angle = 0.0f;
    // The preset is a prism (type 31).
    bool isPrism = false;
    // prismType + 1 for a prism of kind 0 to 13, else 0.
    int prismCode = 0;
};
