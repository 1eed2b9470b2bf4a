#pragma once

#include <QString>

class CDemoScene;
class CTrovaPro2Project;

// The built-in demonstration project: moving heads and RGB washes spread over
// a number of universes, and a playing scene with a colour and a position
// block over every fixture. The profiles are built in and live until the
// program ends.
class TrovaPro2DemoProject
{
public:
    struct Layout
    {
        int universes = 2;
        int fixtures = 12;
    };

    // A new project (the current show from now on) with the layout's
    // fixtures, alternately a moving head and an RGB wash, filled universe by
    // universe in equal shares; the demo scene is listed and started.
    // Null when the layout does not fit (universes 1 to 100, at most 64
    // fixtures per universe).
    static CTrovaPro2Project *create(const Layout &layout);
    static CTrovaPro2Project *create() { return create(Layout()); }

    static CDemoScene *demoScene(CTrovaPro2Project *project);

    // Channels of the two built-in profiles.
    static constexpr int HeadChannels = 8;
    static constexpr int WashChannels = 4;
    static constexpr int MaxFixturesPerUniverse = 64;

    static QString sceneName() { return QStringLiteral("Demo"); }
};
