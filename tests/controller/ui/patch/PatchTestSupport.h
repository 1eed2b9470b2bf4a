#pragma once

// Set-ups shared by the patch tests: a controller project of plain dimmer
// fixtures, a text of every fixture's address to compare states, the DMX
// bytes a tick writes.

#include "../../../common/show/ShowPatchTestSupport.h"

#include "CDaliFixture.h"
#include "CLedPixelAddr.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QDir>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>
#include <QStringList>
#include <QWidget>

#include "QKvlStyle.h"
#include "QTrovaPro2Style.h"
#include "QTrovaPro2WidgetHost.h"

#include <memory>
#include <vector>

namespace PatchTest {

inline TrovaPro2KvlCoreBuilder *builder()
{
    auto *b = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
    if (!b) {
        QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
        b = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
    }
    return b;
}

// A project (the current show) and the profiles its fixtures use, which
// outlive it. Fixtures are named F1, F2... in the order they are added.
struct Rig
{
    std::vector<std::unique_ptr<CFXLFixture>> profiles;
    std::unique_ptr<CTrovaPro2Project> project;

    Rig()
    {
        builder();
        CShow::maxUniverse = 100;
        project = std::make_unique<CTrovaPro2Project>();
    }
    // The commands on the stack point into the project: they go first.
    ~Rig()
    {
        clearUndoStack();
        project.reset();
    }

    CFXLFixture *profile(int channels)
    {
        profiles.emplace_back(ShowTest::dimmerProfile(QStringLiteral("Dim%1.fxl2").arg(channels), channels));
        return profiles.back().get();
    }

    // A DMX fixture of n channels; address 0 leaves it unpatched.
    CFixture *dmx(int channels, int address = 0, int universe = 1)
    {
        CFixture *fixture = builder()->createFixture(profile(channels), 0);
        const CDmxAddr at{quint16(address), quint8(universe)};
        fixture->setAddress(&at);
        fixture->setIndex(quint32(project->getNumberOfFixtures() + 1));
        fixture->setName(QStringLiteral("F%1").arg(project->getNumberOfFixtures() + 1));
        project->AddFixture(fixture);
        return fixture;
    }

    CFixture *ledPixel(int bus)
    {
        CFixture *fixture = builder()->createFixture(profile(3), 2);
        const CLedPixelAddr at{quint16(bus > 0 ? 1 : 0), quint8(qMax(bus, 1))};
        fixture->setAddress(&at);
        fixture->setName(QStringLiteral("P%1").arg(project->getNumberOfFixtures() + 1));
        project->AddFixture(fixture);
        return fixture;
    }

    CDaliFixture *dali(int address, int bus)
    {
        CDaliFixture *gear = builder()->createDaliFixture(profile(1));
        const CDaliAddr at{quint16(address), quint8(bus)};
        gear->setAddress(&at);
        gear->setName(QStringLiteral("G%1").arg(project->getDaliFixtures().size() + 1));
        project->addDaliFixture(gear);
        return gear;
    }

    // "name=address" of every fixture and gear, with the bus counts.
    QStringList state() const
    {
        QStringList lines;
        for (CFixture *f : *project->getFixtures())
            lines << QStringLiteral("%1=%2").arg(f->getName(), f->getAddress()->toString());
        lines.sort();
        QStringList gears;
        for (CDaliFixture *g : project->getDaliFixtures())
            gears << QStringLiteral("%1=%2").arg(g->getName(), g->getAddress()->toString());
        gears.sort();
        lines << gears;
        lines << QStringLiteral("universes %1 dali %2 led %3")
                     .arg(CShow::getNumberOfUniverses())
                     .arg(project->getDaliBusCount())
                     .arg(project->ledPixelBusCount());
        return lines;
    }

    // The DMX bytes of the first universes after every fixture was set to
    // full level.
    QByteArray dmxBytes(int universes)
    {
        for (CFixture *f : *project->getFixtures()) {
            CDmxFixtureData *record = project->getLiveData(f);
            record->setIntensity(1.0f, -1);
        }
        project->CalculateDmx();
        QByteArray bytes;
        for (int u = 0; u < universes; ++u)
            bytes += QByteArray(reinterpret_cast<const char *>(project->getUniverseBuffer(u)), 512);
        return bytes;
    }
};

// The first bytes of the first universe with every fixture at full level
// showing the colour.
inline QByteArray colorBytes(CTrovaPro2Project &show, const QKvlColor &color, int length)
{
    for (CFixture *f : *show.getFixtures()) {
        show.getLiveData(f)->setIntensity(1.0f, -1);
        show.getLiveData(f)->setColor(color, -1);
    }
    show.CalculateDmx();
    return QByteArray(reinterpret_cast<const char *>(show.getUniverseBuffer(0)), length);
}

// The program's style, fonts and widget host, as the window runs with them.
inline void installProgramStyle()
{
    QKvlWidgetHost::setInstance(new QTrovaPro2WidgetHost);
    auto *style = new QTrovaPro2Style;
    style->setUp();
    QApplication::setFont(style->regularFont());
    QApplication::setStyle(style);
    QKvlStyle::install(style, nullptr);
}

// With PATCH_SCREENSHOT=<folder> the widget is saved there as a picture.
inline void screenshot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("PATCH_SCREENSHOT");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        widget->grab().save(QDir(folder).filePath(name));
    }
}

inline QString addressOf(CFixture *fixture)
{
    return fixture->getAddress()->toString();
}

} // namespace PatchTest

#include "QControlPatch.h"
#include "QControlUnpatchFixtureList.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>

Q_DECLARE_METATYPE(CFixture *)

namespace PatchTest {

// The grid with the drag's source given by the test, as a running drag
// would report it.
class SourcedPatchGrid : public QControlPatch
{
public:
    QObject *source = nullptr;

protected:
    QObject *dropSource(const QDropEvent *) const override { return source; }
};

// Lists the fixtures in an unpatched list and selects the given rows.
inline void listAndSelect(QControlUnpatchFixtureList &list, const QList<CFixture *> &fixtures,
                          const QList<int> &rows)
{
    for (CFixture *f : fixtures)
        list.appendFixture(f, QPixmap());
    for (int row : rows)
        list.selectionModel()->select(list.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A drag entering the widget at a point, moving to another and dropping
// there (drop false: leaving instead). The source is what the widget is
// told; key is the drag's MIME key.
inline void dragTo(QWidget *widget, const QString &key, const QPoint &enter, const QPoint &at, bool drop = true)
{
    QMimeData data;
    data.setData(key, QByteArray(8, '\0'));
    QDragEnterEvent entering(enter, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &entering);
    QDragMoveEvent moving(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &moving);
    if (drop) {
        QDropEvent dropping(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &dropping);
    } else {
        QDragLeaveEvent leaving;
        QApplication::sendEvent(widget, &leaving);
    }
}

// Drags the list's first row (selected) onto the target with the mouse, as
// the X display runs it: while the drag runs, the target gets the events
// of a drop at `at` carrying the list's format, and Escape ends the drag.
// Only where the platform runs a real drag ("xcb").
inline void realDragOfFirstRow(QAbstractItemView *list, const QString &format, QWidget *target, const QPoint &at)
{
    QTimer::singleShot(50, target, [target, list, format, at] {
        QMimeData data;
        data.setData(format, QByteArray(8, '\0'));
        QDragEnterEvent entering(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &entering);
        QDragMoveEvent moving(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &moving);
        QDropEvent dropping(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropping);
        QTest::keyClick(list, Qt::Key_Escape);
    });
    const QRect row = list->visualRect(list->model()->index(0, 0));
    QWidget *viewport = list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, row.center());
    for (int step = 1; step <= 3; ++step) {
        const QPoint to = row.center() + QPoint(10 * step, 0);
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, row.center());
}

} // namespace PatchTest
