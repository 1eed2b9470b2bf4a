#pragma once

#include <QList>
#include <QPoint>

#include "QDialogBorderless.h"
#include "QGraphicsViewPosition.h"

class QKvlComboBox;
class QLabel;
class QVBoxLayout;

// "Advanced positioning": the user picks a grid of rows and columns able to
// hold a number of items and an order of filling it; at OK the dialog lists
// the grid cells (x = column, y = row) in that order.
class QDialogAdvancedPositioning : public QDialogBorderless
{
    Q_OBJECT
public:
    explicit QDialogAdvancedPositioning(unsigned count, QWidget *parent = nullptr);
    QDialogAdvancedPositioning(int rows, int columns, QWidget *parent = nullptr);

    QList<QPoint> positions() const { return m_positions; }
    unsigned count() const { return m_count; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    QGraphicsViewPosition *arrangementView() const { return m_view; }
    QKvlComboBox *rowsCombo() const { return m_rowsCombo; }
    QKvlComboBox *columnsCombo() const { return m_columnsCombo; }

public slots:
    void calculatePosition(ePositionType eType);
    void OnComboRowChanged(int iNewRowValue);
    void OnComboColChanged(int iNewColValue);
    void accept() override;

private:
    void build();
    QKvlComboBox *makeSizeCombo(QWidget *parent, int current);

    QList<QPoint> m_positions;
    unsigned m_count = 0;
    int m_rows = 0;
    int m_columns = 0;
    QGraphicsViewPosition *m_view = nullptr;
    QKvlComboBox *m_rowsCombo = nullptr;
    QKvlComboBox *m_columnsCombo = nullptr;
};
