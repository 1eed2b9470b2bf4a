/*
 * Offers QML two sets of fade properties for one gear. The plain values are read-only and come
 * straight from the fixture, with cacheChanged as their notifier; the Ui values are writable, live
 * in this object and have a signal each. Emitting cacheChanged also reloads the Ui set, so it both
 * announces new gear values and discards unsaved edits. Writes to the gear happen in saveFades and
 * resetFades alone. The selected kind is the exception among the plain values: it is stored at
 * each refresh and has its own signal.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class GW_ApplicationManager;
class GW_DaliGear;

// The fade settings of one gear for the "Fades" card: the gear's values as
// the library last read them, an editable copy, the kind of fade time in
// use, the texts of the choice boxes, and the writes to the gear.
class GW_FadesModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int simpleFadeTime READ getSimpleFadeTime NOTIFY cacheChanged)
    Q_PROPERTY(int extandedFadeTimeBase READ getExtandedFadeTimeBase NOTIFY cacheChanged)
    Q_PROPERTY(int extandedFadeTimeMultiplier READ getExtandedFadeTimeMultiplier NOTIFY cacheChanged)
    Q_PROPERTY(int fastFadeTime READ getFastFadeTime NOTIFY cacheChanged)
    Q_PROPERTY(int fadeRate READ getFadeRate NOTIFY cacheChanged)
    Q_PROPERTY(GW_FadeTimeTypes selectedFadeTimeType READ getSelectedFadeTimeType NOTIFY selectedFadeTimeTypeChanged)
    Q_PROPERTY(int simpleFadeTimeUi READ getSimpleFadeTimeUi WRITE setSimpleFadeTimeUi NOTIFY simpleFadeTimeUiChanged)
    Q_PROPERTY(int extandedFadeTimeBaseUi READ getExtandedFadeTimeBaseUi WRITE setExtandedFadeTimeBaseUi NOTIFY
                   extandedFadeTimeBaseUiChanged)
    Q_PROPERTY(int extandedFadeTimeMultiplierUi READ getExtandedFadeTimeMultiplierUi WRITE
                   setExtandedFadeTimeMultiplierUi NOTIFY extandedFadeTimeMultiplierUiChanged)
    Q_PROPERTY(int fastFadeTimeUi READ getFastFadeTimeUi WRITE setFastFadeTimeUi NOTIFY fastFadeTimeUiChanged)
    Q_PROPERTY(int fadeRateUi READ getFadeRateUi WRITE setFadeRateUi NOTIFY fadeRateUiChanged)
    Q_PROPERTY(GW_FadeTimeTypes selectedFadeTimeTypeUi READ getSelectedFadeTimeTypeUi WRITE setSelectedFadeTimeTypeUi
                   NOTIFY selectedFadeTimeTypeUiChanged)
    Q_PROPERTY(QString extendedFadeTimeUiResultString READ getExtendedFadeTimeUiResultString NOTIFY
                   extendedFadeTimeUiChanged)
    Q_PROPERTY(int extendedFadeTimeUiResultInt READ getExtandedFadeTimeUiResultInt NOTIFY extendedFadeTimeUiChanged)
    Q_PROPERTY(QStringList simpleFadeTimeTextModel READ simpleFadeTimeTextModel CONSTANT)
    Q_PROPERTY(QStringList extandedFadeTimeMultiplierTextModel READ extandedFadeTimeMultiplierTextModel CONSTANT)
    Q_PROPERTY(QStringList fastFadeTimeTextModel READ fastFadeTimeTextModel CONSTANT)
    Q_PROPERTY(QStringList fadeRateTextModel READ fadeRateTextModel CONSTANT)

public:
    // UNKNOWN_FADE_TIME is the state before the first refresh; a refresh sets one of the other
    // three. As the user's choice it makes saveFades turn all fade times off.
    enum GW_FadeTimeTypes { UNKNOWN_FADE_TIME = 0, SIMPLE_FADE_TIME = 1, EXTENDED_FADE_TIME = 2, FAST_FADE_TIME = 3 };
    Q_ENUM(GW_FadeTimeTypes)

    GW_FadesModel(GW_ApplicationManager *manager, GW_DaliGear *gear);

    // The lists depend on no gear, which is why they are static and their properties CONSTANT. In
    // each of them the index of a text is the number to store in the matching Ui property.
    static QStringList simpleFadeTimeTextModel();
    static QStringList extandedFadeTimeMultiplierTextModel();
    static QStringList fastFadeTimeTextModel();
    static QStringList fadeRateTextModel();

public slots:
    void refreshUiFromCache();
    // Without a fixture, resetFades and saveFades return at once: nothing is logged and
    // cacheChanged is not emitted.
    void resetFades();
    void saveFades();

public:
    // These five ask the fixture at each call and give 0 when there is none.
    Q_INVOKABLE int getSimpleFadeTime() const;
    Q_INVOKABLE int getExtandedFadeTimeBase() const;
    Q_INVOKABLE int getExtandedFadeTimeMultiplier() const;
    Q_INVOKABLE int getFastFadeTime() const;
    Q_INVOKABLE int getFadeRate() const;
    // Returns the kind worked out at the last refresh; it is not derived again here.
    Q_INVOKABLE GW_FadeTimeTypes getSelectedFadeTimeType() const { return m_selectedFadeTimeType; }
    Q_INVOKABLE int getSimpleFadeTimeUi() const { return m_simpleFadeTimeUi; }
    Q_INVOKABLE int getExtandedFadeTimeBaseUi() const { return m_extandedFadeTimeBaseUi; }
    Q_INVOKABLE int getExtandedFadeTimeMultiplierUi() const { return m_extandedFadeTimeMultiplierUi; }
    Q_INVOKABLE int getFastFadeTimeUi() const { return m_fastFadeTimeUi; }
    Q_INVOKABLE int getFadeRateUi() const { return m_fadeRateUi; }
    Q_INVOKABLE GW_FadeTimeTypes getSelectedFadeTimeTypeUi() const { return m_selectedFadeTimeTypeUi; }
    // The setters change the local copy and emit when the value differs. They do not check ranges,
    // so callers pass indexes from the text lists, and 1-16 for the extended base.
    Q_INVOKABLE void setSimpleFadeTimeUi(int aSimpleFadeTimeUi);
    Q_INVOKABLE void setExtandedFadeTimeBaseUi(int aExtandedFadeTimeBaseUi);
    Q_INVOKABLE void setExtandedFadeTimeMultiplierUi(int aExtandedFadeTimeMultiplierUi);
    Q_INVOKABLE void setFastFadeTimeUi(int aFastFadeTimeUi);
    Q_INVOKABLE void setFadeRateUi(int aFadeRateUi);
    Q_INVOKABLE void setSelectedFadeTimeTypeUi(GW_FadeTimeTypes aSelectedFadeTimeTypeUi);
    // Both results are computed from the Ui base and multiplier, so they preview an edit before it
    // is saved.
    Q_INVOKABLE QString getExtendedFadeTimeUiResultString() const;
    Q_INVOKABLE int getExtandedFadeTimeUiResultInt() const;

signals:
    // Emit this after the fixture's values changed. On this object's own thread refreshUiFromCache
    // runs inside the emit, so the Ui values are up to date when it returns.
    void cacheChanged();
    // Sent at every refresh, even when the kind stayed the same.
    void selectedFadeTimeTypeChanged();
    void simpleFadeTimeUiChanged();
    void extandedFadeTimeBaseUiChanged();
    void extandedFadeTimeMultiplierUiChanged();
    void fastFadeTimeUiChanged();
    void fadeRateUiChanged();
    void selectedFadeTimeTypeUiChanged();
    // Forwarded from the base and multiplier signals, so a refresh that changes both sends it
    // twice.
    void extendedFadeTimeUiChanged();

private:
    // Relies on the simple and fast Ui values being fresh; call it after they are copied.
    void updateSelectedFadeTimeType();
    void info(const QString &text) const;
    void failure(const QString &text) const;

    // Tells when the application went first (this object may still get
    // a result from the event loop then).
    QPointer<GW_ApplicationManager> m_manager;
    // The gear is this object's parent and is not owned here. The methods still test it for null
    // before use.
    GW_DaliGear *m_gear;
    GW_FadeTimeTypes m_selectedFadeTimeType = UNKNOWN_FADE_TIME;
    int m_simpleFadeTimeUi = 0;
    // The lowest valid base. With multiplier 0 it packs to byte 0 and reads "Disabled".
    int m_extandedFadeTimeBaseUi = 1;
    int m_extandedFadeTimeMultiplierUi = 0;
    int m_fastFadeTimeUi = 0;
    int m_fadeRateUi = 0;
    GW_FadeTimeTypes m_selectedFadeTimeTypeUi = UNKNOWN_FADE_TIME;
};
