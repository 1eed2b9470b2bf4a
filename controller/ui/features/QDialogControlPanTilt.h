#pragma once

#include "QDialogBorderless.h"

#include <QPointF>

class QDoubleSpinBox;
class QLineEdit;
class QPanTilt;
class QSliderCustom;
struct RangePoint;

// Sets one pan/tilt point (x pan, y tilt, each 0..1) with a pad, percent
// fields, a slider and a spin box per axis. A cancelled dialog hands back
// the point (-1, -1).
class QDialogControlPanTilt : public QDialogBorderless
{
    Q_OBJECT

public:
    explicit QDialogControlPanTilt(QWidget *parent = nullptr);
    ~QDialogControlPanTilt() override;

    void setPoint(const QPointF &point);
    QPointF point() const { return m_point; }
    bool isPercent() const { return m_percent; }

    static QPointF getPoint(const QPointF &point, QWidget *parent = nullptr);

    QPanTilt *pad() const { return m_pad; }
    QLineEdit *panField() const { return m_panField; }
    QLineEdit *tiltField() const { return m_tiltField; }
    QDoubleSpinBox *panSpin() const { return m_panSpin; }
    QDoubleSpinBox *tiltSpin() const { return m_tiltSpin; }
    QSliderCustom *panSlider() const { return m_panSlider; }
    QSliderCustom *tiltSlider() const { return m_tiltSlider; }

public slots:
    void accept() override;
    void reject() override;
    void onPanTiltGridPositionChanged(const RangePoint &position);
    void onPTLineEditChanged();
    void onSliderValueChanged(int nValue);
    void onLineEditValueChanged();

signals:
    void pointEdited(QPointF point);

private:
    QWidget *buildAxisPanel(const QString &title, QDoubleSpinBox *&spin, QSliderCustom *&slider);
    void refresh();
    double sliderToFraction(int value) const;
    double spinToFraction(double value) const;

    QPointF m_point;
    // The point the opener loaded, handed to followers again on cancel.
    QPointF m_initialPoint;
    bool m_hasInitialPoint = false;
    bool m_edited = false;
    bool m_percent = false;
    // The pad is the source of the change being shown: it keeps its own point.
    bool m_fromPad = false;
    QPanTilt *m_pad = nullptr;
    QLineEdit *m_panField = nullptr;
    QLineEdit *m_tiltField = nullptr;
    QDoubleSpinBox *m_panSpin = nullptr;
    QDoubleSpinBox *m_tiltSpin = nullptr;
    QSliderCustom *m_panSlider = nullptr;
    QSliderCustom *m_tiltSlider = nullptr;
};
