#pragma once

// Set-up shared by the scene-model tests: a host standing in for the
// visualizer application (a DMX frame the test writes, recorded messages and
// scripted answers), the visualizer's core builder, and small profiles.

#include "../../common/show/ShowPatchTestSupport.h"

#include "CEngineLight.h"
#include "CEngineMotor.h"
#include "CVscaFixture.h"
#include "CVscaLight.h"
#include "CVscaMotor.h"
#include "CVscaObject3D.h"
#include "CVscaProject.h"
#include "IVscaHost.h"
#include "QtKvlCore.h"
#include "QtVsca_KvlCoreBuilder.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VscaTest {

// The bytes of address space this process maps now.
inline qint64 currentAddressSpace()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Runs the check in a child process whose address space may grow by at
// most `extra` bytes past what this process maps now: true when the check
// returned true there, false when it returned false, ran out of memory or
// crashed.
inline bool passesWithinAddressSpace(qint64 extra, const std::function<bool()> &check)
{
    std::fflush(nullptr);
    const qint64 limit = currentAddressSpace() + extra;
    const pid_t child = fork();
    if (child == 0) {
        rlimit bound{};
        bound.rlim_cur = bound.rlim_max = rlim_t(limit);
        setrlimit(RLIMIT_AS, &bound);
        bool ok = false;
        try {
            ok = check();
        } catch (...) {
            ok = false;
        }
        std::fflush(nullptr);
        _exit(ok ? 0 : 1);
    }
    if (child < 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using ShowTest::channel;
using ShowTest::preset;
using ShowTest::profile;

class TestHost : public IVscaHost
{
public:
    TestHost()
        : frame(40 * 512, '\0')
    {
        IVscaHost::install(this);
    }
    ~TestHost() override { IVscaHost::install(nullptr); }

    const quint8 *dmxFrame() const override { return reinterpret_cast<const quint8 *>(frame.constData()); }
    bool isControlled() const override { return controlled; }
    void setModified(bool on) override { modified = on; }
    void log(int level, int, const QString &text) override { logs << QStringLiteral("%1 %2").arg(level).arg(text); }
    void beginBusy(const QString &text) override
    {
        busy << text;
        ++busyDepth;
    }
    void endBusy() override { --busyDepth; }
    int askQuestion(const QString &, const QString &text, const QString &checkText, bool *checked) override
    {
        questions << text;
        if (checked)
            *checked = tickCheckBox && !checkText.isEmpty();
        return answer;
    }
    void showWarning(const QString &title, const QString &text) override { warnings << title + QStringLiteral(": ") + text; }
    QString chooseFile(const QString &, const QString &, const QString &) override { return chosenFile; }
    bool alwaysImportPatch() const override { return alwaysImport; }
    void setAlwaysImportPatch(bool on) override { alwaysImport = on; }
    bool importPositions() const override { return importPos; }
    bool selectImportedFixtures() const override { return selectImported; }
    void setPointCount(int count) override { points = count; }
    void makeGLCurrent() override {}
    void processEvents() override {}

    // Sets one channel of the frame (universe 1 to 40, channel 1 to 512).
    void setDmx(int universe, int address, int value) { frame[(universe - 1) * 512 + address - 1] = char(value); }
    void clearDmx() { frame.fill('\0'); }

    QByteArray frame;
    bool controlled = true;
    bool modified = false;
    QStringList logs;
    QStringList busy;
    int busyDepth = 0;
    QStringList questions;
    QStringList warnings;
    int answer = IVscaHost::Yes;
    bool tickCheckBox = false;
    QString chosenFile;
    bool alwaysImport = false;
    bool importPos = false;
    bool selectImported = false;
    int points = 0;
};

// A preset with a value range.
inline CFXLPreset *ranged(int type, int start, int end, int minimum, int maximum)
{
    CFXLPreset *p = preset(type, start, end);
    p->paramMin = minimum;
    p->paramMax = maximum;
    return p;
}

// A fixture of the profile made by the visualizer's builder, built and at
// an address; owned by the caller (or the project once added).
inline CVscaFixture *makeFixture(CFXLFixture *p, int address = 1, int universe = 1)
{
    auto *f = CVscaFixture::fromFixture(QtKvlCore::instance()->getBuilder()->createFixture(p, 0));
    const CDmxAddr at{quint16(address), quint8(universe)};
    f->setAddress(&at);
    return f;
}

// The engine objects of a fixture's lights and motors, made as the project
// makes them, without the project.
inline void attachEngineObjects(CVscaObject *o)
{
    if (o->getType() == CVscaObject::Light)
        o->setEngineObject(new CEngineLight(o));
    else if (o->getType() == CVscaObject::Motor)
        o->setEngineObject(new CEngineMotor(o));
    else if (!o->getEngineObject())
        o->setEngineObject(new CEngineObject(o));
    for (CVscaObject *c : o->getChildren())
        attachEngineObjects(c);
}

inline CVscaMotor *motorNamed(CVscaObject *o, const QString &name)
{
    if (auto *m = dynamic_cast<CVscaMotor *>(o)) {
        if (m->name == name)
            return m;
    }
    for (CVscaObject *c : o->getChildren()) {
        if (CVscaMotor *m = motorNamed(c, name))
            return m;
    }
    return nullptr;
}

// Writes a small moving-head profile "Spots/Wash.fxl2" (dimmer, pan, tilt,
// 40 x 60 x 30) into the current library and returns its path.
inline QString writeWashProfile(const QString &libraryPath)
{
    CFXLFixture *wash = profile(QStringLiteral("Spots/Wash.fxl2"),
                                {channel(7, {ranged(4, 0, 255, 0, 255)}), channel(1, {CFXLPreset::createPanPreset()}),
                                 channel(3, {CFXLPreset::createTiltPreset()})},
                                {QPointF(0, 0)}, 0);
    wash->panAmplitude = 540;
    wash->tiltAmplitude = 270;
    wash->sizeX = 40;
    wash->sizeY = 60;
    wash->sizeZ = 30;
    const bool ok = wash->saveFile(QStringLiteral("Spots/Wash.fxl2"));
    delete wash;
    return ok ? libraryPath + QStringLiteral("Spots/Wash.fxl2") : QString();
}

inline QStringList treeOf(const CVscaObject *o, int depth = 0)
{
    QStringList lines;
    lines << QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("%1:%2").arg(o->getType()).arg(o->name);
    for (const CVscaObject *c : o->getChildren())
        lines << treeOf(c, depth + 1);
    return lines;
}

} // namespace VscaTest

// Runs a test object in an application with the visualizer's builder.
#define VSCA_TEST_MAIN(TestObject)                                                                                 \
    int main(int argc, char *argv[])                                                                               \
    {                                                                                                              \
        ShowTest::RecordingApp app(argc, argv);                                                                    \
        QtVsca_KvlCoreBuilder::install();                                                                          \
        TestObject tc;                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
        const int result = QTest::qExec(&tc, argc, argv);                                                          \
        CVscaProject::destroyCurrent();                                                                            \
        return result;                                                                                             \
    }
