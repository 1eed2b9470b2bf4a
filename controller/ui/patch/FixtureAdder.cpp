/*
 * Turns a type code into a dialog, and an accepted dialog into fixtures. createDialog() picks the
 * dialog, running the profile finder first for a library type; addFixtures() then reads the
 * dialog's fields and pushes add commands inside one undo macro, handing DALI gear to
 * addDaliGear(). Both adders split large quantities over several commands while indexes and names
 * run on across the parts. The result carries the new fixtures and tells the caller whether to
 * open the patch dialog and on which tab.
 */
#include "FixtureAdder.h"

#include "AddDaliGearCommand.h"
#include "AddDmxFixtureCommand.h"
#include "AddLedPixelFixtureCommand.h"
#include "CDaliFixture.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CShow.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QDialogAddColoredLight.h"
#include "QDialogAddDALILight.h"
#include "QDialogAddFXL.h"
#include "QDialogAddLedStrip.h"
#include "QDialogAddMatrix.h"
#include "QDialogAddMonoLight.h"
#include "QDialogAddRelay.h"
#include "QDialogPatch.h"
#include "QTimerLocker.h"
#include "QtKvlProfileFinderDialog.h"
#include "QtKvlWord.h"

#include <QMessageBox>
#include <QUndoStack>

// Each call makes a new dialog. Types 6 and 7 reuse the strip and matrix dialogs with another
// first argument and another title.
QDialogAddLight *FixtureAdder::createDialog(int type, QWidget *parent)
{
    switch (type) {
    case 0:
        return new QDialogAddMonoLight(parent);
    case 1:
        return new QDialogAddColoredLight(parent);
    case 2:
        return new QDialogAddLedStrip(0, parent);
    case 3:
        return new QDialogAddMatrix(0, parent);
    case 4:
        return new QDialogAddRelay(parent);
    case 5:
        return new QDialogAddDALILight(parent);
    case 6: {
        auto *dialog = new QDialogAddLedStrip(2, parent);
        dialog->setTitle(QDialogAddLight::tr("Add Strip pixel"));
        return dialog;
    }
    case 7: {
        auto *dialog = new QDialogAddMatrix(2, parent);
        dialog->setTitle(QDialogAddLight::tr("Add Matrix pixel"));
        return dialog;
    }
    case 8:
        return createLibraryDialog(parent);
    default:
        return nullptr;
    }
}

QDialogAddLight *FixtureAdder::createLibraryDialog(QWidget *parent)
{
    // The user picks the profile in the finder first.
    QString path;
    int mode = -1;
    {
        // The finder lives only in this block, so the choice is copied out before it is destroyed
        // and the next dialog opens.
        QtKvlProfileFinderDialog finder(parent);
        if (finder.exec() != QDialog::Accepted)
            return nullptr;
        path = finder.selectedPath;
        mode = finder.selectedMode;
    }
    if (path.isEmpty())
        return nullptr;
    // A mode of -1, meaning none was chosen, becomes mode 0.
    auto *dialog = new QDialogAddFXL(path, qMax(0, mode), parent);
    // The profile is known to be missing only once the dialog exists. The warning borrows its
    // window title, so the dialog is deleted after the message.
    if (!dialog->profile) {
        QMessageBox::warning(parent, dialog->windowTitle(),
                             QDialogAddLight::tr("The fixture profile of this type cannot be loaded. Choose another type."));
        delete dialog;
        return nullptr;
    }
    return dialog;
}

// Returns an empty result if the current show is not a CTrovaPro2Project, the dialog has no
// profile or the quantity is below 1; these checks come before the macro, so no empty undo step is
// left behind.
FixtureAdder::Result FixtureAdder::addDaliGear(const QDialogAddLight &dialog, QObject *view)
{
    Result result;
    auto *project = dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
    if (!project || !dialog.profile || dialog.quantity < 1)
        return result;
    beginUndoMacro(QtKvlWord::tr(QStringLiteral("Add DALI gear"), 0, -1, false));
    for (int from = 0; from < dialog.quantity; from += AddDaliGearCommand::MaxCount) {
        const int part = qMin(AddDaliGearCommand::MaxCount, dialog.quantity - from);
        auto *command = new AddDaliGearCommand(dialog.profile, quint32(dialog.startIndex) + quint32(from), part,
                                               dialog.fixtureName, nullptr, view);
        // The result list grows with every gear, so its size gives the running number: if the
        // first command made 10, the next starts at 11. A single gear keeps the plain name.
        for (CDaliFixture *gear : command->gear()) {
            // Numbered across the whole step.
            if (dialog.quantity > 1)
                gear->setName(dialog.fixtureName + QLatin1Char(' ') + QString::number(result.fixtures.size() + 1));
            result.fixtures.append(gear);
        }
        pushUndoCommand(command);
    }
    endUndoMacro();
    result.openPatch = dialog.isPatchWindowRequested();
    result.patchTab = patchTabOf(5);
    return result;
}

// Any code other than 5, 6 and 7 ends on the DMX tab.
int FixtureAdder::patchTabOf(int type)
{
    if (type == 5)
        return QDialogPatch::DaliTab;
    if (type == 6 || type == 7)
        return QDialogPatch::LedPixelTab;
    return QDialogPatch::DmxTab;
}

FixtureAdder::Result FixtureAdder::addFixtures(int type, const QDialogAddLight &dialog, QObject *view)
{
    Result result;
    CShow *show = CShow::currentShow();
    // DALI gear branches off before the checks below because addDaliGear() makes its own.
    if (type == 5)
        return addDaliGear(dialog, view);
    if (!show || !dialog.profile || type < 0 || type > 8)
        return result;
    const bool pixel = type == 6 || type == 7;
    // A strip or a matrix is one fixture of its generated profile.
    const int count = type == 2 || type == 3 || pixel ? 1 : dialog.quantity;
    if (count < 1)
        return result;
    {
        QTimerLocker lock(QStringLiteral("FixtureAdder::addFixtures"));
        show->clearSelection();
    }
    bool complete = true;
    beginUndoMacro(QtKvlWord::tr(QStringLiteral("Add fixtures"), 0, -1, false));
    // Large counts are split over several commands of the one step.
    for (int from = 0; from < count; from += AddFixtureCommand::MaxCount) {
        const int part = qMin(AddFixtureCommand::MaxCount, count - from);
        const quint32 index = quint32(dialog.startIndex) + quint32(from);
        AddFixtureCommand *command = nullptr;
        if (pixel)
            command = new AddLedPixelFixtureCommand(dialog.profile, CFixtureAddr(0, 0, 0, CFixtureAddr::LedPixel),
                                                    index, part, nullptr, view);
        else
            command = new AddDmxFixtureCommand(dialog.profile, CFixtureAddr(), index, part, nullptr, view);
        // The fixtures are not in the show yet: named and shaped freely.
        int number = from;
        for (CFixture *fixture : command->getFixtures()) {
            ++number;
            fixture->setName(count == 1 ? dialog.fixtureName
                                        : dialog.fixtureName + QLatin1Char(' ') + QString::number(number));
            // Strips and matrices keep the shape they have; only the single-light types take the
            // one set in the dialog.
            if (type == 0 || type == 1 || type == 4 || type == 8)
                fixture->setShape(dialog.shape);
        }
        // Compared before the push: a command that made fewer fixtures than asked for fails the
        // whole step. One that still owns its fixtures after the push has not handed them to the
        // show and counts as failed too.
        const bool made = command->getFixtures().size() == part;
        pushUndoCommand(command);
        complete = complete && made && !command->ownsFixtures();
        result.fixtures += command->getFixtures();
        if (!complete)
            break;
    }
    // The macro is closed on failure as well, because QUndoStack cannot undo while a macro is
    // still open.
    endUndoMacro();
    if (!complete) {
        // Nothing is half-added: the step goes back and away.
        undoStack()->undo();
        undoStack()->setIndex(undoStack()->index());
        // The undone fixtures are no longer in the show, so the caller gets an empty list, and
        // openPatch keeps its default of false.
        result.fixtures.clear();
        return result;
    }
    result.openPatch = dialog.isPatchWindowRequested();
    result.patchTab = patchTabOf(type);
    return result;
}
