#pragma once

#include "ITranslatable.h"

#include <QAbstractButton>

class QButtonGroup;
class QLabel;

// A checkable button drawn as a radio mark, a glyph and a title; the style
// sheet colours it through the dynamic property "checked" ("true"/"false")
// set on the button and its three labels at every change of state.
class CRadioButton : public QAbstractButton, public ITranslatable
{
    Q_OBJECT

public:
    CRadioButton(int glyph, const QString &title, const QString &tip, QButtonGroup *group, QWidget *parent);
    void retranslate() override;

    QLabel *radioLabel() const { return m_radio; }
    QLabel *iconLabel() const { return m_icon; }
    QLabel *titleLabel() const { return m_titleLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;

private:
    void updateCheckedLook();

    QString m_title;
    QString m_tip;
    QLabel *m_radio = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_titleLabel = nullptr;
};
