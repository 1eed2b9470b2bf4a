/*
 * Works the colour dialog as a user does, by typing into slider fields and clicking swatches and
 * toggles, and checks the colour that comes out. Colours go in through applyColor(), setColors()
 * or the static getColor() and getColors(), and come back from the sliders, from color() or from
 * the colorEdited signal. Custom colours live under the "colors" key of the global settings, which
 * the tests also write and read directly. The dialog's mode decides which sliders exist, so
 * several tests are tables with a row per mode.
 */
#include "ScenesTestSupport.h"

#include "QButtonColor.h"
#include "QControlColorPaletteEditable.h"
#include "QDialogControlColor.h"
#include "QDialogControlColorHost.h"
#include "QImageButton.h"
#include "QWidgetColorSlider.h"
#include "QWidgetControlColorFavorites.h"
#include "QWidgetControlColorSliders.h"
#include "QWidgetGridColor.h"
#include "QWidgetRGBColorSlider.h"
#include "NextModal.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>


namespace {
// Types a value into a slider's field as the user does.
void controlColorType(QLineEdit *edit, const QString &text)
{
    // The field already holds a number, so it is selected first; otherwise the digits would be
    // added to the old text instead of replacing it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QStringList controlColorStored()
{
    // Reads the settings afresh on each call, so a test compares what was really stored and not
    // what the dialog's swatches show.
    return QGlobalIni().value(QStringLiteral("colors")).toStringList();
}
} // namespace

class tst_controlcolor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row as well as before each plain test. The false is the
    // percent flag, so fields run 0..255 unless a test sets the environment again, as
    // percentRange() does.
    void init() { scenestest::setUpEnvironment(false); }

    // Which component each slider of a mode edits; "Alpha" is the alpha
    // (intensity) component in every mode.
    void slidersOfModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("components");
        QTest::newRow("mode 0") << 0
                                << QList<int>{QKvlColor::White, QKvlColor::WarmWhite, QKvlColor::ColdWhite,
                                              QKvlColor::Amber, QKvlColor::UltraViolet, QKvlColor::Intensity};
        QTest::newRow("mode 1: Alpha is alpha") << 1 << QList<int>{QKvlColor::Intensity};
        QTest::newRow("mode 2: RGB only") << 2 << QList<int>{};
        QTest::newRow("mode 3") << 3 << QList<int>{QKvlColor::Intensity};
    }
    void slidersOfModes()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, components);
        QDialogControlColor dialog(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, mode, false);
        QWidgetControlColorSliders *sliders = dialog.sliders();
        // The count is compared first: a mismatch ends the test here, before the loop asks for a
        // slider index that does not exist.
        QCOMPARE(sliders->sliderCount(), components.size());
        for (int i = 0; i < components.size(); ++i)
            QCOMPARE(sliders->sliderComponent(i), components.at(i));
        // Mode 2 has no sliders, so the index of the last one would be -1. In the other modes
        // "Alpha" is expected to be the last slider.
        if (mode != 2)
            QCOMPARE(sliders->slider(sliders->sliderCount() - 1)->name(), QStringLiteral("Alpha"));
        QCOMPARE(dialog.temperatureGrid() != nullptr, mode == 0);
    }

    // Moving the Alpha slider sets the alpha component, never the white one.
    void alphaSliderEditsAlpha_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("mode 0") << 0;
        QTest::newRow("mode 1") << 1;
        QTest::newRow("mode 3") << 3;
    }
    void alphaSliderEditsAlpha()
    {
        QFETCH(int, mode);
        QDialogControlColor dialog(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, mode, false);
        dialog.applyColor(QKvlColor(1.0f, 0.0f, 0.0f, 1.0f));
        QWidgetColorSlider *alpha = dialog.sliders()->sliderForComponent(QKvlColor::Intensity);
        QVERIFY(alpha);
        // The spy is created after applyColor(), so it holds nothing from the loading of the
        // colour.
        QSignalSpy edited(&dialog, &QDialogControlColor::colorEdited);
        // The field runs 0..255 here, so 51 stands for 51 / 255 = 0.2, the fraction compared
        // below.
        controlColorType(alpha->valueEdit(), QStringLiteral("51"));
        QVERIFY(!edited.isEmpty());
        const QKvlColor color = edited.last().at(0).value<QKvlColor>();
        QCOMPARE(color.getComponent(QKvlColor::Intensity), 0.2f);
        // An unset component is not the same as one set to zero: the edit must leave white without
        // any value at all.
        QVERIFY(!color.isComponentSet(QKvlColor::White));
    }

    // Colours shown on the sliders and read back, per mode.
    void readBack_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QKvlColor>("shown");
        QTest::addColumn<QKvlColor>("expected");
        QKvlColor emitters;
        emitters.setComponent(QKvlColor::Amber, 0.5f);
        QKvlColor rgbAndAmber(0.2f, 0.4f, 0.6f, 0.5f);
        rgbAndAmber.setComponent(QKvlColor::Amber, 0.5f);
        QKvlColor amberOnly;
        amberOnly.setComponent(QKvlColor::Amber, 0.5f);
        QTest::newRow("mode 2, emitters only: invalid") << 2 << emitters << QKvlColor();
        // The shown intensity of 0.5 must come back as 1, as mode 2 has no slider that could hold
        // it; red, green and blue pass through unchanged.
        QTest::newRow("mode 2, RGB: intensity 1, emitters dropped")
            << 2 << rgbAndAmber << QKvlColor(0.2f, 0.4f, 0.6f, 1.0f);
        QTest::newRow("mode 0, emitters kept") << 0 << amberOnly << amberOnly;
        QTest::newRow("mode 0, RGB and alpha") << 0 << QKvlColor(1.0f, 0.0f, 0.0f, 0.5f)
                                               << QKvlColor(1.0f, 0.0f, 0.0f, 0.5f);
    }
    void readBack()
    {
        QFETCH(int, mode);
        QFETCH(QKvlColor, shown);
        QFETCH(QKvlColor, expected);
        QDialogControlColor dialog(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, mode, false);
        dialog.sliders()->setColor(shown);
        const QKvlColor read = dialog.sliders()->color();
        QCOMPARE(read.isValid(), expected.isValid());
        // Compares both the set flag and the value of each component, so a component that is set
        // to 0 does not pass for one that is absent.
        for (int c = 0; c < QKvlColor::ComponentCount; ++c) {
            QCOMPARE(read.isComponentSet(c), expected.isComponentSet(c));
            QCOMPARE(read.getComponent(c), expected.getComponent(c));
        }
    }

    void percentRange_data()
    {
        QTest::addColumn<bool>("percent");
        QTest::addColumn<int>("maximum");
        QTest::newRow("0..255") << false << 255;
        QTest::newRow("percent") << true << 100;
    }
    void percentRange()
    {
        QFETCH(bool, percent);
        QFETCH(int, maximum);
        // init() has already set the 0..255 range; this second call applies the row's flag, and
        // comes before the dialog is built so that its sliders are made under it.
        scenestest::setUpEnvironment(percent);
        QDialogControlColor dialog(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, 0, false);
        QCOMPARE(dialog.sliders()->rgbSlider()->maximum(), maximum);
        QCOMPARE(dialog.sliders()->slider(0)->scale(), maximum);
        // Stored values stay fractions.
        QWidgetColorSlider *white = dialog.sliders()->sliderForComponent(QKvlColor::White);
        QTest::mouseClick(white->toggle(), Qt::LeftButton);
        // Typing the top of the range must give the same stored value in both rows: 255 of 255 and
        // 100 of 100 are both 1.0.
        controlColorType(white->valueEdit(), QString::number(maximum));
        QCOMPARE(dialog.sliders()->color().getComponent(QKvlColor::White), 1.0f);
    }

    // What a cancelled or accepted dialog hands back.
    void results_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("list");
        QTest::newRow("getColor accepted") << true << false;
        QTest::newRow("getColor cancelled") << false << false;
        QTest::newRow("getColors accepted") << true << true;
        QTest::newRow("getColors cancelled") << false << true;
    }
    void results()
    {
        QFETCH(bool, accept);
        QFETCH(bool, list);
        const QList<QKvlColor> given{QKvlColor(1.0f, 0.0f, 0.0f, 1.0f), QKvlColor(0.0f, 0.0f, 1.0f, 1.0f)};
        // Keeps the last colour that colorEdited delivered. It outlives the dialog, so the final
        // check can see which colour was sent last, even after a cancel.
        QKvlColor previewed;
        // The answer has to be registered before getColor() or getColors() is called, since those
        // calls open the dialog themselves and return only its outcome.
        testsupport::NextModal::answer([accept, &previewed](QDialog *dialog) {
            auto *colorDialog = qobject_cast<QDialogControlColor *>(dialog);
            QVERIFY(colorDialog);
            connect(colorDialog, &QDialogControlColor::colorEdited, [&previewed](QKvlColor c) { previewed = c; });
            // An edit before the answer: green through the basic grid.
            QAbstractButton *green = colorDialog->basicGrid()->buttonGroup()->buttons().at(3);
            QTest::mouseClick(green, Qt::LeftButton);
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        if (list) {
            const QList<QKvlColor> result = QDialogControlColor::getColors(given);
            if (accept) {
                QCOMPARE(result.size(), 2);
                QCOMPARE(result.at(0).toQColor(), QColor(0, 255, 0));
                // The dialog starts on the first entry, so the green click replaces that one and
                // the second entry comes back exactly as given.
                QCOMPARE(result.at(1), given.at(1));
            } else {
                QCOMPARE(result, given);
            }
        } else {
            const QKvlColor result = QDialogControlColor::getColor(given.first());
            if (accept) {
                QCOMPARE(result.toQColor(), QColor(0, 255, 0));
            } else {
                // A cancelled getColor() returns an invalid colour, whereas a cancelled
                // getColors() returns the given list, so a caller can tell a cancel from the
                // result only in the single case.
                QVERIFY(!result.isValid());
            }
        }
        // A follower of the previews ends on the chosen colour, or on the
        // loaded one after a cancel.
        QCOMPARE(previewed.toQColor(), accept ? QColor(0, 255, 0) : given.first().toQColor());
    }

    // The custom colours: added twice stored twice, unreadable entries
    // skipped, a deletion removes the entry of the selected swatch.
    void customColors()
    {
        {
            // The inner block ends the settings object's life before the dialog is built and reads
            // the list.
            QGlobalIni settings;
            settings.setValue(QStringLiteral("colors"),
                              QStringList{QStringLiteral("not a colour"), QKvlColor(QColor(255, 0, 0)).toString()});
        }
        QDialogControlColor dialog(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, 0, false);
        QCOMPARE(dialog.customGrid()->customColors().size(), 1);
        QCOMPARE(dialog.customGrid()->customColors().at(0).toQColor(), QColor(255, 0, 0));

        dialog.applyColor(QKvlColor(0.0f, 0.0f, 1.0f, 1.0f));
        dialog.favorites()->addAction()->trigger();
        dialog.favorites()->addAction()->trigger();
        const QString blue = QKvlColor(0.0f, 0.0f, 1.0f, 1.0f).toString();
        // Two entries were stored and two are added, which makes four; the unreadable one has no
        // swatch, so the grid shows three. New entries go to the end of the list, hence mid(2)
        // below.
        QCOMPARE(controlColorStored().size(), 4);
        QCOMPARE(controlColorStored().mid(2), (QStringList{blue, blue}));
        QCOMPARE(dialog.customGrid()->customColors().size(), 3);

        // No selection: nothing goes.
        dialog.favorites()->deleteAction()->trigger();
        QCOMPARE(controlColorStored().size(), 4);
        // The first swatch (red) is the second stored entry.
        QTest::mouseClick(dialog.customGrid()->buttonGroup()->buttons().at(0), Qt::LeftButton);
        dialog.favorites()->deleteAction()->trigger();
        // Swatch 0 belongs to stored entry 1. Deleting by the swatch's own index would have
        // removed the unreadable text and left red in place.
        QCOMPARE(controlColorStored(), (QStringList{QStringLiteral("not a colour"), blue, blue}));

        // A colour without components is not stored.
        dialog.applyColor(QKvlColor());
        dialog.favorites()->addAction()->trigger();
        QCOMPARE(controlColorStored().size(), 3);
    }

    // The palette strip: clicking an entry loads it; the sliders edit the
    // current entry.
    void paletteEntries()
    {
        QDialogControlColor dialog(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, 0, true);
        dialog.setColors({QKvlColor(1.0f, 0.0f, 0.0f, 1.0f), QKvlColor(0.0f, 1.0f, 0.0f, 1.0f)});
        // Created after setColors(), so the count below covers the entry clicks alone.
        QSignalSpy edited(&dialog, &QDialogControlColor::colorEdited);
        dialog.onPalletteButtonClicked(1);
        QCOMPARE(dialog.color().toQColor(), QColor(0, 255, 0));
        // Choosing another entry announces its colour once through colorEdited, although no colour
        // was changed.
        QCOMPARE(edited.size(), 1);
        // The palette has two entries, so -1 and 7 are both out of range: they must neither emit a
        // signal nor move the current entry.
        dialog.onPalletteButtonClicked(-1);
        dialog.onPalletteButtonClicked(7);
        QCOMPARE(edited.size(), 1);
        QCOMPARE(dialog.color().toQColor(), QColor(0, 255, 0));

        QDialogControlColor empty(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, 0, true);
        empty.setColors({});
        QVERIFY(!empty.color().isValid());
        // An empty list still yields one palette entry, holding an invalid colour, so there is a
        // current entry for the sliders to edit.
        QCOMPARE(empty.paletteColors().size(), 1);
    }

    // The kit's colour swatches open this dialog; a cancel takes the
    // swatch's preview back.
    void swatchHost()
    {
        // The new host is given the host in force at this moment, so it has to be built before
        // setInstance() replaces that one.
        QDialogControlColorHost host(QKvlWidgetHost::instance());
        QKvlWidgetHost *previous = QKvlWidgetHost::instance();
        QKvlWidgetHost::setInstance(&host);
        QButtonColor swatch;
        swatch.setDialogMode(1);
        swatch.setColor(QKvlColor(1.0f, 0.0f, 0.0f, 1.0f), false);
        swatch.resize(20, 20);
        swatch.show();
        QTest::mouseClick(&swatch, Qt::LeftButton);
        // The dialog is a child of the swatch and is still open when the click returns, so the
        // test can work it directly, with no answer registered beforehand.
        QDialogControlColor *dialog = swatch.findChild<QDialogControlColor *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->mode(), 1);
        QTest::mouseClick(dialog->basicGrid()->buttonGroup()->buttons().at(4), Qt::LeftButton);
        // The preview shows in displayColor(); button 4 of the basic grid is blue, as 3 is green
        // and 5 is yellow in the other tests.
        QCOMPARE(swatch.displayColor().toQColor(), QColor(0, 0, 255));
        dialog->reject();
        QCOMPARE(swatch.displayColor().toQColor(), QColor(255, 0, 0));
        QCOMPARE(swatch.color().toQColor(), QColor(255, 0, 0));
        // Puts the previous host back while the local one still exists, as host is destroyed when
        // this function returns.
        QKvlWidgetHost::setInstance(previous);
    }

    // As the user: emitter sliders, then a favourite, then Ok.
    void userSetsColour()
    {
        QDialogControlColor dialog(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, 0, false);
        dialog.applyColor(QKvlColor(0.0f, 0.0f, 0.0f, 1.0f));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        controlColorType(dialog.sliders()->rgbSlider()->valueEdit(0), QStringLiteral("255"));
        QWidgetColorSlider *amber = dialog.sliders()->sliderForComponent(QKvlColor::Amber);
        QTest::mouseClick(amber->toggle(), Qt::LeftButton);
        // 102 / 255 = 0.4. Amber is edited after red, and both must be present in the colour read
        // back.
        controlColorType(amber->valueEdit(), QStringLiteral("102"));
        QKvlColor edited = dialog.sliders()->color();
        QCOMPARE(edited.getComponent(QKvlColor::Red), 1.0f);
        QCOMPARE(edited.getComponent(QKvlColor::Amber), 0.4f);
        scenestest::screenshot(&dialog, QStringLiteral("colour-sliders"));

        QTest::mouseClick(dialog.basicGrid()->buttonGroup()->buttons().at(5), Qt::LeftButton);
        scenestest::screenshot(&dialog, QStringLiteral("colour-favourite"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The swatch clicked last wins over the slider values: red and green at full give yellow.
        QCOMPARE(dialog.color().toQColor(), QColor(255, 255, 0));
    }
};

QTEST_MAIN(tst_controlcolor)
#include "tst_controlcolor.moc"
