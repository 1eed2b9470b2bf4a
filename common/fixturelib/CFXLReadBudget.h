#pragma once

class QXmlStreamReader;

// Bounds on what one profile read may create. Profile files come from
// outside; a damaged or hostile file must end in a clear error, not in
// exhausted memory or a hang. Per-element limits always apply; the totals
// apply while a budget object is alive on the reading thread (one library
// element read). A limit that is hit raises an error on the reader, which
// ends every loop of the read.
class CFXLReadBudget
{
public:
    static constexpr int MaxModes = 256;
    static constexpr int MaxChannelsPerMode = 65536;
    static constexpr int MaxChannels = 131072;
    static constexpr int MaxRangesPerChannel = 256;
    static constexpr int MaxRangeRecords = 256;
    static constexpr int MaxPresetsPerRange = 1024;
    static constexpr int MaxPresets = 262144;
    static constexpr int MaxBeams = 65536;
    static constexpr int MaxBeamIndexes = 65536;
    // Beam-to-channel links of one mode (a channel without beam list drives
    // every beam).
    static constexpr long long MaxBeamLinks = 4 * 1024 * 1024;

    CFXLReadBudget();
    ~CFXLReadBudget();
    CFXLReadBudget(const CFXLReadBudget &) = delete;
    CFXLReadBudget &operator=(const CFXLReadBudget &) = delete;

    // Each takes one more object of the total; false (and an error raised on
    // the reader) when the total is exceeded.
    static bool takeChannel(QXmlStreamReader &xml);
    static bool takePresets(QXmlStreamReader &xml, int count);

    // Raises "<what>" as a custom error on the reader when count exceeds limit.
    static bool check(QXmlStreamReader &xml, long long count, long long limit, const char *what);
};
