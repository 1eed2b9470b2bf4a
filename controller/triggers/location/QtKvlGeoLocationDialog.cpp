/*
 * Edits one CLocationSettings, m_site, through five editors that mirror it. Each editor's slot
 * changes m_site first and then calls refreshControls, which writes m_site back to the editors
 * with their signals blocked, so one change does not set off a chain of slots. m_site stays the
 * reference: the boxes may show rounded coordinates, but the city search and the saving use
 * m_site. The constructor fills the combo boxes, connects them and then loads the settings; accept
 * saves m_site, reject leaves the settings alone.
 */
#include "QtKvlGeoLocationDialog.h"

#include "Frlk_RtcInterface.h"
#include "QGlobalIni.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

QtKvlGeoLocationDialog::QtKvlGeoLocationDialog(QWidget *parent, const CountryCityList *countries)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel), m_countries(countries)
{
    // m_ownList stays null when the caller passes a list, so the destructor deletes only a list
    // built here. A passed list must outlive the dialog, which keeps just the pointer.
    if (!m_countries) {
        m_ownList = buildCountryCityList();
        m_countries = m_ownList;
    }
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setObjectName(QStringLiteral("QFeatureWidget"));
    setContentsMargins(0, 0, 0, 0);

    const int gap = int(QKvlStyle::scaledValue(5));
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    grid->setSpacing(gap);
    grid->setContentsMargins(gap, gap, gap, gap);
    row->addLayout(grid);

    m_country = new QKvlComboBox(this);
    m_city = new QKvlComboBox(this);
    m_latitude = new QDoubleSpinBox(this);
    m_longitude = new QDoubleSpinBox(this);
    m_timeZone = new QKvlComboBox(this);
    // Latitudes end at the poles.
    m_latitude->setRange(-90, 90);
    m_longitude->setRange(-180, 180);
    const QStringList labels = {tr("Country"), tr("City"), tr("Latitude"), tr("Longitude"), tr("Timezone")};
    // Same order as the labels: entry i of both lists goes into grid row i, so a new editor needs
    // its label at the same position.
    const QList<QWidget *> editors = {m_country, m_city, m_latitude, m_longitude, m_timeZone};
    for (QWidget *editor : editors)
        editor->setMinimumWidth(int(QKvlStyle::scaledValue(380)));
    for (int i = 0; i < labels.size(); ++i) {
        grid->addWidget(new QLabel(labels.at(i), this), i, 0);
        grid->addWidget(editors.at(i), i, 1);
    }
    m_zoneNotice = new QLabel(this);
    m_zoneNotice->setObjectName(QStringLiteral("TimeZoneNotice"));
    m_zoneNotice->setWordWrap(true);
    m_zoneNotice->hide();
    grid->addWidget(m_zoneNotice, labels.size(), 1);
    setContentLayout(row);

    setTitle(tr("Location"));
    // Rows are added in list order, so a row number is the country index that m_site.country
    // holds. Taking the smaller count keeps a short list from being read past its end.
    const int countryCount = qMin(int(LocationData::CountryCount), m_countries->size());
    for (int i = 0; i < countryCount; ++i) {
        QString name = m_countries->at(i)->name;
        if (findDaylightSavingRule(i))
            name += QStringLiteral(" (+ DST)");
        m_country->addItem(name.simplified());
    }
    // m_site.timeZone is likewise a row of this box, the position in the zone list; the zone's own
    // number only travels along as item data.
    const std::vector<Frlk_NamedVariant> &zones = Frlk_RtcInterface::getTimeZoneList();
    for (size_t i = 0; i < zones.size(); ++i) {
        QString name = QString::fromStdWString(zones[i].getName().toStdWString());
        if (i > 0)
            name.replace(QStringLiteral("(GMT"), QStringLiteral("(UCT"));
        m_timeZone->addItem(name, zones[i].toInt());
    }

    // Connected only after the filling: the first item added to an empty combo box becomes current
    // and emits currentIndexChanged, which would run a slot before the site is loaded.
    connect(m_country, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QtKvlGeoLocationDialog::onCountryIndexChanged);
    connect(m_city, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QtKvlGeoLocationDialog::onCityIndexChanged);
    connect(m_latitude, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &QtKvlGeoLocationDialog::onLatitudeValueChanged);
    connect(m_longitude, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &QtKvlGeoLocationDialog::onLongitudeValueChanged);
    connect(m_timeZone, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QtKvlGeoLocationDialog::onTimezoneIndexChanged);

    QGlobalIni settings;
    if (!m_site.read(settings, m_countries)) {
        // A first start: as if the first country had been picked.
        m_site = CLocationSettings();
        m_site.country = countryCount > 0 ? 0 : -1;
    }
    refreshControls();
}

QtKvlGeoLocationDialog::~QtKvlGeoLocationDialog()
{
    deleteCountryCityList(m_ownList);
}

// Needs m_site.country to be -1 or a valid index of the list. Without the blocking, setting the
// time zone here would run onTimezoneIndexChanged, which clears the country and city being shown.
void QtKvlGeoLocationDialog::refreshControls(const QDoubleSpinBox *typing)
{
    const QList<QWidget *> editors = {m_city, m_country, m_longitude, m_latitude, m_timeZone};
    // The earlier states are put back at the end instead of a plain false, so an editor that was
    // already blocked stays blocked.
    QList<bool> blocked;
    for (QWidget *editor : editors)
        blocked << editor->blockSignals(true);
    m_city->clear();
    if (m_site.country >= 0) {
        m_country->setCurrentIndex(m_site.country);
        for (const sCityRecord *city : m_countries->at(m_site.country)->cities)
            m_city->addItem(city->name);
        // addItem has already made the first city current, so "no city" has to be set explicitly
        // with -1.
        m_city->setCurrentIndex(m_site.city >= 0 && m_site.city < m_city->count() ? m_site.city : -1);
    } else {
        m_country->setCurrentIndex(-1);
    }
    if (typing != m_latitude)
        m_latitude->setValue(m_site.latitude);
    if (typing != m_longitude)
        m_longitude->setValue(m_site.longitude);
    m_timeZone->setCurrentIndex(m_site.timeZone);
    for (int i = 0; i < editors.size(); ++i)
        editors.at(i)->blockSignals(blocked.at(i));
    refreshZoneNotice();
}

void QtKvlGeoLocationDialog::refreshZoneNotice()
{
    const sCityRecord *city = nullptr;
    if (m_site.country >= 0 && m_site.city >= 0 && m_site.city < m_countries->at(m_site.country)->cities.size())
        city = m_countries->at(m_site.country)->cities.at(m_site.city);
    if (!city || CLocationSettings::timeZoneOfOffset(city->utcOffset) >= 0) {
        m_zoneNotice->hide();
        return;
    }
    // -3.5 hours gives -210 minutes, shown as UTC-03:30. The sign is written separately because
    // -0.5 hours is -30 minutes, and -30 / 60 is 0, which would lose it.
    const int minutes = qRound(city->utcOffset * 60.0f);
    const QString offset = QStringLiteral("UTC%1%2:%3")
                               .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                               .arg(qAbs(minutes) / 60, 2, 10, QLatin1Char('0'))
                               .arg(qAbs(minutes) % 60, 2, 10, QLatin1Char('0'));
    m_zoneNotice->setText(m_site.timeZone >= 0
                              ? tr("No time zone of the list is at %1, the standard time of %2: the time zone "
                                   "above was left as it was. Choose the right one by hand.")
                                    .arg(offset, city->name)
                              : tr("No time zone of the list is at %1, the standard time of %2. Choose the right "
                                   "one by hand.")
                                    .arg(offset, city->name));
    m_zoneNotice->show();
}

void QtKvlGeoLocationDialog::onCountryIndexChanged(int index)
{
    // Must be compared before m_site.country is overwritten: under another country the old city
    // index would mean a different city. Coordinates and time zone stay until a city is picked.
    if (index != m_site.country)
        m_site.city = -1;
    m_site.country = index >= 0 && index < m_countries->size() ? index : -1;
    refreshControls();
}

void QtKvlGeoLocationDialog::onCityIndexChanged(int index)
{
    const bool valid = m_site.country >= 0 && index >= 0 && index < m_countries->at(m_site.country)->cities.size();
    m_site.city = valid ? index : -1;
    if (valid) {
        const sCityRecord *city = m_countries->at(m_site.country)->cities.at(index);
        // Copied from the record and not read back from the boxes, so no rounding gets in.
        m_site.latitude = city->latitude;
        m_site.longitude = city->longitude;
        const int zone = CLocationSettings::timeZoneOfOffset(city->utcOffset);
        // A negative result means that no zone has this offset; the earlier zone stays and
        // refreshControls brings up the notice.
        if (zone >= 0)
            m_site.timeZone = zone;
    }
    refreshControls();
}

// An exact match selects country and city but does not touch the time zone. Without a match both
// become -1 while the coordinates stay as entered.
void QtKvlGeoLocationDialog::coordinatesEdited(const QDoubleSpinBox *typing)
{
    int country = -1, city = -1;
    if (findCityByCoordinates(m_countries, m_site.latitude, m_site.longitude, country, city)) {
        m_site.country = country;
        m_site.city = city;
    } else {
        m_site.country = -1;
        m_site.city = -1;
    }
    refreshControls(typing);
}

void QtKvlGeoLocationDialog::onLatitudeValueChanged(double value)
{
    m_site.latitude = CLocationSettings::boundedLatitude(value);
    coordinatesEdited(m_latitude);
}

void QtKvlGeoLocationDialog::onLongitudeValueChanged(double value)
{
    m_site.longitude = CLocationSettings::boundedLongitude(value);
    coordinatesEdited(m_longitude);
}

void QtKvlGeoLocationDialog::onTimezoneIndexChanged(int index)
{
    m_site.timeZone = index;
    // The coordinates are kept. With the city gone, refreshZoneNotice also hides its notice, which
    // only speaks about a chosen city.
    m_site.country = -1;
    m_site.city = -1;
    refreshControls();
}

void QtKvlGeoLocationDialog::accept()
{
    QGlobalIni settings;
    // Written and synced before the base class closes the dialog, so code that continues after it
    // finds the new values.
    m_site.write(settings);
    settings.sync();
    QDialogBorderless::accept();
}

void QtKvlGeoLocationDialog::reject()
{
    QDialogBorderless::reject();
}

void QtKvlGeoLocationDialog::paintEvent(QPaintEvent *event)
{
    // A QWidget subclass has to draw PE_Widget itself for a style sheet background to appear.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QDialogBorderless::paintEvent(event);
}
