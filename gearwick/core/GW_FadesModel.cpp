/*
 * Keeps an editable copy of one gear's fade values beside the values held by the gear's fixture.
 * cacheChanged drives the flow: refreshUiFromCache copies the fixture's values through the
 * setters, which signal real changes alone, and then works out which kind of fade time is in use.
 * The edits stay local until saveFades writes them. Both saveFades and resetFades log a failed
 * write, go on with the next one, and end by emitting cacheChanged, so the copy is taken from the
 * fixture again whatever the outcome.
 */
#include "GW_FadesModel.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliGear.h"

#include <QTime>

#include <cmath>

// The gear is also the QObject parent, so the model is deleted with it. Nothing is read from the
// fixture here: the copy keeps its defaults until the first cacheChanged or refreshUiFromCache.
// The base and the multiplier both feed the combined extended time, hence the two signals
// forwarded to one.
GW_FadesModel::GW_FadesModel(GW_ApplicationManager *manager, GW_DaliGear *gear)
    : QObject(gear), m_manager(manager), m_gear(gear)
{
    connect(this, &GW_FadesModel::cacheChanged, this, &GW_FadesModel::refreshUiFromCache);
    connect(this, &GW_FadesModel::extandedFadeTimeBaseUiChanged, this, &GW_FadesModel::extendedFadeTimeUiChanged);
    connect(this, &GW_FadesModel::extandedFadeTimeMultiplierUiChanged, this,
            &GW_FadesModel::extendedFadeTimeUiChanged);
}

// An entry's index is the value sent to the gear, so the order matters. The time is half the
// square root of 2 to the power x: x = 1 gives "0.7s (1)" and x = 15 gives "90.5s (15)".
QStringList GW_FadesModel::simpleFadeTimeTextModel()
{
    QStringList list{QStringLiteral("Disabled (0)")};
    for (int x = 1; x < 16; ++x)
        list << QStringLiteral("%1s (%2)").arg(0.5 * std::sqrt(std::pow(2.0, x)), 0, 'f', 1).arg(x);
    return list;
}

QStringList GW_FadesModel::fadeRateTextModel()
{
    QStringList list;
    for (int x = 0; x < 16; ++x) {
        // Entry 0 is computed as if x were 1, so both show 358 steps/s. From 100 up the rate is
        // rounded to a whole number, below that it keeps one decimal: x = 2 gives 253, x = 15
        // gives 2.8.
        const double rate = 506.0 / std::sqrt(std::pow(2.0, qMax(x, 1)));
        const QString value = rate >= 100 ? QString::number(qRound(rate)) : QString::number(rate, 'f', 1);
        list << QStringLiteral("%1 steps/s (%2)").arg(value).arg(x);
    }
    return list;
}

QStringList GW_FadesModel::extandedFadeTimeMultiplierTextModel()
{
    return {QStringLiteral("0s"), QStringLiteral("0.1s"), QStringLiteral("1s"), QStringLiteral("10s"),
            QStringLiteral("1min")};
}

QStringList GW_FadesModel::fastFadeTimeTextModel()
{
    QStringList list{QStringLiteral("Disabled (0)")};
    for (int x = 1; x < 28; ++x) {
        // X × 25 ms to the nearest 100 ms, halves up, at least 100 ms.
        const int ms = qMax(100, ((x * 25 + 50) / 100) * 100);
        // Worked values: x = 1 comes to 0 and is lifted to 100 ms, x = 5 (125 ms) gives 100, x = 6
        // (150 ms) gives 200 and x = 27 (675 ms) gives 700.
        list << QStringLiteral("%1ms (%2)").arg(ms).arg(x);
    }
    return list;
}

// Reads the fixture on each call and stores nothing here. Without a gear or a fixture the answer
// is 0, the same as a disabled fade time; the getters below follow this pattern.
int GW_FadesModel::getSimpleFadeTime() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear ? m_gear->getFixture() : nullptr;
    return f ? int(f->getFadeTime()) : 0;
}

int GW_FadesModel::getExtandedFadeTimeBase() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear ? m_gear->getFixture() : nullptr;
    // The fallback 0 lies outside the valid bases 1-16, so both result getters of the extended
    // time treat it as off.
    return f ? int(f->getExtendedFadeTimeBase()) : 0;
}

int GW_FadesModel::getExtandedFadeTimeMultiplier() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear ? m_gear->getFixture() : nullptr;
    return f ? int(f->getExtendedFadeTimeMultiplier()) : 0;
}

int GW_FadesModel::getFastFadeTime() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear ? m_gear->getFixture() : nullptr;
    // Unlike the other values, this one sits in the fixture's type record.
    return f ? int(f->getFixtureType().fastFadeTime) : 0;
}

int GW_FadesModel::getFadeRate() const
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear ? m_gear->getFixture() : nullptr;
    return f ? int(f->getFadeRate()) : 0;
}

// The early return on an equal value keeps a two-way binding in QML from signalling in circles.
// The value is stored without a range check and nothing is sent to the gear; the other setters
// work alike.
void GW_FadesModel::setSimpleFadeTimeUi(int value)
{
    if (value == m_simpleFadeTimeUi)
        return;
    m_simpleFadeTimeUi = value;
    emit simpleFadeTimeUiChanged();
}

void GW_FadesModel::setExtandedFadeTimeBaseUi(int value)
{
    if (value == m_extandedFadeTimeBaseUi)
        return;
    m_extandedFadeTimeBaseUi = value;
    emit extandedFadeTimeBaseUiChanged();
}

void GW_FadesModel::setExtandedFadeTimeMultiplierUi(int value)
{
    if (value == m_extandedFadeTimeMultiplierUi)
        return;
    m_extandedFadeTimeMultiplierUi = value;
    emit extandedFadeTimeMultiplierUiChanged();
}

void GW_FadesModel::setFastFadeTimeUi(int value)
{
    if (value == m_fastFadeTimeUi)
        return;
    m_fastFadeTimeUi = value;
    emit fastFadeTimeUiChanged();
}

void GW_FadesModel::setFadeRateUi(int value)
{
    if (value == m_fadeRateUi)
        return;
    m_fadeRateUi = value;
    emit fadeRateUiChanged();
}

// Changes the user's choice, which saveFades switches on. The kind found on the gear,
// m_selectedFadeTimeType, is left as it was.
void GW_FadesModel::setSelectedFadeTimeTypeUi(GW_FadeTimeTypes value)
{
    if (value == m_selectedFadeTimeTypeUi)
        return;
    m_selectedFadeTimeTypeUi = value;
    emit selectedFadeTimeTypeUiChanged();
}

int GW_FadesModel::getExtandedFadeTimeUiResultInt() const
{
    // The byte the gear is sent: multiplier << 4 | (base - 1); 0 (off)
    // for a base out of 1-16.
    if (m_extandedFadeTimeBaseUi < 1 || m_extandedFadeTimeBaseUi > 16)
        return 0;
    // Base 5 with multiplier 2 gives 2 << 4 | 4 = 36. The mask keeps three bits of the multiplier,
    // so bit 7 of the byte stays clear.
    return ((m_extandedFadeTimeMultiplierUi & 7) << 4) | (m_extandedFadeTimeBaseUi - 1);
}

QString GW_FadesModel::getExtendedFadeTimeUiResultString() const
{
    // Milliseconds for each multiplier, in the order of extandedFadeTimeMultiplierTextModel;
    // change the two together. A multiplier outside 0-4 gets unit 0 and so reads "Disabled".
    static const int units[] = {0, 100, 1000, 10000, 60000};
    const int unit = m_extandedFadeTimeMultiplierUi >= 0 && m_extandedFadeTimeMultiplierUi < 5
                         ? units[m_extandedFadeTimeMultiplierUi]
                         : 0;
    const int ms = unit * m_extandedFadeTimeBaseUi;
    if (ms <= 0)
        return QStringLiteral("Disabled");
    // Base 7 with multiplier 3 is 7 × 10000 = 70000 ms, shown as "1min10s". For bases up to 16 the
    // longest time is 16 minutes, so no hours are needed, and times of a minute or more are whole
    // seconds, so the second format loses nothing.
    const QTime time = QTime(0, 0).addMSecs(ms);
    if (time.minute() == 0)
        return time.toString(QStringLiteral("s.z's'"));
    return time.toString(QStringLiteral("m'min's's'"));
}

// Overwrites edits that were not saved. The kind comes last because updateSelectedFadeTimeType
// reads the simple and fast values copied just before.
void GW_FadesModel::refreshUiFromCache()
{
    setSimpleFadeTimeUi(getSimpleFadeTime());
    setExtandedFadeTimeBaseUi(getExtandedFadeTimeBase());
    setExtandedFadeTimeMultiplierUi(getExtandedFadeTimeMultiplier());
    setFastFadeTimeUi(getFastFadeTime());
    setFadeRateUi(getFadeRate());
    updateSelectedFadeTimeType();
}

// A simple time wins over a fast one, and a fast one over the extended time. With both at 0, a
// gear of major version 2 or higher counts as extended, even if that time is off; an older one, or
// none, counts as simple. The user's choice is then set to the same kind.
void GW_FadesModel::updateSelectedFadeTimeType()
{
    if (m_simpleFadeTimeUi > 0)
        m_selectedFadeTimeType = SIMPLE_FADE_TIME;
    else if (m_fastFadeTimeUi > 0)
        m_selectedFadeTimeType = FAST_FADE_TIME;
    else if (!m_gear || m_gear->daliVersionMajor() < 2)
        m_selectedFadeTimeType = SIMPLE_FADE_TIME;
    else
        m_selectedFadeTimeType = EXTENDED_FADE_TIME;
    emit selectedFadeTimeTypeChanged();
    setSelectedFadeTimeTypeUi(m_selectedFadeTimeType);
}

// The manager pointer turns null once the manager is destroyed; the text is then dropped.
void GW_FadesModel::info(const QString &text) const
{
    if (m_manager)
        m_manager->consoleManager()->logFromTarget(m_gear, text);
}

void GW_FadesModel::failure(const QString &text) const
{
    if (m_manager)
        m_manager->consoleManager()->lastErrorLogFromTarget(m_gear, text);
}

void GW_FadesModel::resetFades()
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear ? m_gear->getFixture() : nullptr;
    if (!f)
        return;
    info(QStringLiteral("Reset fades (= no fades)"));
    // Each test skips the write when the held value is already 0, and a failed write does not stop
    // the ones after it.
    if (getSimpleFadeTime() != 0 && !f->setFadeTime(0))
        failure(QStringLiteral("Failed to reset fade time"));
    if (getExtandedFadeTimeBase() != 0 && !f->setExtendedFadeTimeValue(0))
        failure(QStringLiteral("Failed to reset extended fade time"));
    if (f->isFixtureType(6) && getFastFadeTime() != 0 && !f->setFastFadeTime(0))
        failure(QStringLiteral("Failed to reset fast fade time"));
    if (getFadeRate() != 0 && !f->setFadeRate(0))
        failure(QStringLiteral("Failed to reset fade rate"));
    emit cacheChanged();
}

// Writes the chosen kind and sets the other kinds to 0. That clearing matters:
// updateSelectedFadeTimeType takes the first non-zero kind, so a simple time left behind would
// hide the fast or extended one just saved. Unlike resetFades, these resets are sent without
// looking at the held value first.
void GW_FadesModel::saveFades()
{
    const std::shared_ptr<Frlk_DaliFixture> f = m_gear ? m_gear->getFixture() : nullptr;
    if (!f)
        return;
    info(QStringLiteral("Save fades changes"));
    const bool dt6 = f->isFixtureType(6);
    auto resetFadeTime = [&] {
        if (!f->setFadeTime(0))
            failure(QStringLiteral("Failed to reset fade time"));
    };
    auto resetExtended = [&] {
        if (!f->setExtendedFadeTimeValue(0))
            failure(QStringLiteral("Failed to reset extended fade time"));
    };
    // Does nothing for a fixture that is not of type 6.
    auto resetFast = [&] {
        if (dt6 && !f->setFastFadeTime(0))
            failure(QStringLiteral("Failed to reset fast fade time"));
    };
    switch (m_selectedFadeTimeTypeUi) {
    case SIMPLE_FADE_TIME:
        info(QStringLiteral("Apply simple fade time"));
        if (!f->setFadeTime(m_simpleFadeTimeUi))
            failure(QStringLiteral("Failed to send fade time"));
        resetExtended();
        resetFast();
        break;
    case EXTENDED_FADE_TIME:
        info(QStringLiteral("Apply extended fade time"));
        resetFadeTime();
        // Takes base and multiplier apart, not the packed byte that getExtandedFadeTimeUiResultInt
        // shows.
        if (!f->setExtendedFadeTime(m_extandedFadeTimeBaseUi, m_extandedFadeTimeMultiplierUi))
            failure(QStringLiteral("Failed to send extended fade time"));
        resetFast();
        break;
    case FAST_FADE_TIME:
        info(QStringLiteral("Apply fast fade time"));
        resetFadeTime();
        resetExtended();
        if (dt6 && !f->setFastFadeTime(m_fastFadeTimeUi))
            failure(QStringLiteral("Failed to send fast fade time"));
        break;
    // Reached with UNKNOWN_FADE_TIME, the choice before the first refresh; it turns every kind
    // off.
    default:
        info(QStringLiteral("Disable fade time"));
        resetFadeTime();
        resetExtended();
        resetFast();
        break;
    }
    // The fade rate goes last, like the card lists it; its result is
    // reported like the others.
    if (m_fadeRateUi != getFadeRate()) {
        info(QStringLiteral("Apply fade rate %1").arg(m_fadeRateUi));
        if (!f->setFadeRate(m_fadeRateUi))
            failure(QStringLiteral("Failed to send fade rate"));
    }
    // Reloads the copy, so the boxes show what the fixture holds now and not what was asked for.
    emit cacheChanged();
}
