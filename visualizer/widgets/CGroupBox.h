#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLayoutItem;

// A titled group of the panels ("gpb"): a title bar with an optional glyph
// and the title, over a grid of content. Texts are translated when set.
class CGroupBox : public QWidget
{
public:
    explicit CGroupBox(QWidget *parent = nullptr);
    CGroupBox(int glyph, const QString &title, const QString &tip, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void addWidget(QWidget *widget, int row, int column, int rowSpan = 1, int columnSpan = 1,
                   Qt::Alignment alignment = Qt::Alignment());
    void addItem(QLayoutItem *item, int row, int column, int rowSpan = 1, int columnSpan = 1,
                 Qt::Alignment alignment = Qt::Alignment());
    void removeWidget(QWidget *widget);
    QLabel *titleLabel() const { return m_titleLabel; }
    QGridLayout *contentLayout() const { return m_grid; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshTexts();

    QString m_title;
    QString m_tip;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QGridLayout *m_grid = nullptr;
};
