#pragma once

#include "ITranslatable.h"

#include <QDockWidget>

class QLabel;
class QScrollArea;

// A side panel of the main window: a styled title bar (for ids other than
// 4, 8 and 16), an optional scroll area for its content, its title
// retranslated, and its place (position, dock area, visibility, tab group)
// recorded in the settings. The id is one bit; ids add up to tab groups.
class CDockWidget : public QDockWidget, public ITranslatable
{
    Q_OBJECT

public:
    CDockWidget(const QString &title, int id, QWidget *parent, bool withScrollArea,
                Qt::WindowFlags flags = Qt::WindowFlags());

    void setContentWidget(QWidget *widget);
    QWidget *contentWidget() const { return m_content; }
    // Records the panel's place in the settings (only a changed value marks
    // them modified).
    void saveLayout();
    void retranslate() override;

    int id() const { return m_id; }
    int index() const { return m_index; }
    QLabel *titleLabel() const { return m_titleLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_id;
    int m_index;
    QString m_title;
    QLabel *m_titleLabel = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_content = nullptr;
};
