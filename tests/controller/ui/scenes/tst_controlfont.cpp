/*
 * Drives QDialogControlFont through its child widgets and checks what comes out of selectedFont(),
 * the sample and the onPreviewFont signal. Each test builds its own dialog from a start font and a
 * flags mask, changes rows or clicks switches, then compares. Expected sizes, families and styles
 * are looked up in QFontDatabase at run time, mostly by row number, so the dialog's lists have to
 * keep the database's order.
 */
#include "ScenesTestSupport.h"

#include "QButtonCheckBox.h"
#include "QDialogControlFont.h"
#include "QKvlComboBox.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

class tst_controlfont : public QObject
{
    Q_OBJECT

private slots:
    void init() { scenestest::setUpEnvironment(false); }

    // Which parts each feature bit enables.
    void features_data()
    {
        QTest::addColumn<int>("flags");
        QTest::newRow("none") << 0;
        // 31 is 1 + 2 + 4 + 8 + 16, the sum of the five bits that features() pairs with a widget.
        QTest::newRow("all") << 31;
        QTest::newRow("family and underline") << (1 | 16);
        QTest::newRow("style, size, strikeout") << (2 | 4 | 8);
    }
    void features()
    {
        QFETCH(int, flags);
        QDialogControlFont dialog(QApplication::font(), flags);
        const QString unavailable = QStringLiteral("This feature is not available");
        const QList<QPair<QWidget *, int>> parts{{dialog.familyList(), 1},
                                                 {dialog.styleList(), 2},
                                                 {dialog.sizeList(), 4},
                                                 {dialog.strikeoutSwitch(), 8},
                                                 {dialog.underlineSwitch(), 16}};
        for (const auto &part : parts) {
            const bool on = flags & part.second;
            // isEnabledTo() is false if the part itself or a container between it and the dialog
            // is disabled, so either way of switching a part off passes.
            QCOMPARE(part.first->isEnabledTo(&dialog), on);
            QWidget *holder = part.first->parentWidget();
            // The tooltip may sit on the part, its parent or its grandparent. The grandparent is
            // read without a null check, so parts must stay nested at least two levels deep.
            const bool toolTipped = holder->toolTip() == unavailable || holder->parentWidget()->toolTip() == unavailable
                                    || part.first->toolTip() == unavailable;
            QCOMPARE(toolTipped, !on);
        }
        QVERIFY(dialog.writingSystemBox()->isEnabledTo(&dialog));
        QVERIFY(dialog.sample()->isEnabledTo(&dialog));
    }

    // The sample stays at 12 points; the preview carries the chosen size
    // and switches.
    void preview()
    {
        QFont start = QApplication::font();
        // The start size comes from the standard list, near its small end. The last row picked
        // below is therefore a real change, and the list signals only changes.
        start.setPointSize(QFontDatabase::standardSizes().at(3));
        QDialogControlFont dialog(start, 31);
        QVERIFY(dialog.familyList()->count() > 0);
        QSignalSpy previews(&dialog, &QDialogControlFont::onPreviewFont);
        const int sizeRow = dialog.sizeList()->count() - 1;
        dialog.sizeList()->setCurrentRow(sizeRow);
        QTest::mouseClick(dialog.underlineSwitch(), Qt::LeftButton);
        // One preview for the size row and one for the underline click. The last one must carry
        // both changes, which shows that the second step kept the first.
        QVERIFY(previews.size() >= 2);
        const QFont last = previews.last().at(0).value<QFont>();
        QCOMPARE(last.pointSize(), QFontDatabase::standardSizes().at(sizeRow));
        QVERIFY(last.underline());
        QCOMPARE(dialog.sample()->font().pointSize(), 12);
        QVERIFY(dialog.sample()->font().underline());
        QCOMPARE(dialog.selectedFont().pointSize(), last.pointSize());
    }

    // Another writing system refills the families and then the styles.
    void writingSystem()
    {
        QDialogControlFont dialog(QApplication::font(), 31);
        if (dialog.writingSystemBox()->count() < 2)
            QSKIP("Only one writing system here");
        // The spy is created after the dialog, so previews sent while it was being built don't
        // count.
        QSignalSpy previews(&dialog, &QDialogControlFont::onPreviewFont);
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase().writingSystems();
        // Row 1 of the box is taken to be entry 1 of writingSystems(), so the box has to list the
        // systems in that order.
        dialog.writingSystemBox()->setCurrentIndex(1);
        const QStringList families = QFontDatabase().families(systems.at(1));
        QCOMPARE(dialog.familyList()->count(), families.size());
        // Without families there is no row to select, and so no styles or preview to check.
        if (!families.isEmpty()) {
            QCOMPARE(dialog.familyList()->currentRow(), 0);
            QCOMPARE(dialog.styleList()->count(), QFontDatabase().styles(families.first()).size());
            QVERIFY(!previews.isEmpty());
        }
    }

    // A font sized in pixels or at an unlisted size gets the nearest size.
    void unlistedSize_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("expected");
        QTest::newRow("listed") << 14.0 << 14;
        // 12.8 is 0.8 away from 12 but 1.2 away from 14, the next listed size, so 12 wins.
        QTest::newRow("between two") << 12.8 << 12;
        // The -1 is no size: it sends unlistedSize() into its else branch, which sets 13 pixels
        // and leaves the font without a point size.
        QTest::newRow("pixels: 12") << -1.0 << 12;
        QTest::newRow("huge") << 400.0 << QFontDatabase::standardSizes().last();
    }
    void unlistedSize()
    {
        QFETCH(double, points);
        QFETCH(int, expected);
        QFont font = QApplication::font();
        if (points > 0)
            font.setPointSizeF(points);
        else
            font.setPixelSize(13);
        QDialogControlFont dialog(font, 31);
        QCOMPARE(dialog.selectedFont().pointSize(), expected);
    }

    // As the user: the dialog in a window, a font chosen.
    void userChoosesFont()
    {
        QDialogControlFont dialog(QApplication::font(), 31);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Takes the second family, or row 0 when there is just one.
        dialog.familyList()->setCurrentRow(qMin(1, dialog.familyList()->count() - 1));
        QTest::mouseClick(dialog.strikeoutSwitch(), Qt::LeftButton);
        scenestest::screenshot(&dialog, QStringLiteral("font"));
        QVERIFY(dialog.selectedFont().strikeOut());
        QCOMPARE(dialog.selectedFont().family(), dialog.familyList()->currentItem()->text());
    }
};

QTEST_MAIN(tst_controlfont)
#include "tst_controlfont.moc"
