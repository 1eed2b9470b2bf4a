#pragma once

#include <QList>

class CFXLPreset;

// The presets of a channel grouped by DMX range: an ordered list of ranges,
// each an ordered list of presets. Owns the presets.
class CFXLPresetArray : public QList<QList<CFXLPreset *>>
{
public:
    CFXLPresetArray() = default;
    CFXLPresetArray(const CFXLPresetArray &) = delete;
    CFXLPresetArray &operator=(const CFXLPresetArray &) = delete;
    virtual ~CFXLPresetArray();

    // Deletes every preset and empties the array.
    void deleteAll();
};
