#pragma once

// Helpers shared by the profile-library tests.

#include "ARACrypt.h"
#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace FxlTest {

// A temporary profile library named like the real one, installed as the
// library folder for as long as the object lives.
class TempLibrary
{
public:
    TempLibrary()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Merovande"));
        QtFXL::setLibraryPath(path());
    }
    ~TempLibrary() { QtFXL::setLibraryPath(QString()); }

    QString path() const { return dir.path() + QStringLiteral("/Merovande/"); }
    QString parent() const { return dir.path(); }
    bool isValid() const { return dir.isValid(); }

    // Writes bytes to a file below the library, creating its folders.
    QString writeFile(const QString &relative, const QByteArray &bytes) const
    {
        const QString full = path() + relative;
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(bytes);
        return full;
    }

private:
    QTemporaryDir dir;
};

inline QByteArray scrambled(QByteArray bytes, const char *key = ARACrypt::MainKey)
{
    ARACrypt crypt;
    crypt.transformBytes(QString::fromLatin1(key), bytes);
    return bytes;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A reader standing on the first start element of the given name.
class ReaderOn
{
public:
    ReaderOn(const QByteArray &xml, const QString &element)
        : reader(xml)
    {
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == element)
                return;
        }
    }
    QXmlStreamReader reader;
};

// Writes one element through a writer callback and returns the text.
template <typename F>
QByteArray writeWith(F write)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    write(xml);
    return out;
}

inline CFXLPreset *preset(int type, int start, int end, const QString &name = QString(), bool isDefault = false)
{
    auto *p = new CFXLPreset();
    p->type = type;
    p->dmxStart = quint8(start);
    p->dmxEnd = quint8(end);
    p->name = name;
    p->isDefault = isDefault;
    return p;
}

inline CFXLChannel *channel(int type, const QString &name, QList<QList<CFXLPreset *>> ranges = {},
                            QVector<int> beams = {})
{
    auto *c = new CFXLChannel();
    c->type = type;
    c->name = name;
    c->beamIndexes = beams;
    for (const QList<CFXLPreset *> &range : ranges) {
        for (CFXLPreset *p : range)
            p->channel = c;
        c->appendRange(range);
    }
    return c;
}

// A profile with one mode (index 0) holding the given channels and count
// beams at (i, 0); the mode is selected, so the derived data are built.
inline std::unique_ptr<CFXLFixture> profile(const QList<CFXLChannel *> &channels, int beamCount = 1,
                                            const QString &fileName = QStringLiteral("Test/Profile.fxl2"))
{
    auto fixture = std::make_unique<CFXLFixture>();
    fixture->fileName = fileName;
    for (int i = 0; i < beamCount; ++i) {
        CFXLBeam *beam = QtFXL::builder()->createBeam(fixture.get());
        fixture->beams.append(beam);
        fixture->beamPositions.append(QPointF(i, 0));
    }
    CFXLMode *mode = new CFXLMode();
    mode->index = 0;
    for (CFXLChannel *c : channels)
        mode->appendChannel(c);
    mode->setFixture(fixture.get());
    fixture->modes.append(mode);
    fixture->setMode(0);
    return fixture;
}

} // namespace FxlTest
