/*
 * Tests two kinds of parameter row, a check box and a media file chooser, against fakes that
 * record what reaches them. A user action on a bound row goes into the parameter, while setChecked
 * and a cancelled file dialog write nothing. The media row also keeps the shared IMediaRegistry in
 * step with the chosen file, and display names from that registry end up in its label.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "IMediaRegistry.h"
#include "KitFakeEffectParameter.h"
#include "KitTestSupport.h"
#include "QControlCheckBoxParameter.h"
#include "QControlMediaParameter.h"
#include "QImageButton.h"

namespace {
// Records the register calls, in order.
class CheckBoxMediaRegistry : public IMediaRegistry
{
public:
    void addRessource(int kind, const QString &path) override
    {
        calls.append(QStringLiteral("add %1 %2").arg(kind).arg(path));
    }
    void removeRessource(int kind, const QString &path) override
    {
        calls.append(QStringLiteral("remove %1 %2").arg(kind).arg(path));
    }
    // QMap::value gives an empty string for an unknown path.
    QString displayName(const QString &path) const override { return names.value(path); }

    QStringList calls;
    QMap<QString, QString> names;
};

// A media row whose file dialog answers from a queue.
class CheckBoxMediaRow : public QControlMediaParameter
{
public:
    // Takes the place of the file dialog, so no window opens and the arguments can be checked.
    // Once the queue is used up it returns an empty string, which the row treats as a cancelled
    // dialog.
    QString chooseFile(const QString &title, const QString &folder, const QString &filter) override
    {
        asked.append(QStringList{title, folder, filter});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QStringList answers;
    QList<QStringList> asked;
};
} // namespace

// The check-box and media-file rows of an effect's parameters.
class tst_QControlCheckBoxMedia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    // Runs after each test. The registries are locals of the tests and are gone by then, so the
    // shared pointer must not carry over into the next one.
    void cleanup() { IMediaRegistry::setInstance(nullptr); }
    void checkBoxWithoutParameterEmits();
    void checkBoxWrites_data();
    void checkBoxWrites();
    void checkBoxSetCheckedIsSilent();
    void mediaLabel_data();
    void mediaLabel();
    void mediaKind_data();
    void mediaKind();
    void mediaChooseTwoFiles();
    void mediaCancelChangesNothing();
};

void tst_QControlCheckBoxMedia::checkBoxWithoutParameterEmits()
{
    QControlCheckBoxParameter row;
    QCOMPARE(row.objectName(), QStringLiteral("StandardListItem_Big"));
    QCOMPARE(row.checkButton()->size(), QSize(12, 12));
    row.show();
    // With no parameter set, a click reports through stateChanged; a bound row writes to the
    // parameter and sends no signal, as checkBoxWrites shows.
    QSignalSpy state(&row, &QControlCheckBoxParameter::stateChanged);
    QTest::mouseClick(row.checkButton(), Qt::LeftButton);
    QTest::mouseClick(row.checkButton(), Qt::LeftButton);
    QCOMPARE(state.count(), 2);
    QCOMPARE(state.at(0).at(0).toBool(), true);
    QCOMPARE(state.at(1).at(0).toBool(), false);
}

void tst_QControlCheckBoxMedia::checkBoxWrites_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("writes");
    QTest::addColumn<bool>("stored");
    QTest::newRow("boolean") << 2 << 1 << true;
    // The box still ticks for a parameter of this kind, but nothing is written to it.
    QTest::newRow("integer left alone") << 0 << 0 << false;
}

void tst_QControlCheckBoxMedia::checkBoxWrites()
{
    QFETCH(int, kind);
    KitFakeEffectParameter p(kind);
    QControlCheckBoxParameter row;
    row.setParameter(&p);
    row.show();
    QSignalSpy state(&row, &QControlCheckBoxParameter::stateChanged);
    QTest::mouseClick(row.checkButton(), Qt::LeftButton);
    QVERIFY(row.isChecked());
    QTEST(p.notified, "writes");
    QTEST(p.boolVal, "stored");
    QCOMPARE(state.count(), 0);
}

void tst_QControlCheckBoxMedia::checkBoxSetCheckedIsSilent()
{
    KitFakeEffectParameter p(IEffectParameter::KindBoolean);
    QControlCheckBoxParameter row;
    QSignalSpy state(&row, &QControlCheckBoxParameter::stateChanged);
    const QImage before = row.checkButton()->shownPixmap().toImage();
    row.setChecked(true);
    QVERIFY(row.isChecked());
    QCOMPARE(state.count(), 0);
    // The button must be redrawn too, so its image may no longer match the one taken before the
    // change.
    QVERIFY(row.checkButton()->shownPixmap().toImage() != before);
    row.setParameter(&p);
    row.setChecked(false);
    // A state set from code must not echo back into the parameter.
    QCOMPARE(p.writes, 0);
    row.setLabel(QStringLiteral("Loop"));
    QCOMPARE(row.label()->toolTip(), QStringLiteral("Loop"));
}

void tst_QControlCheckBoxMedia::mediaLabel_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no file") << "" << "" << "No file selected";
    QTest::newRow("path") << "/m/a.png" << "" << "/m/a.png";
    QTest::newRow("display name") << "/m/a.png" << "a.png" << "a.png";
}

void tst_QControlCheckBoxMedia::mediaLabel()
{
    QFETCH(QString, path);
    QFETCH(QString, display);
    // Declared before the row, so it is destroyed after it.
    CheckBoxMediaRegistry registry;
    registry.names.insert(path, display);
    // The registry is filled and installed before setParameter, as the label is read straight
    // after that call.
    IMediaRegistry::setInstance(&registry);
    KitFakeEffectParameter p(IEffectParameter::KindMedia);
    p.text = path;
    QControlMediaParameter row;
    row.setParameter(&p);
    QTEST(row.fileLabel()->text(), "shown");
    QCOMPARE(row.browseButton()->text(), QStringLiteral("..."));
    QCOMPARE(row.browseButton()->objectName(), QStringLiteral("StandardButton"));
}

void tst_QControlCheckBoxMedia::mediaKind_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    // The suffixes mp4, webm, avi and mov give 2, the other paths here 0. Case matters, so
    // clip.MP4 gives 0; the last dot counts, so a.b.avi gives 2; a bare "mp4" without a dot gives
    // 0.
    QTest::newRow("mp4") << "/v/clip.mp4" << 2;
    QTest::newRow("MP4 is an image") << "/v/clip.MP4" << 0;
    QTest::newRow("webm") << "clip.webm" << 2;
    QTest::newRow("avi") << "a.b.avi" << 2;
    QTest::newRow("mov") << "x.mov" << 2;
    QTest::newRow("png") << "x.png" << 0;
    QTest::newRow("no extension") << "mp4" << 0;
}

void tst_QControlCheckBoxMedia::mediaKind()
{
    QFETCH(QString, path);
    QTEST(QControlMediaParameter::mediaKind(path), "kind");
}

void tst_QControlCheckBoxMedia::mediaChooseTwoFiles()
{
    CheckBoxMediaRegistry registry;
    registry.names.insert(QStringLiteral("/v/first.mp4"), QStringLiteral("first.mp4"));
    IMediaRegistry::setInstance(&registry);
    KitFakeEffectParameter p(IEffectParameter::KindMedia);
    p.filter = QStringLiteral("Video(*.mp4 *.avi)");
    CheckBoxMediaRow row;
    row.setParameter(&p);
    row.answers = QStringList{QStringLiteral("/v/first.mp4"), QStringLiteral("/v/second.MP4")};
    row.browseButton()->click();
    QCOMPARE(row.asked.size(), 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(row.asked[0], (QStringList{"Open multimedia file", QDir::homePath(), "Video(*.mp4 *.avi)"}));
    QCOMPARE(row.fileLabel()->text(), QStringLiteral("first.mp4"));
    QCOMPARE(p.text, QStringLiteral("/v/first.mp4"));
    // No file was set before, so the first choice only adds. The 2 is the mediaKind of the path.
    QCOMPARE(registry.calls, QStringList{"add 2 /v/first.mp4"});

    // The old file must be removed with its own kind, 2, before the new one is added with kind 0,
    // which its upper-case suffix gives.
    row.browseButton()->click();
    // The first file leaves the register by its path, even though the label
    // shows its display name.
    QCOMPARE(registry.calls,
             (QStringList{"add 2 /v/first.mp4", "remove 2 /v/first.mp4", "add 0 /v/second.MP4"}));
    // The second file has no entry in names, so the label falls back to the full path.
    QCOMPARE(row.fileLabel()->text(), QStringLiteral("/v/second.MP4"));
    QCOMPARE(p.text, QStringLiteral("/v/second.MP4"));
    // One notification for each of the two choices.
    QCOMPARE(p.notified, 2);
}

void tst_QControlCheckBoxMedia::mediaCancelChangesNothing()
{
    CheckBoxMediaRegistry registry;
    IMediaRegistry::setInstance(&registry);
    KitFakeEffectParameter p(IEffectParameter::KindMedia);
    p.text = QStringLiteral("/p/a.png");
    CheckBoxMediaRow row;
    row.setParameter(&p);
    // No answers are queued, so this click acts as a cancel.
    row.browseButton()->click();
    QCOMPARE(row.asked.size(), 1);
    QCOMPARE(row.fileLabel()->text(), QStringLiteral("/p/a.png"));
    QCOMPARE(p.text, QStringLiteral("/p/a.png"));
    QCOMPARE(p.writes, 0);
    // This also shows that setParameter does not register the file the parameter already holds.
    QVERIFY(registry.calls.isEmpty());
}

QTEST_MAIN(tst_QControlCheckBoxMedia)
#include "tst_QControlCheckBoxMedia.moc"
