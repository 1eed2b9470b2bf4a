#pragma once

#include "QDialogAddLightWithType.h"

class QGraphicsViewPosition;

// Adds one LED matrix of a type: columns x rows pixels within one universe
// (512 DMX channels) or one pixel bus (1536 channels), numbered in the
// order picked.
class QDialogAddMatrix : public QDialogAddLightWithType
{
    Q_OBJECT
public:
    explicit QDialogAddMatrix(int patchKind, QWidget *parent = nullptr);

    void updateControls() override;
    void setCurrentFixture(const QString &name, int index, CFXLFixture *fixture);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    QGraphicsViewPosition *positionPicker() const { return m_position; }

public slots:
    void accept() override;
    void OnNumberXChanged(int value);
    void OnNumberYChanged(int value);

private:
    int m_limit;
    int m_columns = 2;
    int m_rows = 2;
    int m_channelsPerPixel = 3;
    QGraphicsViewPosition *m_position = nullptr;
};
