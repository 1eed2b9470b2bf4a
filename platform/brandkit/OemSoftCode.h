#pragma once

// Software codes that the branding library knows. A program tells the library
// which software it is so that titles and icons match the product.
enum OemSoftCode {
    OemSoftUnknown = 0,
    OemSoftVisualizer = 21,
    OemSoftController = 23,
    OemSoftDaliTool = 30,
};
