#pragma once

#include "QControlParameter.h"

class QButtonGroup;
class QImageButton;
class QLabel;

// Direction row: nine arrow buttons (eight directions and the centre) in a
// small square; the chosen direction id (0 to 8) is written to the parameter.
class QControlParameterDirection : public QControlParameter
{
    Q_OBJECT
public:
    explicit QControlParameterDirection(QWidget *parent = nullptr);
    ~QControlParameterDirection() override;

    // Stores the parameter and shows its direction.
    void setParameter(IEffectParameter *parameter) override;
    void setLabel(const QString &text);
    // Checks the button of the parameter's direction (without a parameter,
    // of the id chosen last).
    void refresh();

    QLabel *label() const { return m_label; }
    QButtonGroup *buttonGroup() const { return m_group; }
    QImageButton *button(int id) const;
    // The id chosen last, -1 before the first choice.
    int lastDirection() const { return m_lastDirection; }

public slots:
    void directionChanged(int id, bool bChecked);

private:
    QLabel *m_label = nullptr;
    QWidget *m_area = nullptr;
    QButtonGroup *m_group = nullptr;
    int m_lastDirection = -1;
};
