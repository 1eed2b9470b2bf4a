/*
 * Drives the location dialog through its own widgets and checks three things: what the fields
 * show, what site() returns and which location keys end up in the ini file. Picking a country
 * fills the city list, and picking a city sets the coordinates and the time zone. In the other
 * direction, coordinates entered by hand select a matching city or clear the choice, and a zone
 * picked by hand clears it too. OK writes the result, which the tests read back through a separate
 * QSettings object. Each run has its own temporary folder and country list, set up before a dialog
 * is built.
 */
#include "QtKvlGeoLocationDialog.h"

#include "ComboByMouse.h"
#include "Frlk_RtcInterface.h"
#include "QGlobalIni.h"
#include "QKvlComboBox.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class tst_QtKvlGeoLocationDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstStart();
    void pickCountryAndCity();
    void typedCoordinates();
    void fractionsTypedByKeys_data();
    void fractionsTypedByKeys();
    void zoneByHand();
    void cityByMouse_data();
    void cityByMouse();
    void cancelWritesNothing();
    void texts();
    void storedOutOfRange();

private:
    // QSettings cannot be copied, so this return by value works only because the object is
    // constructed directly in the caller.
    QSettings file() const { return QSettings(m_dir->filePath("_global.ini"), QSettings::IniFormat); }
    void clickOk(QtKvlGeoLocationDialog &dialog);
    // Qt Test uses one object for all the tests, so both pointers are set anew by init() and
    // released by cleanup() around each test and each data row.
    QTemporaryDir *m_dir = nullptr;
    CountryCityList *m_list = nullptr;
};

void tst_QtKvlGeoLocationDialog::init()
{
    m_dir = new QTemporaryDir;
    // The path has to be redirected before a dialog is constructed, since the dialog's first
    // values come from that file.
    QGlobalIni::setFilePath(m_dir->filePath("_global.ini"));
    m_list = buildCountryCityList();
}

void tst_QtKvlGeoLocationDialog::cleanup()
{
    // The dialogs are locals of the test functions, so they are gone by now and none still holds
    // the list. This also runs after a failed check.
    deleteCountryCityList(m_list);
    delete m_dir;
}

// A failed QCOMPARE in here returns from this helper only. The test is marked as failed, but the
// caller carries on with its next line.
void tst_QtKvlGeoLocationDialog::clickOk(QtKvlGeoLocationDialog &dialog)
{
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_QtKvlGeoLocationDialog::firstStart()
{
    // The new folder holds no ini file yet, so these are the values of a dialog without stored
    // settings.
    QtKvlGeoLocationDialog dialog(nullptr, m_list);
    dialog.show();
    QCOMPARE(dialog.countryCombo()->currentIndex(), 0);
    QCOMPARE(dialog.countryCombo()->currentText(), QStringLiteral("Afghanistan"));
    QCOMPARE(dialog.cityCombo()->currentIndex(), -1);
    // The list is filled for country 0, which has a single city, but nothing is selected. A count
    // of 0 would mean that no country is chosen.
    QCOMPARE(dialog.cityCombo()->count(), 1);
    QCOMPARE(dialog.latitudeBox()->value(), 0.0);
    QCOMPARE(dialog.timeZoneCombo()->currentIndex(), -1);
    clickOk(dialog);
    QSettings settings = file();
    QCOMPARE(settings.value("location/country").toInt(), 0);
    // A missing key reads as 0 through toInt(), so -1 here and for the time zone also shows that
    // the keys were written.
    QCOMPARE(settings.value("location/city").toInt(), -1);
    QCOMPARE(settings.value("location/latitude").toFloat(), 0.0f);
    QCOMPARE(settings.value("location/longitude").toFloat(), 0.0f);
    QCOMPARE(settings.value("location/timezone").toInt(), -1);
}

void tst_QtKvlGeoLocationDialog::pickCountryAndCity()
{
    {
        QtKvlGeoLocationDialog dialog(nullptr, m_list);
        dialog.show();
        dialog.countryCombo()->setCurrentIndex(47);
        // A new country replaces the city list and leaves it without a selection until a city is
        // picked.
        QCOMPARE(dialog.cityCombo()->count(), 75);
        QCOMPARE(dialog.cityCombo()->currentIndex(), -1);
        dialog.cityCombo()->setCurrentIndex(42);
        QCOMPARE(dialog.cityCombo()->currentText(), QStringLiteral("Montpellier"));
        QCOMPARE(dialog.site().latitude, 43.6f);
        // site() keeps the longitude of the list, 3.883, while the box rounds it to its two
        // decimals, 3.88.
        QCOMPARE(dialog.site().longitude, 3.883f);
        QCOMPARE(dialog.latitudeBox()->value(), 43.6);
        QCOMPARE(dialog.longitudeBox()->value(), 3.88);
        // getTimeZoneIndex() takes the offset in minutes, so 60 stands for +01:00.
        const int zone = int(Frlk_RtcInterface::getTimeZoneIndex(60));
        QCOMPARE(dialog.timeZoneCombo()->currentIndex(), zone);
        QVERIFY(dialog.timeZoneCombo()->currentText().contains("+01:00"));
        if (!qEnvironmentVariableIsEmpty("TROVA_SCREENSHOT_DIR"))
            dialog.grab().save(qEnvironmentVariable("TROVA_SCREENSHOT_DIR") + "/geolocation.png");
        clickOk(dialog);
    }
    // Reopened: the same country, city and exact coordinates.
    QtKvlGeoLocationDialog again(nullptr, m_list);
    // The first dialog is destroyed at the end of its block, so these values come from the file.
    // The longitude returns as 3.883 and not as the 3.88 of the box.
    QCOMPARE(again.countryCombo()->currentIndex(), 47);
    QCOMPARE(again.cityCombo()->currentIndex(), 42);
    QCOMPARE(again.site().latitude, 43.6f);
    QCOMPARE(again.site().longitude, 3.883f);
    // The lookup has to succeed with the coordinates as stored. Which indexes it puts into c and i
    // is not checked.
    int c = -1, i = -1;
    QVERIFY(findCityByCoordinates(m_list, again.site().latitude, again.site().longitude, c, i));
}

void tst_QtKvlGeoLocationDialog::typedCoordinates()
{
    QtKvlGeoLocationDialog dialog(nullptr, m_list);
    dialog.show();
    dialog.countryCombo()->setCurrentIndex(47);
    dialog.cityCombo()->setCurrentIndex(42);
    const int zone = dialog.timeZoneCombo()->currentIndex();
    // No city there: country and city go, coordinates and zone stay.
    dialog.latitudeBox()->setValue(44.0);
    // An index of -1 with an empty city list is the state for a place that belongs to no listed
    // city.
    QCOMPARE(dialog.countryCombo()->currentIndex(), -1);
    QCOMPARE(dialog.cityCombo()->count(), 0);
    QCOMPARE(dialog.timeZoneCombo()->currentIndex(), zone);
    QCOMPARE(dialog.site().latitude, 44.0f);
    // Buenos Aires by its two-decimal coordinates, in either order.
    dialog.longitudeBox()->setValue(-58.45);
    // Setting the longitude alone gave the pair 44.0 and -58.45. The latitude completes the pair,
    // and only then must the city be found.
    dialog.latitudeBox()->setValue(-34.6);
    QCOMPARE(dialog.countryCombo()->currentIndex(), 5);
    QCOMPARE(dialog.cityCombo()->currentText(), QStringLiteral("Buenos Aires"));
    // Typed beyond the range: held at the bound.
    dialog.latitudeBox()->selectAll();
    QTest::keyClicks(dialog.latitudeBox(), "-120");
    // Return makes the spin box take over its text. The checks after it ask only that the value is
    // not below -90, not which value the box makes of the keys.
    QTest::keyClick(dialog.latitudeBox(), Qt::Key_Return);
    QVERIFY(dialog.site().latitude >= -90.0f);
    clickOk(dialog);
    QSettings settings = file();
    QVERIFY(settings.value("location/latitude").toFloat() >= -90.0f);
}

void tst_QtKvlGeoLocationDialog::fractionsTypedByKeys_data()
{
    QTest::addColumn<QString>("latitude"); // the keys typed, then shown
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<float>("storedLatitude");
    QTest::addColumn<float>("storedLongitude");
    QTest::addColumn<QString>("city"); // found by the typed place; empty: none
    QTest::newRow("no listed city") << "45.75" << "-3.25" << 45.75f << -3.25f << "";
    QTest::newRow("Buenos Aires") << "-34.6" << "-58.45" << -34.6f << -58.45f << "Buenos Aires";
    // 89.99 is just inside the bound of 90, and so is each step on the way there: 8, 89, 89. and
    // 89.9.
    QTest::newRow("near the pole") << "89.99" << "179.5" << 89.99f << 179.5f << "";
}

// Coordinates typed key by key into the boxes, as a site that is not a
// listed city is entered: they stay as typed and are stored so.
void tst_QtKvlGeoLocationDialog::fractionsTypedByKeys()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(float, storedLatitude);
    QFETCH(float, storedLongitude);
    QFETCH(QString, city);
    QtKvlGeoLocationDialog dialog(nullptr, m_list);
    dialog.show();
    // Real clicks and keyboard focus need a window that is on the screen, so wait for it first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Start from Montpellier, so that the typed values have a selected city and a known zone to
    // act on.
    QVERIFY(testsupport::chooseByMouse(dialog.countryCombo(), 47));
    QVERIFY(testsupport::chooseByMouse(dialog.cityCombo(), 42));
    const int zone = dialog.timeZoneCombo()->currentIndex();
    const struct
    {
        QDoubleSpinBox *box;
        QString keys;
    } typed[] = {{dialog.latitudeBox(), latitude}, {dialog.longitudeBox(), longitude}};
    for (const auto &entry : typed) {
        // The keys go to the line edit inside the spin box, as its text is what is compared after
        // each key.
        QLineEdit *line = entry.box->findChild<QLineEdit *>();
        QVERIFY(line);
        QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, line->rect().center());
        // Focus may arrive a little after the click, hence the check that retries.
        QTRY_VERIFY(entry.box->hasFocus());
        // Select everything and delete it, so that the text consists of nothing but the keys that
        // follow.
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Delete);
        // For 45.75 the text must read 4, 45, 45., 45.7 and 45.75 in turn. A box that reformatted
        // its value on each key would fail at the first step.
        for (int i = 0; i < entry.keys.size(); ++i) {
            QTest::keyClick(line, entry.keys.at(i).toLatin1());
            // Nothing typed so far is rewritten behind the cursor.
            QCOMPARE(line->text(), entry.keys.left(i + 1));
        }
        QCOMPARE(line->text(), entry.keys);
    }
    QCOMPARE(dialog.site().latitude, storedLatitude);
    QCOMPARE(dialog.site().longitude, storedLongitude);
    // Without a selected city the combo box's text is empty, which matches the empty string of the
    // data rows.
    QCOMPARE(dialog.cityCombo()->currentText(), city);
    // The zone is still Montpellier's, even in the row where the coordinates select Buenos Aires:
    // a city found by its coordinates does not bring its zone along.
    QCOMPARE(dialog.timeZoneCombo()->currentIndex(), zone);
    if (!qEnvironmentVariableIsEmpty("TROVA_SCREENSHOT_DIR"))
        dialog.grab().save(qEnvironmentVariable("TROVA_SCREENSHOT_DIR") + "/geolocation-typed-" + QTest::currentDataTag() + ".png");
    clickOk(dialog);
    QSettings settings = file();
    QCOMPARE(settings.value("location/latitude").toFloat(), storedLatitude);
    QCOMPARE(settings.value("location/longitude").toFloat(), storedLongitude);
    // The stored number is the position within the list of the selected country, or -1 without a
    // city.
    QCOMPARE(settings.value("location/city").toInt(), city.isEmpty() ? -1 : dialog.cityCombo()->currentIndex());
}

void tst_QtKvlGeoLocationDialog::zoneByHand()
{
    QtKvlGeoLocationDialog dialog(nullptr, m_list);
    dialog.show();
    dialog.countryCombo()->setCurrentIndex(47);
    dialog.cityCombo()->setCurrentIndex(42);
    // A zone chosen by hand need not be the city's, so the country and city are cleared while the
    // coordinates stay.
    dialog.timeZoneCombo()->setCurrentIndex(3);
    QCOMPARE(dialog.countryCombo()->currentIndex(), -1);
    QCOMPARE(dialog.cityCombo()->count(), 0);
    QCOMPARE(dialog.site().latitude, 43.6f);
    clickOk(dialog);
    QSettings settings = file();
    // No country is stored as -1, because 0 is a real entry, Afghanistan.
    QCOMPARE(settings.value("location/country").toInt(), -1);
    QCOMPARE(settings.value("location/city").toInt(), -1);
    QCOMPARE(settings.value("location/timezone").toInt(), 3);
}

void tst_QtKvlGeoLocationDialog::cityByMouse_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("zone"); // the zone shown after the pick
    QTest::addColumn<QString>("notice"); // beside the zone; empty: none shown
    const QString paris = QStringLiteral("(UCT+01:00) Amsterdam, Berlin, Madrid, Paris, Rome");
    QTest::newRow("Djakarta") << 67 << "Djakarta" << "(UCT+07:00) Bangkok, Hanoi, Jakarta" << "";
    // The offset includes a quarter of an hour, so a match by whole or half hours would miss this
    // zone.
    QTest::newRow("Kathmandu") << 97 << "Kathmandu" << "(UCT+05:45) Kathmandu" << "";
    // A city whose standard time the device's zones do not have: the zone
    // picked before stays, and the dialog says so.
    QTest::newRow("Singapore before 1982") << 122 << "Singapore (before 1982)" << paris << "UTC+07:30";
}

void tst_QtKvlGeoLocationDialog::cityByMouse()
{
    QFETCH(int, country);
    QFETCH(QString, city);
    QFETCH(QString, zone);
    QFETCH(QString, notice);
    // Singapore kept UTC+07:30 until 1982.
    static const sCityRecord oldSingapore{122, QStringLiteral("Singapore (before 1982)"), 103.85f, 1.29f, 7.5f};
    (*m_list)[122]->cities.append(&oldSingapore);

    // The extra city is in the list before the dialog is built. Its record is static, so the
    // pointer in the list stays valid while the dialog lives. Its offset is in hours, 7.5, unlike
    // the minutes of getTimeZoneIndex().
    QtKvlGeoLocationDialog dialog(nullptr, m_list);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(testsupport::chooseByMouse(dialog.countryCombo(), 47));
    QVERIFY(testsupport::chooseByMouse(dialog.cityCombo(), 42));
    // Kept to show later that a city without a matching zone leaves this selection alone.
    const int montpellierZone = dialog.timeZoneCombo()->currentIndex();
    QVERIFY(dialog.timeZoneCombo()->currentText().contains(QStringLiteral("+01:00")));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("TimeZoneNotice"));
    QVERIFY(label);
    QVERIFY(!label->isVisible());

    QVERIFY(testsupport::chooseByMouse(dialog.countryCombo(), country));
    QVERIFY(testsupport::chooseByMouse(dialog.cityCombo(), dialog.cityCombo()->findText(city)));
    QCOMPARE(dialog.cityCombo()->currentText(), city);
    QCOMPARE(dialog.timeZoneCombo()->currentText(), zone);
    // isVisible() is true only for a child of a window that is shown, so this check depends on the
    // show() above.
    QCOMPARE(label->isVisible(), !notice.isEmpty());
    if (!notice.isEmpty()) {
        QVERIFY2(label->text().contains(notice), qPrintable(label->text()));
        QCOMPARE(dialog.timeZoneCombo()->currentIndex(), montpellierZone);
        // Under the zone field, as wide as it, whole: all its lines fit,
        // above the dialog's buttons.
        QApplication::processEvents();
        // Label and field are compared directly in the coordinates of their parent. The OK button
        // sits inside the button box, so the last check maps both sides to the dialog.
        const QRect field = dialog.timeZoneCombo()->geometry();
        QVERIFY(label->geometry().top() >= field.bottom());
        QCOMPARE(label->geometry().left(), field.left());
        QVERIFY(label->geometry().right() <= field.right());
        // heightForWidth() is the height the wrapped text needs at the label's present width. A
        // smaller label would cut off lines.
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        const QWidget *ok = dialog.buttonBox()->button(QDialogButtonBox::Ok);
        QVERIFY(label->mapTo(&dialog, QPoint(0, label->height())).y() <= ok->mapTo(&dialog, QPoint(0, 0)).y());
    }
    if (!qEnvironmentVariableIsEmpty("TROVA_SCREENSHOT_DIR"))
        dialog.grab().save(qEnvironmentVariable("TROVA_SCREENSHOT_DIR") + "/geolocation-" + QTest::currentDataTag() + ".png");
    // Picking the zone by hand answers the notice.
    QVERIFY(testsupport::chooseByMouse(dialog.timeZoneCombo(), int(Frlk_RtcInterface::getTimeZoneIndex(480))));
    // This holds in every row: where no notice was shown, the label simply stays hidden.
    QVERIFY(!label->isVisible());
    clickOk(dialog);
    QCOMPARE(file().value("location/timezone").toInt(), int(Frlk_RtcInterface::getTimeZoneIndex(480)));
}

void tst_QtKvlGeoLocationDialog::cancelWritesNothing()
{
    QtKvlGeoLocationDialog dialog(nullptr, m_list);
    dialog.show();
    dialog.countryCombo()->setCurrentIndex(47);
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Either no file was created or it has no keys. file() is evaluated only if the file exists.
    QVERIFY(!QFile::exists(m_dir->filePath("_global.ini")) || file().allKeys().isEmpty());
}

void tst_QtKvlGeoLocationDialog::texts()
{
    // The dialog is never shown here, so the texts and ranges must be in place once it is
    // constructed.
    QtKvlGeoLocationDialog dialog(nullptr, m_list);
    QCOMPARE(dialog.countryCombo()->count(), 155);
    QCOMPARE(dialog.countryCombo()->itemText(29), QStringLiteral("China (+ DST)"));
    QCOMPARE(dialog.countryCombo()->itemText(0), QStringLiteral("Afghanistan"));
    QCOMPARE(dialog.countryCombo()->itemText(117), QStringLiteral("SaudiArabia (+ DST)"));
    QVERIFY(dialog.timeZoneCombo()->itemText(0).contains("(GMT"));
    QVERIFY(dialog.timeZoneCombo()->count() > 1);
    // Only entry 0 is labelled GMT, so the loop starts at 1.
    for (int i = 1; i < dialog.timeZoneCombo()->count(); ++i)
        QVERIFY(!dialog.timeZoneCombo()->itemText(i).contains("(GMT"));
    QVERIFY(dialog.timeZoneCombo()->itemText(1).contains("(UCT"));
    QCOMPARE(dialog.latitudeBox()->minimum(), -90.0);
    QCOMPARE(dialog.longitudeBox()->maximum(), 180.0);
}

void tst_QtKvlGeoLocationDialog::storedOutOfRange()
{
    {
        // The block ends the life of this QSettings object, which writes its values to the file
        // before the dialog reads them.
        QSettings settings = file();
        // 400 is beyond the 155 countries. City 2 has no meaning without a country, so it has to
        // be dropped as well.
        settings.setValue("location/country", 400);
        settings.setValue("location/city", 2);
        settings.setValue("location/latitude", 300.0f);
    }
    QtKvlGeoLocationDialog dialog(nullptr, m_list);
    QCOMPARE(dialog.countryCombo()->currentIndex(), -1);
    QCOMPARE(dialog.cityCombo()->count(), 0);
    // The value itself is limited to 90, not only what the box shows.
    QCOMPARE(dialog.site().latitude, 90.0f);
}

QTEST_MAIN(tst_QtKvlGeoLocationDialog)
#include "tst_QtKvlGeoLocationDialog.moc"
