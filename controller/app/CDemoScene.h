#pragma once

#include "CScene.h"

#include <QVector>

class CFixture;

// The built-in demonstration scene: two blocks over every patched fixture of
// its show, a colour block (a hue chase running across the fixtures) and a
// position block (the beams draw a circle, each fixture a step behind the
// previous one). compute() writes the output data of the current time and,
// while the scene plays, moves it on by one tick; a time at or past the end
// starts over at 0 (the engine ends the scene there unless it loops).
class CDemoScene : public CScene
{
public:
    struct Block
    {
        enum Kind { Colour = 0, Position = 1 };
        int kind = Colour;
        int startTick = 0;
        int lengthTicks = 0;
        // Ticks for one colour or position cycle.
        int cycleTicks = 100;
    };

    CDemoScene();
    ~CDemoScene() override;

    void compute() override;
    KVLTime getDuration() override;

    void addBlock(const Block &block);
    const QVector<Block> &blocks() const { return blockList; }
    int durationTicks() const;

    // Ticks of the demo scene's blocks.
    static constexpr int DefaultLengthTicks = 250;

private:
    // The data records of the show's fixtures in this scene, rebuilt when the
    // patch changes size.
    void refreshTargets();

    QVector<Block> blockList;
    QVector<CFixture *> targets;
    QVector<CDmxFixtureData *> records;
};
