// The texts of a block in the timeline editor on the demo scene: its time
// in minutes, seconds and hundredths ("00m10s00"), and, when the zoomed
// view starts inside the block, "... " in front of its name and time, drawn
// at the visible left edge of the block.

#include "TimelineWindowTestSupport.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>

class TestTimelineBlockTexts : public QObject
{
    Q_OBJECT

    TimelineWindow m_stage;

    QtTimeLineBlock *widgetOf(CTimeLineBlock *block) const
    {
        QtTimeLine *row = m_stage.editor->view()->list()->rowOf(block->timeLine());
        return row ? row->widgetOf(block) : nullptr;
    }

    // Colours of the view's pixels in a rectangle of the view.
    QSet<QRgb> coloursIn(const QRect &rect) const
    {
        const QImage image = m_stage.editor->view()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        QSet<QRgb> colours;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                colours.insert(image.pixel(int(x * ratio), int(y * ratio)));
        return colours;
    }

private slots:
    void init()
    {
        QVERIFY(m_stage.setUp());
        m_stage.stopAll();
    }
    void cleanup() { m_stage.tearDown(); }

    void timeReadsMinutesSecondsHundredths()
    {
        CTimeLineBlock *block = m_stage.scene->timeLine(0)->blocks().value(0);
        QVERIFY(block);
        QtTimeLineBlock *widget = widgetOf(block);
        QVERIFY(widget);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\dm\\d\\ds\\d\\d$")).match(widget->timeText()).hasMatch(),
                 qPrintable(widget->timeText()));
        QCOMPARE(widget->timeText(), block->duration().toString());
    }

    void cutBlockKeepsItsTextsInView()
    {
        CTimeLineBlock *block = m_stage.scene->timeLine(0)->blocks().value(0);
        QVERIFY(block);
        const int start = block->startTime().totalMsecs();
        const int length = block->duration().totalMsecs();
        QtTimeLineManagerArchi *manager = m_stage.editor->manager();
        // The window starts a third into the block.
        manager->setVisibleRange(KVLTime(0, 0, start + length / 3), KVLTime(0, 0, start + length + length / 2));
        m_stage.editor->updateView(true);
        QCoreApplication::processEvents();
        QtTimeLineBlock *widget = widgetOf(block);
        QVERIFY(widget);
        QVERIFY(widget->nameText().startsWith(QStringLiteral("... ")));
        QVERIFY(widget->timeText().startsWith(QStringLiteral("... ")));
        // Drawn at the visible edge: the title band right of the header
        // column holds more than the block's background.
        QtTimeLine *row = m_stage.editor->view()->list()->rowOf(block->timeLine());
        const QRectF lane = row->zoneRect(QtTimeLine::ZoneLane);
        const QRect band(int(lane.left()) + 2, int(lane.top()) + 3, 30, 12);
        QVERIFY2(coloursIn(band).size() > 2, "no text at the visible edge of the block");
    }
};

QTEST_MAIN(TestTimelineBlockTexts)
#include "tst_timelineblocktexts.moc"
