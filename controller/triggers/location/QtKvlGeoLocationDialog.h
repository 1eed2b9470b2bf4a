#pragma once

#include "CLocationSettings.h"
#include "QDialogBorderless.h"

class QDoubleSpinBox;
class QKvlComboBox;
class QLabel;

// The site of the installation: country, city, latitude, longitude and time
// zone, kept in the five "location/" keys of the global settings. Picking a
// city takes its coordinates and zone; typed coordinates select the city
// that has exactly those, or none; a zone picked by hand clears the city.
// While the chosen city's standard time has no zone in the device's list,
// a notice under the zone field says so (the zone picked before stays).
// OK writes the five keys before it returns; Cancel writes nothing.
class QtKvlGeoLocationDialog : public QDialogBorderless
{
    Q_OBJECT

public:
    // Without a list the dialog builds its own for its lifetime.
    explicit QtKvlGeoLocationDialog(QWidget *parent = nullptr, const CountryCityList *countries = nullptr);
    ~QtKvlGeoLocationDialog() override;

    // The site as the dialog holds it (exact values, not the boxes' rounding).
    const CLocationSettings &site() const { return m_site; }

    QKvlComboBox *countryCombo() const { return m_country; }
    QKvlComboBox *cityCombo() const { return m_city; }
    QDoubleSpinBox *latitudeBox() const { return m_latitude; }
    QDoubleSpinBox *longitudeBox() const { return m_longitude; }
    QKvlComboBox *timeZoneCombo() const { return m_timeZone; }
    QLabel *timeZoneNotice() const { return m_zoneNotice; }

public slots:
    void accept() override;
    void reject() override;

private slots:
    void onCountryIndexChanged(int index);
    void onCityIndexChanged(int index);
    void onLatitudeValueChanged(double value);
    void onLongitudeValueChanged(double value);
    void onTimezoneIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Shows the site in the editors. The box the user is typing in keeps
    // the text being typed: rewriting it at each keystroke would round what
    // is typed to the value shown so far.
    void refreshControls(const QDoubleSpinBox *typing = nullptr);
    void refreshZoneNotice();
    void coordinatesEdited(const QDoubleSpinBox *typing);

    const CountryCityList *m_countries;
    CountryCityList *m_ownList = nullptr;
    CLocationSettings m_site;
    QKvlComboBox *m_country = nullptr;
    QKvlComboBox *m_city = nullptr;
    QDoubleSpinBox *m_latitude = nullptr;
    QDoubleSpinBox *m_longitude = nullptr;
    QKvlComboBox *m_timeZone = nullptr;
    QLabel *m_zoneNotice = nullptr;
};
