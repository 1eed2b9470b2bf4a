#pragma once

#include <cstdint>

// What every scene of a device show has: how often it loops and whether it
// jumps to the next scene when done.
class Frlk_Scene
{
public:
    virtual ~Frlk_Scene();

    // 0: endless.
    void setLoopCount(uint32_t count) { m_loopCount = count; }
    uint32_t getLoopCount() const { return m_loopCount; }
    void setJumpedScene(bool jumped) { m_jumped = jumped; }
    bool getJumpedScene() const { return m_jumped; }

private:
    uint32_t m_loopCount = 1;
    bool m_jumped = false;
};
