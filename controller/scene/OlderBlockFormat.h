#pragma once

#include <QString>

class CFixtureBeamSelections;
class CFixtureBeamSelectionsShowArchi;
class CMappingItem;
class CTimeLineArchi;
class CTimeLineBlockArchi;
class QXmlStreamReader;

// Readers of the project format written before blocks carried a "KVLRACK"
// element. They build the same timelines and blocks as the current format:
// a block gets one rack with its sized content and its automations.
//
// Older block ("KVLTLBLOCK"): the block's attributes without rack position
// and link flag; "KVLTLAUDIO" (an audio file path) makes a media rack,
// a child "KVLTLEFFECT" an effect or feature rack from its "KVLTLTYPE"
// (2 pixel, 3 mapping, 4 position, 5 none, else feature), "KVLTLSUBLINES"
// typed curves (201 to 203 the block's Phasing, Opacity and Saturation;
// 100, 101 and 4 the feature rack's generic colour, pan/tilt and dimmer
// lines; other types preset key points for profile channels). A block that
// has no rack after its element gets a feature rack. Content made here is
// as long as one loop: the block's duration in ticks over its loop count,
// truncated, at least one tick.
//
// Older timeline ("KVLTLTIMELINE" of a "KVLTLTIMELINES" list without
// "VERSION" or with "VERSION" 1): the timeline's attributes, a mapping item
// by identity, the master flag (every beam of the scene's area), its own
// beams or a named selection, then its older blocks, which take the named
// selection, else the mapping item (mapping racks), else the beams.
class OlderBlockFormat
{
public:
    // Reads the element the reader stands on into the timeline; true when
    // every count matched.
    static bool loadTimeLine(CTimeLineArchi *timeLine, QXmlStreamReader &reader);
    // Reads the "KVLTLBLOCK" element the reader stands on into a block made
    // by the effect constructor without effect.
    static bool loadBlock(CTimeLineBlockArchi *block, QXmlStreamReader &reader,
                          CFixtureBeamSelectionsShowArchi *source, const CFixtureBeamSelections &selection,
                          CMappingItem *mappingItem);
    // Reads the "KVLTLSUBLINES" element the reader stands on; the loop
    // count is the one the block's element stored.
    static bool loadSubLines(CTimeLineBlockArchi *block, QXmlStreamReader &reader, float loopCount);

    // The length of one loop in ticks for a block duration and a stored
    // loop count; a count that is not above 0 counts as 1.
    static int loopTicks(int durationTicks, float loopCount);

    // The most blocks and beams an older timeline reads.
    static constexpr int MaxBlocks = 100000;
    static constexpr int MaxBeams = 1 << 20;
    static constexpr int MaxSubLines = 4096;
};
