/*
 * Declares the colour grid: owners fill it with one kind of swatch, listen to
 * gridButtonColorToggled and read the selection back by index.
 */
#pragma once

#include <QList>
#include <QWidget>

#include "QKvlColor.h"

class QAbstractButton;
class QButtonColor;
class QButtonGroup;
class QGridLayout;
class QLabel;

// A titled grid of colour swatches, five per row, from which the user picks
// one colour: basic colours, colour temperatures or the saved custom colours.
class QWidgetGridColor : public QWidget
{
    Q_OBJECT
public:
    explicit QWidgetGridColor(QWidget *parent = nullptr);
    ~QWidgetGridColor() override;

    void setTitle(const QString &title);
    void fillBasicColors();
    void fillTemperatureColors();
    void fillCustomColors();
    void addCustomColor(const QKvlColor &color);
    void removeSelectedColor();
    void relayout();
    // Position in the button group, or -1 with no selection; removeSelectedColor() sets it back to
    // -1.
    int selectedIndex() const { return m_selectedIndex; }
    // Filled by fillCustomColors() and addCustomColor() only; the other two kinds leave it empty.
    QList<QKvlColor> customColors() const { return m_customColors; }
    QButtonGroup *buttonGroup() const { return m_group; }
    QGridLayout *gridLayout() const { return m_grid; }
    QLabel *titleLabel() const { return m_title; }

signals:
    void gridButtonColorToggled(QKvlColor color);

public slots:
    void buttonGroupClicked(QAbstractButton *buttonClicked);

private:
    QButtonColor *addSwatch(const QKvlColor &color, int paintMode, int index, const QString &text = QString());
    void resetStretches();

    QLabel *m_title = nullptr;
    QWidget *m_area = nullptr;
    QGridLayout *m_grid = nullptr;
    QButtonGroup *m_group = nullptr;
    // relayout() has this width written into its wrap test, so change both together.
    int m_columns = 5;
    int m_selectedIndex = -1;
    QList<QKvlColor> m_customColors;
    // The next free cell while relayout() runs; addSwatch() computes its cell from the index
    // instead.
    int m_row = 0;
    int m_column = 0;
};
