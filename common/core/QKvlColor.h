#pragma once

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class QDataStream;

// Colour of the lighting model. A fixture mixes up to eight emitters and has an
// intensity; each of these nine components may be "not set", so that a colour
// changes only some channels of a fixture. Beside the components the value
// keeps a hue/saturation pair and a colour temperature for the editors that
// work in those terms, and a representation telling how it was last defined.
//
// Component write rule (setComponent and most operations): a value of 0 or
// more is stored and flagged; a negative value clears the flag and stores 0.
// Every write makes the representation Components.
class QKvlColor
{
public:
    enum Component {
        Red = 0,
        Green = 1,
        Blue = 2,
        WarmWhite = 3,
        ColdWhite = 4,
        White = 5,
        Amber = 6,
        UltraViolet = 7,
        Intensity = 8,
        ComponentCount = 9
    };

    enum Representation {
        RepresentationComponents = 1,
        RepresentationHueSaturation = 2,
        RepresentationTemperature = 3
    };

    // Blend modes of blend(); 0 ("Normal") means no blend and is never passed.
    enum BlendMode {
        BlendNormal = 0,
        BlendDissolve = 1,
        BlendDarken = 2,
        BlendMultiply = 3,
        BlendDarkerColor = 4,
        BlendLighten = 5,
        BlendScreen = 6,
        BlendLighterColor = 7,
        BlendSoftLight = 8,
        BlendHardLight = 9,
        BlendVividLight = 10,
        BlendLinearLight = 11,
        BlendPinLight = 12,
        BlendHardMix = 13,
        BlendDifference = 14,
        BlendSubtract = 15,
        BlendDivide = 16,
        BlendHue = 17,
        BlendSaturation = 18,
        BlendColor = 19,
        BlendLuminosity = 20,
        BlendDimmer = 21
    };

    QKvlColor();
    // Copies keep the value (an unset component reads back as 0); inline,
    // as colours are copied in every output pass.
    QKvlColor(const QKvlColor &other) { copyFrom(other); }
    QKvlColor &operator=(const QKvlColor &other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }
    // Becomes other, as the assignment makes it, for an other holding its
    // components as a copy holds them (each set one neither negative nor
    // NaN, each unset one 0: a copy, or a colour assigned from one): the
    // values are taken as they are (inline: the engine tick hands colours
    // it copied on from beam to beam).
    void assignFromCopy(const QKvlColor &other)
    {
        Q_ASSERT(holdsAsCopy(other));
        m_hue = other.m_hue;
        m_saturation = other.m_saturation;
        m_temperature = other.m_temperature;
        m_representation = other.m_representation;
        std::memcpy(m_components, other.m_components, sizeof(m_components));
        std::memcpy(m_set, other.m_set, sizeof(m_set));
    }
    // Red, green, blue and the alpha as intensity, all set; an invalid
    // QColor gives the default (no component set).
    QKvlColor(const QColor &color);
    // Like from a QColor, with the intensity 1.0.
    QKvlColor(Qt::GlobalColor color);
    // Stored as given (no clamping) and all four set.
    QKvlColor(float red, float green, float blue, float intensity);
    // Red, green and blue of the black-body colour of that temperature.
    explicit QKvlColor(int kelvin);
    // Parses the text form written by toString().
    explicit QKvlColor(const QString &text);
    virtual ~QKvlColor();

    // Component access; index 0-8 (see Component). Out-of-range indices are
    // ignored by the setters and read as an unset component.
    bool setComponent(int index, float value)
    {
        if (index < 0 || index >= ComponentCount)
            return false;
        writeComponent(index, value);
        return m_set[index];
    }
    float getComponent(int index) const
    {
        if (index < 0 || index >= ComponentCount)
            return 0.0f;
        if (index == Intensity && !m_set[Intensity])
            return 1.0f;
        return m_components[index];
    }
    int getComponent255(int index) const;
    int getComponent16(int index) const;
    void setComponent16(int index, int value);
    bool isComponentSet(int index) const { return index >= 0 && index < ComponentCount && m_set[index]; }
    bool setRgb(float red, float green, float blue);
    void setHueSaturation(double hue, double saturation);
    // No component set (inline: every tick clears the records' colours).
    void clear()
    {
        m_hue = -1.0;
        m_saturation = -1.0;
        std::fill(m_set, m_set + ComponentCount, false);
    }
    // Every emitter set to 0 and the intensity to 1 (inline: every output
    // pass resets its beams with it).
    void setAllOff()
    {
        m_hue = 0.0;
        m_saturation = 0.0;
        for (int i = 0; i < Intensity; ++i) {
            m_set[i] = true;
            m_components[i] = 0.0f;
        }
        m_set[Intensity] = true;
        m_components[Intensity] = 1.0f;
        m_representation = RepresentationComponents;
    }

    // setAllOff() followed by overlaySetComponents(*other) (other may be
    // null) in one pass: an output pass resets its live colours and lays
    // the scene's over them with it.
    void setAllOffOverlaid(const QKvlColor *other)
    {
        m_hue = 0.0;
        m_saturation = 0.0;
        for (int i = 0; i < ComponentCount; ++i) {
            bool set = true;
            float value = i == Intensity ? 1.0f : 0.0f;
            if (other && other->m_set[i]) {
                const float v = other->m_components[i];
                set = v >= 0.0f; // false for NaN as well
                value = set ? v : 0.0f;
            }
            m_set[i] = set;
            m_components[i] = value;
        }
        m_representation = RepresentationComponents;
    }

    bool isValid() const { return setsEmitter() || m_set[Intensity]; }
    // Some component other than the intensity is set.
    bool setsEmitter() const
    {
        // The eight emitter flags read as one word: a set flag is a
        // non-zero byte.
        static_assert(Intensity == 8 && sizeof(bool) == 1, "eight emitter flags before the intensity's");
        quint64 flags;
        std::memcpy(&flags, m_set, sizeof(flags));
        return flags != 0;
    }
    bool hasExtraEmitters() const
    {
        for (int i = WarmWhite; i <= UltraViolet; ++i) {
            if (m_set[i])
                return true;
        }
        return false;
    }
    bool isBlack() const;

    double getHue() const { return m_hue; }
    double getSaturation() const { return m_saturation; }
    int getTemperature() const { return m_temperature; }
    int getRepresentation() const { return m_representation; }

    bool operator==(const QKvlColor &other) const;
    bool operator!=(const QKvlColor &other) const { return !(*this == other); }
    // Every stored field the same, bit for bit (the values of unset
    // components, the hue, saturation and temperature as well): whatever
    // reads one of the two colours reads the same from the other.
    // Inline and without branches: a tick compares beams' colours with it.
    bool isIdenticalTo(const QKvlColor &other) const
    {
        static_assert(sizeof(m_components) == 36 && sizeof(m_set) == 9 && sizeof(double) == 8,
                      "nine components and flags");
        const char *a = reinterpret_cast<const char *>(m_components);
        const char *b = reinterpret_cast<const char *>(other.m_components);
        quint64 differ = (word64(a) ^ word64(b)) | (word64(a + 8) ^ word64(b + 8)) | (word64(a + 16) ^ word64(b + 16))
                         | (word64(a + 24) ^ word64(b + 24)) | (word32(a + 32) ^ word32(b + 32));
        differ |= (word64(m_set) ^ word64(other.m_set)) | quint64(m_set[Intensity] != other.m_set[Intensity]);
        differ |= (word64(&m_hue) ^ word64(&other.m_hue)) | (word64(&m_saturation) ^ word64(&other.m_saturation));
        differ |= quint64(m_temperature != other.m_temperature) | quint64(m_representation != other.m_representation);
        return differ == 0;
    }

    // Display colour for the screen: each set extra emitter adds its display
    // colour; with premultiply the channels are scaled by the stored intensity
    // and the alpha is 1, else the intensity (when set) is the alpha.
    QColor mixToQColor(bool premultiply = false) const;
    // The display colour without premultiplying.
    QColor toQColor() const { return mixToQColor(false); }
    // Red, green and blue of mixToQColor(false), exactly as its redF(),
    // greenF() and blueF() give them, without building the QColor.
    void mixToRgbF(double &red, double &green, double &blue) const;
    // True when the colour sets the components set marks and no other,
    // each to its value in components, bit for bit.
    // Inline: the DMX output asks it for every beam whose colour mix was
    // kept.
    bool setsExactly(const float components[ComponentCount], const bool set[ComponentCount]) const
    {
        if (word64(m_set) != word64(set) || m_set[Intensity] != set[Intensity])
            return false;
        if (m_set[Intensity] && word32(&m_components[Intensity]) != word32(&components[Intensity]))
            return false;
#if defined(__SSE2__)
        // The emitters four at a time: a set one whose bits differ.
        __m128i setHigh;
        const __m128i setLow = flagMasks(m_set, setHigh);
        const __m128i sameLow = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(m_components)),
                                                _mm_loadu_si128(reinterpret_cast<const __m128i *>(components)));
        const __m128i sameHigh =
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(m_components + 4)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i *>(components + 4)));
        const __m128i differ = _mm_or_si128(_mm_andnot_si128(sameLow, setLow), _mm_andnot_si128(sameHigh, setHigh));
        return _mm_movemask_epi8(differ) == 0;
#else
        bool same = true;
        for (int i = 0; i < Intensity; ++i)
            same = same && (!m_set[i] || word32(&m_components[i]) == word32(&components[i]));
        return same;
#endif
    }
    // The nine stored values and flags as they are: what copyComponentsTo
    // gives for a colour assigned from another one (a copy), not always
    // for others (a cleared colour keeps its values behind unset flags).
    const float *storedComponents() const { return m_components; }
    const bool *storedFlags() const { return m_set; }
    // The nine components as a copy of this colour holds them: unset ones
    // (and negative values) read as 0 with their flag cleared.
    void copyComponentsTo(float components[ComponentCount], bool set[ComponentCount]) const
    {
        copyReadable(m_components, m_set, components, set);
    }
    // Takes every component that other sets, as setComponent with other's
    // value would (the representation becomes Components when one is taken).
    void overlaySetComponents(const QKvlColor &other)
    {
        bool any = takeEmitters(other.m_components, other.m_set);
        const bool take = other.m_set[Intensity];
        const float v = other.m_components[Intensity];
        const bool on = v >= 0.0f; // false for NaN as well
        m_set[Intensity] = take ? on : m_set[Intensity];
        m_components[Intensity] = take ? (on ? v : 0.0f) : m_components[Intensity];
        any = any || take;
        if (any)
            m_representation = RepresentationComponents;
    }
    // Becomes what a new colour given every component with setComponent is
    // (a negative or NaN value leaves its component unset).
    // Inline: an effect's row decode assigns every cell it decodes.
    void assignComponents(const float values[ComponentCount])
    {
        m_hue = 0.0;
        m_saturation = 0.0;
        m_temperature = 0;
        m_representation = RepresentationComponents;
#if defined(__SSE2__)
        // The emitters four at a time, then the intensity, as the loop below.
        const __m128 low = _mm_loadu_ps(values);
        const __m128 high = _mm_loadu_ps(values + 4);
        // Ordered: false for NaN as well.
        const __m128 onLow = _mm_cmpge_ps(low, _mm_setzero_ps());
        const __m128 onHigh = _mm_cmpge_ps(high, _mm_setzero_ps());
        _mm_storeu_ps(m_components, _mm_and_ps(low, onLow));
        _mm_storeu_ps(m_components + 4, _mm_and_ps(high, onHigh));
        storeFlags(m_set, onLow, onHigh);
        writeComponent(Intensity, values[Intensity]);
#else
        for (int i = 0; i < ComponentCount; ++i)
            writeComponent(i, values[i]);
#endif
    }
    // mixToRgbF of a colour defined by components (not by a temperature)
    // holding these components and flags.
    static void mixComponentsToRgbF(const float components[ComponentCount], const bool set[ComponentCount],
                                    double &red, double &green, double &blue);
    // Moves this colour toward other as interpolate() does and leaves the
    // value a copy of the result would hold (an unset component reads 0);
    // with reset, this colour starts from the default (no component set).
    // Inline and without branches on the components: every fade of the
    // output pass runs it for each beam.
    void interpolateInPlace(const QKvlColor &other, double factor, bool reset)
    {
        if (reset) {
            m_hue = 0.0;
            m_saturation = 0.0;
            m_temperature = 0;
        }
        for (int i = 0; i < ComponentCount; ++i) {
            const bool on = !reset && m_set[i] && m_components[i] >= 0.0f;
            const float v = on ? m_components[i] : 0.0f;
            const float target = other.m_components[i];
            const float start = on ? v : target;
            const float moved = float(start + (target - start) * factor);
            const bool movedOn = moved >= 0.0f; // false for NaN as well
            const bool take = other.m_set[i];
            m_set[i] = take ? movedOn : on;
            m_components[i] = take ? (movedOn ? moved : 0.0f) : v;
        }
        m_representation = RepresentationComponents;
    }
    // Becomes a copy of from moved toward to as interpolate() moves it, in
    // one pass (inline: effects give every beam's colour with it at every
    // tick).
    void setInterpolated(const QKvlColor &from, const QKvlColor &to, double factor)
    {
        m_hue = from.m_hue;
        m_saturation = from.m_saturation;
        m_temperature = from.m_temperature;
#if defined(__SSE2__)
        // The emitters four at a time (the move in double precision, two at
        // a time), then the intensity, as the loop below.
        __m128i fromHigh;
        const __m128i fromLow = flagMasks(from.m_set, fromHigh);
        __m128i takeHigh;
        const __m128i takeLow = flagMasks(to.m_set, takeHigh);
        const __m128d f = _mm_set1_pd(factor);
        const __m128 setLow = interpolateFour(from.m_components, to.m_components, fromLow, takeLow, f, m_components);
        const __m128 setHigh =
            interpolateFour(from.m_components + 4, to.m_components + 4, fromHigh, takeHigh, f, m_components + 4);
        storeFlags(m_set, setLow, setHigh);
        interpolateComponent(from, to, Intensity, factor);
#else
        for (int i = 0; i < ComponentCount; ++i)
            interpolateComponent(from, to, i, factor);
#endif
        m_representation = RepresentationComponents;
    }
    QRgb rgba(bool premultiply = false) const;
    float luminance() const;
    QString colorName() const;
    QString toString() const;
    QKvlColor toGrey() const;

    QKvlColor operator*(double factor) const;
    QKvlColor operator+(const QKvlColor &other) const;
    QKvlColor operator-(const QKvlColor &other) const;

    // Additive mix of another colour into this one, weighted by intensities.
    // Inline and without branches on the components: a playing scene mixes
    // every beam's colour with it at every tick.
    void mixWith(const QKvlColor &other)
    {
        const float aT = intensityOr1();
        const float aO = other.intensityOr1();
        const float rest = 1.0f - aO;
        // Every emitter mixed first (the compiler does them four at a time),
        // then those that other sets taken.
        float mixed[Intensity];
        for (int i = 0; i < Intensity; ++i)
            mixed[i] = std::min(1.0f, other.m_components[i] * aO + m_components[i] * aT * rest);
        m_representation = RepresentationComponents;
        writeComponent(Intensity, std::min(aT + aO, 1.0f));
        takeEmitters(mixed, other.m_set);
    }
    // This colour is the top layer, other the background; mode is a BlendMode.
    void blend(const QKvlColor &other, int mode);
    // Moves the components that other sets toward other by the factor.
    void interpolate(const QKvlColor &other, double factor);
    // Applies a colour edit (hue/saturation edit or component mix).
    void applyColor(const QKvlColor &other);
    // Copies the components set in both colours from other.
    void copySharedComponents(const QKvlColor &other);
    // Adds other's components as offsets centred on 0.5.
    void applyOffset(const QKvlColor &other);
    // Moves the saturation toward full (x > 0) or grey (x < 0); x in -1..1.
    void saturate(double x);

    static QRgb colorFromTemperature(int kelvin);
    static QRgb colorFromChromaticity(float x, float y, float Y);
    static QColor subtractiveMix(const QColor &c1, const QColor &c2);
    static QPixmap palettePixmap(const QList<QKvlColor> &colors);
    // Display colour of an extra emitter (index 3-7) when mixed for the screen.
    static QColor emitterDisplayColor(int index);

private:
    // True when c's components read as they are stored (see assignFromCopy).
    static bool holdsAsCopy(const QKvlColor &c)
    {
        for (int i = 0; i < ComponentCount; ++i) {
            const bool readable = c.m_set[i] ? c.m_components[i] >= 0.0f : word32(&c.m_components[i]) == 0;
            if (!readable)
                return false;
        }
        return true;
    }
    static quint64 word64(const void *p)
    {
        quint64 v;
        std::memcpy(&v, p, sizeof(v));
        return v;
    }
    static quint32 word32(const void *p)
    {
        quint32 v;
        std::memcpy(&v, p, sizeof(v));
        return v;
    }
    // Component i of setInterpolated: a component from does not set starts
    // at to's value (so it is taken as it is), one that to does not set
    // keeps from's.
    void interpolateComponent(const QKvlColor &from, const QKvlColor &to, int i, double factor)
    {
        const bool on = from.m_set[i] && from.m_components[i] >= 0.0f;
        const float v = on ? from.m_components[i] : 0.0f;
        const float target = to.m_components[i];
        const float start = on ? v : target;
        const float moved = float(start + (target - start) * factor);
        const bool take = to.m_set[i];
        m_set[i] = take || on;
        m_components[i] = take ? moved : v;
    }
#if defined(__SSE2__)
    // Flags 0-3 and 4-7 as lane masks (bool values are 0 or 1).
    static __m128i flagMasks(const bool *set, __m128i &high)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i words = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(set)), zero);
        high = _mm_cmpgt_epi32(_mm_unpackhi_epi16(words, zero), zero);
        return _mm_cmpgt_epi32(_mm_unpacklo_epi16(words, zero), zero);
    }
    // Flags 0-7 from lane masks.
    static void storeFlags(bool *set, __m128 low, __m128 high)
    {
        const __m128i words = _mm_packs_epi32(_mm_castps_si128(low), _mm_castps_si128(high));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(set),
                         _mm_and_si128(_mm_packs_epi16(words, words), _mm_set1_epi8(1)));
    }
    // a where mask is set, else b.
    static __m128 selectPs(__m128 mask, __m128 a, __m128 b)
    {
        return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
    }
    // Four components of setInterpolated: their values stored at out, their
    // flags returned as lane masks.
    static __m128 interpolateFour(const float *from, const float *to, __m128i fromSet, __m128i toSet, __m128d factor,
                                  float *out)
    {
        const __m128 c = _mm_loadu_ps(from);
        const __m128 target = _mm_loadu_ps(to);
        // Ordered: false for NaN as well.
        const __m128 on = _mm_and_ps(_mm_cmpge_ps(c, _mm_setzero_ps()), _mm_castsi128_ps(fromSet));
        const __m128 take = _mm_castsi128_ps(toSet);
        const __m128 v = _mm_and_ps(c, on);
        const __m128 start = selectPs(on, v, target);
        // The step in single precision, the move in double, as the scalar
        // expression computes them.
        const __m128 step = _mm_sub_ps(target, start);
        const __m128d movedLow = _mm_add_pd(_mm_cvtps_pd(start), _mm_mul_pd(_mm_cvtps_pd(step), factor));
        const __m128d movedHigh = _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(start, start)),
                                             _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(step, step)), factor));
        const __m128 moved = _mm_movelh_ps(_mm_cvtpd_ps(movedLow), _mm_cvtpd_ps(movedHigh));
        _mm_storeu_ps(out, selectPs(take, moved, v));
        return _mm_or_ps(take, on);
    }
#endif
    // Each component as it reads: its value and flag where the flag is set
    // and the value is neither negative nor NaN, else 0 and unset.
    static void copyReadable(const float *values, const bool *set, float *outValues, bool *outSet)
    {
#if defined(__SSE2__)
        // The emitters four at a time, then the intensity, as the loop below.
        __m128i setHigh;
        const __m128i setLow = flagMasks(set, setHigh);
        const __m128 low = _mm_loadu_ps(values);
        const __m128 high = _mm_loadu_ps(values + 4);
        // Ordered: false for NaN as well.
        const __m128 onLow = _mm_and_ps(_mm_cmpge_ps(low, _mm_setzero_ps()), _mm_castsi128_ps(setLow));
        const __m128 onHigh = _mm_and_ps(_mm_cmpge_ps(high, _mm_setzero_ps()), _mm_castsi128_ps(setHigh));
        _mm_storeu_ps(outValues, _mm_and_ps(low, onLow));
        _mm_storeu_ps(outValues + 4, _mm_and_ps(high, onHigh));
        storeFlags(outSet, onLow, onHigh);
        const bool on = set[Intensity] && values[Intensity] >= 0.0f;
        outSet[Intensity] = on;
        outValues[Intensity] = on ? values[Intensity] : 0.0f;
#else
        for (int i = 0; i < ComponentCount; ++i) {
            const bool on = set[i] && values[i] >= 0.0f;
            outSet[i] = on;
            outValues[i] = on ? values[i] : 0.0f;
        }
#endif
    }
    // Takes the emitters whose flag in take is set, as setComponent with
    // their value would (a negative or NaN value leaves them unset); true
    // when any is taken.
    bool takeEmitters(const float *values, const bool *take)
    {
#if defined(__SSE2__)
        // Four at a time, as the loop below.
        __m128i takeHigh;
        const __m128i takeLow = flagMasks(take, takeHigh);
        __m128i mineHigh;
        const __m128i mineLow = flagMasks(m_set, mineHigh);
        const __m128 low = _mm_loadu_ps(values);
        const __m128 high = _mm_loadu_ps(values + 4);
        // Ordered: false for NaN as well.
        const __m128 onLow = _mm_cmpge_ps(low, _mm_setzero_ps());
        const __m128 onHigh = _mm_cmpge_ps(high, _mm_setzero_ps());
        const __m128 tLow = _mm_castsi128_ps(takeLow);
        const __m128 tHigh = _mm_castsi128_ps(takeHigh);
        storeFlags(m_set, selectPs(tLow, onLow, _mm_castsi128_ps(mineLow)),
                   selectPs(tHigh, onHigh, _mm_castsi128_ps(mineHigh)));
        _mm_storeu_ps(m_components, selectPs(tLow, _mm_and_ps(low, onLow), _mm_loadu_ps(m_components)));
        _mm_storeu_ps(m_components + 4, selectPs(tHigh, _mm_and_ps(high, onHigh), _mm_loadu_ps(m_components + 4)));
        return _mm_movemask_epi8(_mm_or_si128(takeLow, takeHigh)) != 0;
#else
        bool any = false;
        for (int i = 0; i < Intensity; ++i) {
            const bool on = values[i] >= 0.0f; // false for NaN as well
            m_set[i] = take[i] ? on : m_set[i];
            m_components[i] = take[i] ? (on ? values[i] : 0.0f) : m_components[i];
            any = any || take[i];
        }
        return any;
#endif
    }
    void copyFrom(const QKvlColor &other)
    {
        m_hue = other.m_hue;
        m_saturation = other.m_saturation;
        m_temperature = other.m_temperature;
        m_representation = other.m_representation;
        copyReadable(other.m_components, other.m_set, m_components, m_set);
    }
    void writeComponent(int index, float value)
    {
        const bool set = value >= 0.0f; // false for NaN as well
        m_set[index] = set;
        m_components[index] = set ? value : 0.0f;
        m_representation = RepresentationComponents;
    }
    void refreshHueSaturation();
    void setRgbFromHsv(double hue, double saturation);
    void mixedRgb(float &r, float &g, float &b) const;
    static void mixedRgbOf(const float *components, const bool *set, float &r, float &g, float &b);
    float intensityOr1() const { return m_set[Intensity] ? m_components[Intensity] : 1.0f; }

    double m_hue;
    double m_saturation;
    float m_components[ComponentCount];
    bool m_set[ComponentCount];
    int m_temperature;
    int m_representation;

    friend QDataStream &operator<<(QDataStream &stream, const QKvlColor &color);
    friend QDataStream &operator>>(QDataStream &stream, QKvlColor &color);
};

// Nine half-precision floats, -1 for an unset component.
QDataStream &operator<<(QDataStream &stream, const QKvlColor &color);
QDataStream &operator>>(QDataStream &stream, QKvlColor &color);

Q_DECLARE_METATYPE(QKvlColor)
