/*
 * Edits the colour part of a preset's parameter list. at(3) holds the colour type, and at(4) to
 * at(9) hold values whose meaning depends on that type. updateColourRows() brings the parameters
 * into the widgets and shows only the rows the type uses; in the other direction, each editing
 * handler gets a working list from startColourEdit(), changes its entries and hands the whole list
 * to pushParams(). buildColourRows() must have run before either direction is used, since it
 * creates the widgets.
 */
#include "QDaliPresetColourForm.h"

#include "CDaliActionPreset.h"
#include "QButtonColor.h"
#include "QChromaticDiagram.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QtKvlWord.h"
#include "StyleLookup.h"

#include <QHBoxLayout>

QDaliPresetColourForm::QDaliPresetColourForm(QWidget *parent, int offset)
    : QDaliPresetWidget(parent)
    , m_offset(offset)
{
}

void QDaliPresetColourForm::buildColourRows(QWidget *unit)
{
    m_type = new QKvlComboBox(this);
    // The list index is stored directly as the colour type, so this order must match the colour
    // constants of CDaliActionPreset.
    m_type->addItems({QStringLiteral("RGB"), QStringLiteral("WAF"), QStringLiteral("RGBWAF"), QStringLiteral("XY"),
                      QtKvlWord::tr(QStringLiteral("Temperature"))});
    m_typeRow = addSettingRow(QtKvlWord::tr(QStringLiteral("Type")), m_type);
    m_color = new QButtonColor(this);
    m_color->setFixedSize(StyleLookup::scaled(16), StyleLookup::scaled(16));
    m_color->setPickerMode(false, false);
    m_colorRow = addSettingRow(QtKvlWord::tr(QStringLiteral("Color")), m_color, true);
    m_x = new QKvlIntEdit(this);
    // The top is 65534, the same bound the handlers apply, so 65535 cannot be entered.
    m_x->setRange(0, 65534);
    m_xRow = addSettingRow(QtKvlWord::tr(QStringLiteral("Color")) + QStringLiteral(" X"), m_x);
    m_y = new QKvlIntEdit(this);
    m_y->setRange(0, 65534);
    m_yRow = addSettingRow(QtKvlWord::tr(QStringLiteral("Color")) + QStringLiteral(" Y"), m_y);
    m_diagram = new QChromaticDiagram(this, StyleLookup::scaled(90), false);
    // The form owns the pad: it is not closed away.
    m_diagram->setAttribute(Qt::WA_DeleteOnClose, false);
    m_diagramRow = addSettingRow(QString(), m_diagram, true);
    connect(m_diagram, &QChromaticDiagram::positionChanged, this, &QDaliPresetColourForm::onDiagramPositionChanged);
    connect(m_diagram, &QChromaticDiagram::positionChanging, this,
            &QDaliPresetColourForm::onDiagramPositionChanging);
    m_temperature = new QKvlIntEdit(this);
    m_temperature->setRange(0, 65534);
    QWidget *temperature = m_temperature;
    // A unit widget is optional. If given, it shares a holder with the number field, which takes
    // the remaining width; otherwise the field itself is the row.
    if (unit) {
        QHBoxLayout *layout = nullptr;
        temperature = holder(&layout, 5);
        unit->setParent(temperature);
        m_temperature->setParent(temperature);
        layout->addWidget(unit);
        layout->addWidget(m_temperature, 1);
    }
    m_temperatureRow = addSettingRow(QtKvlWord::tr(QStringLiteral("Temperature")), temperature);
    // Connected after the list is filled, because adding the first entries already moves the index
    // from -1 to 0, which would otherwise be taken for an edit.
    connect(m_type, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDaliPresetColourForm::onColorTypeIndexChanged);
    connect(m_color, qOverload<QKvlColor>(&QButtonColor::colorChanged), this,
            &QDaliPresetColourForm::onColorChanged);
    connect(m_x, &QKvlIntEdit::valueChanged, this, &QDaliPresetColourForm::onXValueChanged);
    connect(m_y, &QKvlIntEdit::valueChanged, this, &QDaliPresetColourForm::onYValueChanged);
}

bool QDaliPresetColourForm::startColourEdit(QVector<qint32> &params) const
{
    if (!startEdit(params))
        return false;
    // The handlers write by index, which does not extend a QVector, so the list is brought to
    // length first. New entries are 0 and a longer list is left alone.
    const int needed = m_offset == 0 ? 11 : 9;
    if (params.size() < needed)
        params.resize(needed);
    return true;
}

void QDaliPresetColourForm::updateColourRows(const QVector<qint32> &params, bool shown)
{
    // value() yields 0 for a missing entry, so a short list is shown as type 0 instead of failing.
    const int type = params.value(at(3));
    m_typeRow->setVisible(shown);
    setComboIndex(m_type, type);
    const bool xy = type == CDaliActionPreset::ColourXy;
    const bool temperature = type == CDaliActionPreset::ColourTemperature;
    // One colour button serves the RGB, WAF and RGBWAF types.
    m_colorRow->setVisible(shown && !xy && !temperature);
    m_xRow->setVisible(shown && xy);
    m_yRow->setVisible(shown && xy);
    m_diagramRow->setVisible(shown && xy);
    m_temperatureRow->setVisible(shown && temperature);
    if (xy) {
        const QSignalBlocker bx(m_x);
        const QSignalBlocker by(m_y);
        // Each coordinate is stored as two bytes, high byte first: 78 and 32 give 78 * 256 + 32 =
        // 20000. The blockers keep this display update from coming back as an edit.
        m_x->setValue(params.value(at(4)) * 256 + params.value(at(5)));
        m_y->setValue(params.value(at(6)) * 256 + params.value(at(7)));
        const QSignalBlocker bd(m_diagram);
        // Takes the values back from the fields, so pad and fields show the same point.
        m_diagram->setPosition(QPoint(m_x->value(), m_y->value()));
    } else if (temperature) {
        const QSignalBlocker blocker(m_temperature);
        m_temperature->setValue(shownTemperature(params));
    } else {
        QKvlColor color;
        if (type == CDaliActionPreset::ColourRgb || type == CDaliActionPreset::ColourRgbwaf) {
            // Stored bytes become fractions of 1: 51 gives 0.2. Components the type does not use
            // keep their default.
            for (int c = 0; c < 3; ++c)
                color.setComponent(c, params.value(at(4 + c)) / 255.0f);
        }
        if (type == CDaliActionPreset::ColourWaf || type == CDaliActionPreset::ColourRgbwaf) {
            color.setComponent(5, params.value(at(7)) / 255.0f);
            color.setComponent(6, params.value(at(8)) / 255.0f);
        }
        const QSignalBlocker blocker(m_color);
        m_color->setColor(color, false);
    }
}

void QDaliPresetColourForm::onColorTypeIndexChanged(int index)
{
    QVector<qint32> params;
    // An index of -1 means no entry is selected and is not stored.
    if (!startColourEdit(params) || index < 0)
        return;
    params[at(3)] = index;
    // The same entries mean different things in each type, for example at(4) is red in RGB but the
    // high byte of x in XY, so old values must not carry over.
    for (int i = 4; i <= 9; ++i)
        params[at(i)] = 0;
    pushParams(params);
}

void QDaliPresetColourForm::onColorChanged(QKvlColor color)
{
    QVector<qint32> params;
    if (!startColourEdit(params))
        return;
    const int type = params.value(at(3));
    // Red, green and blue come from the mixed colour, while components 5 and 6 are read directly.
    const QColor shown = color.mixToQColor();
    const bool rgb = type == CDaliActionPreset::ColourRgb || type == CDaliActionPreset::ColourRgbwaf;
    const bool waf = type == CDaliActionPreset::ColourWaf || type == CDaliActionPreset::ColourRgbwaf;
    if (rgb || waf) {
        // Parts outside the type are written as 0, so a WAF preset carries no RGB values.
        // Fractions are cut off, not rounded: 0.5 * 255 becomes 127.
        params[at(4)] = rgb ? shown.red() : 0;
        params[at(5)] = rgb ? shown.green() : 0;
        params[at(6)] = rgb ? shown.blue() : 0;
        params[at(7)] = waf ? int(color.getComponent(5) * 255) : 0;
        params[at(8)] = waf ? int(color.getComponent(6) * 255) : 0;
        params[at(9)] = 0;
    }
    pushParams(params);
}

void QDaliPresetColourForm::onXValueChanged(int value)
{
    QVector<qint32> params;
    if (!startColourEdit(params))
        return;
    const int v = qBound(0, value, 65534);
    // Splits the value into the two bytes that updateColourRows() joins: 20000 gives 78 and 32.
    params[at(4)] = (v >> 8) & 0xFF;
    params[at(5)] = v & 0xFF;
    pushParams(params);
}

void QDaliPresetColourForm::onYValueChanged(int value)
{
    QVector<qint32> params;
    if (!startColourEdit(params))
        return;
    const int v = qBound(0, value, 65534);
    // The y bytes follow those of x, at at(6) and at(7).
    params[at(6)] = (v >> 8) & 0xFF;
    params[at(7)] = v & 0xFF;
    pushParams(params);
}

// With the fields' signals blocked, a drag does not pass through onXValueChanged() and
// onYValueChanged(), which would store every intermediate step.
void QDaliPresetColourForm::onDiagramPositionChanging(QPointF position, uchar)
{
    // Shown while the point moves; stored when it is let go.
    const QSignalBlocker bx(m_x);
    const QSignalBlocker by(m_y);
    m_x->setValue(qBound(0, int(position.x()), 65534));
    m_y->setValue(qBound(0, int(position.y()), 65534));
}

void QDaliPresetColourForm::onDiagramPositionChanged(QPointF position)
{
    QVector<qint32> params;
    // For the other types these entries are not coordinates, so a point from the pad must not
    // overwrite them.
    if (!startColourEdit(params) || params.value(at(3)) != CDaliActionPreset::ColourXy)
        return;
    const int x = qBound(0, int(position.x()), 65534);
    const int y = qBound(0, int(position.y()), 65534);
    // Copied after startColourEdit() has set the length, so added zero entries alone do not count
    // as a change.
    const QVector<qint32> before = params;
    params[at(4)] = (x >> 8) & 0xFF;
    params[at(5)] = x & 0xFF;
    params[at(6)] = (y >> 8) & 0xFF;
    params[at(7)] = y & 0xFF;
    // A click that moved nothing is no edit.
    if (params != before)
        pushParams(params);
}
