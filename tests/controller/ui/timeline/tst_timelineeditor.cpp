#include "TimeLineEditorTestSupport.h"

class TestTimeLineEditor : public QObject
{
    Q_OBJECT

private slots:
    void showsTheScene();
};

void TestTimeLineEditor::showsTheScene()
{
    TimeLineEditorStage s;
    QCOMPARE(s.list()->rows().size(), s.stage.scene->timeLineCount());
    QCOMPARE(s.row(0)->blockWidgets().size(), 2);
    const QRectF a = s.blockWidget(0, 0)->zoneRect(QtTimeLineBlock::ZoneFull);
    QVERIFY(a.width() > 100);
    const QImage shot = s.widget->grab().toImage();
    shot.save(QStringLiteral("/tmp/i39-editor.png"));
}

QTEST_MAIN(TestTimeLineEditor)
#include "tst_timelineeditor.moc"
