#pragma once

#include <QWidget>

class QControlLevelsGrid;
class QKvlComboBox;
class QKvlIntEdit;

// The levels grid of one universe with the universe field and the display
// choice (values or addresses) above it. The universe field runs from 1 to
// the universe count it is given (at most 100).
class QWidgetLevels : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxUniverses = 100;

    QWidgetLevels(QWidget *parent, int kind, bool editable);
    ~QWidgetLevels() override;

    int kind() const { return m_kind; }
    bool isEditable() const { return m_editable; }
    void setValues(const QByteArray &bytes);
    void setValuesFromUniverse(const quint8 *buffer);
    // 1-based; clamped into the field's range.
    void setUniverse(int universe);
    int universe() const;
    // The universes (or buses) there are: the field offers 1 to count
    // (at least 1, at most MaxUniverses) and a shown universe past it moves
    // to the last one.
    void setUniverseCount(int count);
    void updateControls();

    QControlLevelsGrid *grid() const { return m_grid; }
    QKvlIntEdit *universeField() const { return m_universeField; }
    QKvlComboBox *displayCombo() const { return m_displayCombo; }

signals:
    void dmxValueChanged(int nAddr, int nValue);
    void universeChanged(int universe);

public slots:
    void onDispayChanged(int index);

private:
    int m_kind;
    bool m_editable;
    QKvlIntEdit *m_universeField;
    QKvlComboBox *m_displayCombo;
    QControlLevelsGrid *m_grid;
};
