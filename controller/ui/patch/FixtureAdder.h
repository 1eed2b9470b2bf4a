#pragma once

#include <QList>

class CFixture;
class QDialogAddLight;
class QObject;
class QWidget;

// What a fixture-type tile does: the add dialog of its type, then the new
// fixtures in one undo step. Type codes: 0 dimmer, 1 colour light, 2 DMX
// strip, 3 DMX matrix, 4 relay, 5 DALI gear, 6 pixel strip, 7 pixel matrix,
// 8 fixtures of a library profile.
class FixtureAdder
{
public:
    struct Result
    {
        QList<CFixture *> fixtures;
        bool openPatch = false;
        int patchTab = 0; // the patch dialog's tab
    };

    // The dialog of a type (owned by the caller); null for a type that has
    // none here. For a library profile the profile finder runs first; null
    // when it is cancelled or its profile cannot be loaded.
    static QDialogAddLight *createDialog(int type, QWidget *parent);
    static QDialogAddLight *createLibraryDialog(QWidget *parent);
    // Creates what an accepted dialog of the type asks for as one undo step
    // whose commands refresh view; nothing when the show cannot take them all.
    static Result addFixtures(int type, const QDialogAddLight &dialog, QObject *view);
    // DALI gear, not yet on a bus, in one undo step.
    static Result addDaliGear(const QDialogAddLight &dialog, QObject *view);
    // The patch dialog's tab for a type.
    static int patchTabOf(int type);
};
