/*
 * Declares a button that keeps its state in its own field instead of Qt's check state and reuses
 * the base class for hover tracking and for showing the picture.
 */
#pragma once

#include <QColor>
#include <QImage>

#include "QImageButton.h"

// Button stepping through three states (0 off, 1 on, 2 either), each with its
// own picture and colour.
class QImageButtonTristate : public QImageButton
{
    Q_OBJECT
public:
    // The values matter: setState(), updateIcon() and onClicked() work with plain 0, 1 and 2, and
    // m_state is cast straight to this type.
    enum eState { StateOff = 0, StateOn = 1, StateAny = 2 };
    Q_ENUM(eState)

    QImageButtonTristate(const QImage &pictureOff, const QImage &pictureOn, const QImage &pictureAny,
                         QWidget *parent = nullptr);

    void setState(int value);
    int state() const { return m_state; }
    // Governs later setState() calls and clicks; a 2 already held is not converted here.
    void setTristate(bool allowed) { m_thirdState = allowed; }
    bool isTristate() const { return m_thirdState; }
    QColor currentColor() const { return m_currentColor; }

    // The argument is ignored, as there is no check state to preview.
    void updateIcon(bool invert) override;

signals:
    void stateTristateClicked(QImageButtonTristate::eState state);

public slots:
    void onClicked(bool checked);

private:
    int m_state = 0;
    QImage m_pictureAny;
    QColor m_colorAny = QColor(QStringLiteral("#2D8CEB"));
    bool m_thirdState = true;
    QColor m_hoverColor = QColor(QStringLiteral("#555555"));
    QColor m_colorOn = QColor(QStringLiteral("#75B71A"));
    QColor m_colorOff = QColor(QStringLiteral("#DA1E48"));
    QColor m_disabledColor = QColor(QStringLiteral("#B9B9B9"));
    QColor m_currentColor;
    QImage m_pictureOn;
    QImage m_pictureOff;
};
