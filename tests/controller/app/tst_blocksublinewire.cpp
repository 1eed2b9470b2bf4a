// A block's Opacity, Saturation and Phasing sub-lines as a designer sets
// them on the demo, by mouse in the timeline: the row unfolded with its
// fold button, a point made with a double click on the sub-line, its value
// typed in the point's "Edit point" editor. What the Art-Net node gets is
// the envelope's reading: an opacity of 50 % over a dimmer at full halves
// the dimmer bytes, a saturation of 1 % turns the rainbow nearly white, a
// phasing of 1 % spreads nothing and one of 50 % sets each head half of its
// share of the cycle behind the one before; the same after a save and a
// reopen, where the row unfolded by its button shows the point at its value.

#include "NewProjectTestSupport.h"
#include "DemoWireTestSupport.h"

#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "ModalAnswerer.h"
#include "NextModal.h"
#include "QtAutomation.h"
#include "QtTimeLine.h"
#include "QtTimeLineBlock.h"
#include "QKvlFloatEdit.h"
#include "QtTimeLinePointValueEditor.h"
#include "TestScreenshots.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

using namespace demowiretest;
using namespace newprojecttest;

namespace {

// The demo's timelines (colour, position, levels) and the place of each
// sub-line kind among a row's sub-lines (Opacity, Phasing, Saturation).
enum { SubLineWireColourLine = 0, SubLineWirePositionLine = 1, SubLineWireLevelsLine = 2 };
enum { SubLineWireOpacity = 0, SubLineWirePhasing = 1, SubLineWireSaturation = 2 };

} // namespace

class TestBlockSubLineWire : public NewProjectTest
{
    Q_OBJECT

    QtTimeLine *row(CSceneArchi *scene, int line) const { return timeline->view()->list()->rowOf(scene->timeLine(line)); }

    // The row unfolded with a click on its fold button.
    bool unfold(CSceneArchi *scene, int line)
    {
        QtTimeLine *r = row(scene, line);
        if (!r)
            return false;
        if (r->isFolded())
            QTest::mouseClick(timeline->view(), Qt::LeftButton, Qt::NoModifier,
                              r->zoneRect(QtTimeLine::ZoneFold).center().toPoint());
        timeline->updateView(false);
        return !row(scene, line)->isFolded();
    }

    // The view point on the sub-line of a row at a time of the scene.
    QPoint onSubLine(CSceneArchi *scene, int line, int subLine, int msecs) const
    {
        QtTimeLine *r = row(scene, line);
        const double x = timeline->manager()->metric(1) + timeline->manager()->timeToPosition(KVLTime(0, 0, msecs), true);
        const double y = r->rect().top() + r->laneHeight() + r->subLineHeight() * (subLine + 0.5);
        return QPoint(int(std::lround(x)), int(std::lround(y)));
    }

    // A point made on the sub-line of the row's first block by a double
    // click, then given its value in percent in its "Edit point" editor,
    // opened from the point's menu. False when a step did not come.
    bool setPoint(CSceneArchi *scene, int line, int subLine, double percent)
    {
        QWidget *view = timeline->view();
        const QPoint at = onSubLine(scene, line, subLine, 2000);
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
        timeline->updateView(false);
        QtTimeLineBlock *widget = row(scene, line)->blockWidgets().value(0);
        if (!widget || widget->automations().size() <= subLine || widget->automations().at(subLine)->pointCount() != 1)
            return false;
        QtAutomation *envelope = widget->automations().at(subLine);
        const QPoint point = (envelope->pointPos(0) + envelope->rect().topLeft()).toPoint();
        bool typed = false;
        const auto editor = testsupport::NextModal::watch<QtTimeLinePointValueEditor>(
            [&typed, percent](QtTimeLinePointValueEditor *dialog) {
                dialog->field()->selectAll();
                QTest::keyClicks(dialog->field(), QString::number(percent));
                QTest::keyClick(dialog->field(), Qt::Key_Return);
                typed = true;
            });
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
        testsupport::ModalAnswerer answers;
        answers.menuEntry = QStringLiteral("Edit point");
        answers.leave = [](QDialog *dialog) { return qobject_cast<QtTimeLinePointValueEditor *>(dialog) != nullptr; };
        QContextMenuEvent menu(QContextMenuEvent::Mouse, point, view->mapToGlobal(point));
        QApplication::sendEvent(view, &menu);
        timeline->updateView(false);
        return typed && answers.menuEntry.isEmpty();
    }

    // What the sub-line kind at the value makes of the wire, over a cycle
    // of the position effect; empty when it holds, else what is wrong.
    QString wrongOnTheWire(int subLine, double percent)
    {
        const QList<DemoFixture> fixtures = demoFixtures();
        // One cycle of the position effect (and a few ticks to settle).
        const int cycle = int(TrovaPro2DemoProject::PositionCycleMsecs / 40);
        QList<QList<QByteArray>> ticks;
        for (int t = 0; t < cycle + 3; ++t) {
            ticks.append(nextWireFrames());
            if (ticks.last().size() != 2 || ticks.last().contains(QByteArray()))
                return QStringLiteral("no frame reached the node");
        }
        ticks = ticks.mid(3);
        for (int t = 0; t < cycle; ++t) {
            const QList<QByteArray> &u = ticks.at(t);
            for (const DemoFixture &f : fixtures) {
                const QString which = QStringLiteral("tick %1, fixture at %2:%3").arg(t).arg(f.universe + 1).arg(f.address);
                if (subLine == SubLineWireOpacity) {
                    // The dimmer line holds 100 %: the opacity is the dimmer.
                    const int expected = int(std::lround(255.0 * percent / 100.0));
                    if (qAbs(dimmerByte(u, f) - expected) > 1)
                        return QStringLiteral("%1: dimmer %2, not %3").arg(which).arg(dimmerByte(u, f)).arg(expected);
                } else if (subLine == SubLineWireSaturation) {
                    // The rainbow's full colours, all but white at 1 %.
                    const QByteArray rgb = rgbBytes(u, f);
                    const int high = qMax(quint8(rgb.at(0)), qMax(quint8(rgb.at(1)), quint8(rgb.at(2))));
                    const int low = qMin(quint8(rgb.at(0)), qMin(quint8(rgb.at(1)), quint8(rgb.at(2))));
                    if (high < 200 || high - low > 12)
                        return QStringLiteral("%1: colour %2, not near white").arg(which, QString::fromLatin1(rgb.toHex(' ')));
                } else if (f.head) {
                    // Each beam is behind the first by its share of the
                    // block's beams times the phasing, of the cycle.
                    const int shift = qRound(double(f.slot) / fixtures.size() * percent / 100.0 * cycle);
                    const QByteArray &first = panTiltBytes(ticks.at((t + shift) % cycle), fixtures.first());
                    if (panTiltBytes(u, f) != first)
                        return QStringLiteral("%1: pan and tilt %2, not %3 (the first head %4 ticks on)")
                            .arg(which, QString::fromLatin1(panTiltBytes(u, f).toHex(' ')),
                                 QString::fromLatin1(first.toHex(' ')))
                            .arg(shift);
                }
            }
        }
        return QString();
    }

private slots:
    void envelopeValueReachesTheWire_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("subLine");
        QTest::addColumn<double>("percent");
        QTest::newRow("opacity 50 % on the levels") << int(SubLineWireLevelsLine) << int(SubLineWireOpacity) << 50.0;
        QTest::newRow("opacity 25 % on the levels") << int(SubLineWireLevelsLine) << int(SubLineWireOpacity) << 25.0;
        QTest::newRow("opacity 1 % on the levels") << int(SubLineWireLevelsLine) << int(SubLineWireOpacity) << 1.0;
        QTest::newRow("saturation 1 % on the colours") << int(SubLineWireColourLine) << int(SubLineWireSaturation) << 1.0;
        QTest::newRow("phasing 1 % on the circle") << int(SubLineWirePositionLine) << int(SubLineWirePhasing) << 1.0;
        QTest::newRow("phasing 50 % on the circle") << int(SubLineWirePositionLine) << int(SubLineWirePhasing) << 50.0;
    }

    // The point's value, as typed, on the wire; then saved, opened again
    // and played: the same.
    void envelopeValueReachesTheWire()
    {
        QFETCH(int, line);
        QFETCH(int, subLine);
        QFETCH(double, percent);
        CSceneArchi *scene = startDemo();
        QVERIFY(scene);
        QVERIFY(unfold(scene, line));
        QVERIFY(setPoint(scene, line, subLine, percent));
        auto *block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(line)->getBlock(0));
        const int kind = scene->timeLine(line)->automationKinds().at(subLine);
        QVERIFY(block->automationOfKind(kind));
        QCOMPARE(block->automationOfKind(kind)->getNumberOfKeyPoints(), 1);
        shot(QStringLiteral("sub-line-%1-%2.png").arg(subLine).arg(percent));
        // The demo plays its scene, looping, while it is edited.
        QString wrong = wrongOnTheWire(subLine, percent);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("sub-line.arc2"));
        scene = saveAndReopen(path);
        QVERIFY(scene);
        // The file keeps the fraction, as every project file does.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        const QByteArray sub = QStringLiteral("<KVLTLSUBLINE KVLTLTYPE=\"%1\">").arg(kind).toLatin1();
        const QRegularExpression data(QStringLiteral("KVLTLDATA=\"([0-9.]+)\""));
        QStringList values;
        for (int at = saved.indexOf(sub); at >= 0; at = saved.indexOf(sub, at + 1)) {
            const QString element = QString::fromUtf8(saved.mid(at, saved.indexOf("</KVLTLSUBLINE>", at) - at));
            for (auto it = data.globalMatch(element); it.hasNext();)
                values << it.next().captured(1);
        }
        QCOMPARE(values.size(), 1);
        QVERIFY2(qAbs(values.first().toDouble() - percent / 100.0) < 1e-6, qPrintable(values.first()));
        // The opened scene's row, unfolded by its button alone, shows the
        // point where it was made.
        QtTimeLine *opened = row(scene, line);
        QVERIFY(opened);
        if (opened->isFolded())
            QTest::mouseClick(timeline->view(), Qt::LeftButton, Qt::NoModifier,
                              opened->zoneRect(QtTimeLine::ZoneFold).center().toPoint());
        QTRY_VERIFY(!row(scene, line)->isFolded());
        QApplication::processEvents();
        QtTimeLineBlock *widget = row(scene, line)->blockWidgets().value(0);
        QVERIFY(widget && widget->automations().size() > subLine);
        QtAutomation *envelope = widget->automations().at(subLine);
        QCOMPARE(envelope->pointCount(), 1);
        QVERIFY2(qAbs(envelope->point(0).value - percent / 100.0) < 1e-6, qPrintable(QString::number(envelope->point(0).value)));
        // Drawn at its height: its marker over the band's background.
        const QImage picture = timeline->view()->grab().toImage();
        const QPoint marker = (envelope->pointPos(0) + envelope->rect().topLeft()).toPoint();
        const QPoint above(marker.x(), int(envelope->rect().top()) + 1);
        QVERIFY2(picture.pixel(marker) != picture.pixel(above) || marker.y() <= above.y() + 2,
                 "no point drawn where it is");
        shot(QStringLiteral("sub-line-%1-%2-reopened.png").arg(subLine).arg(percent));
        QVERIFY(playFromTheStart());
        wrong = wrongOnTheWire(subLine, percent);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after a save and reopen: ") + wrong));
    }
};

int main(int argc, char **argv)
{
    return runNewProjectTest<TestBlockSubLineWire>(argc, argv);
}

#include "moc_NewProjectTestSupport.cpp"
#include "tst_blocksublinewire.moc"
