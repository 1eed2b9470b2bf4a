/*
 * Runs a small modal popup that shows a fraction as a percentage and hands a fraction back. The
 * factor of 100 goes on when the field is filled and comes off in value(), so callers deal in
 * fractions.
 */
#include "QtTimeLinePointValueEditor.h"

#include "QKvlFloatEdit.h"

#include <QHBoxLayout>

#include <cmath>

QtTimeLinePointValueEditor::QtTimeLinePointValueEditor(double value, double minimum, double maximum, QWidget *parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_field(new QKvlFloatEdit(this, 1))
{
    setObjectName(QStringLiteral("PointValueEditor"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_field);
    // A range that makes no sense gives the whole of 0 to 100 %.
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || maximum <= minimum) {
        minimum = 0.0;
        maximum = 1.0;
    }
    // Comes after the range is repaired, so a NaN or infinite value starts at a usable minimum.
    if (!std::isfinite(value))
        value = minimum;
    m_field->setRange(float(minimum * 100.0), float(maximum * 100.0));
    m_field->setSuffix(QStringLiteral(" %"));
    m_field->setValue(float(value * 100.0));
    m_field->selectAll();
    connect(m_field, &QLineEdit::editingFinished, this, [this] {
        // QLineEdit also sends this signal when it loses focus; without the test that would count
        // as Enter.
        if (isVisible() && m_field->hasFocus())
            accept();
    });
    setFocusProxy(m_field);
}

double QtTimeLinePointValueEditor::value() const
{
    return double(m_field->value()) / 100.0;
}

double QtTimeLinePointValueEditor::ask(double value, double minimum, double maximum, const QPoint &globalPos,
                                       QWidget *parent)
{
    QtTimeLinePointValueEditor editor(value, minimum, maximum, parent);
    editor.adjustSize();
    editor.move(globalPos);
    editor.m_field->setFocus();
    // The caller's own number goes back here, without the trip through float percent.
    if (editor.exec() != QDialog::Accepted)
        return value;
    return editor.value();
}
