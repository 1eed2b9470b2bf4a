#pragma once

#include <QWidget>

class QHBoxLayout;
class QImageButton;
class QLabel;

// One labelled row of a property list: the label (a third of the width,
// clipped with its full text as tool tip), an optional information button
// and the editor (two thirds). A row without label gives the editor the
// whole width.
class QWidgetPropertiesListItem : public QWidget
{
    Q_OBJECT
public:
    QWidgetPropertiesListItem(QWidget *parent, int stretch);

    void setLabelAndEditor(const QString &text, QWidget *editor);
    void setEditor(QWidget *editor);
    // An empty text hides the information button; another shows it with the
    // text as its tool tip.
    void setInfo(const QString &text);
    // 1: no bottom border; 2: no border and the label indented; 3: the label
    // indented; other: the plain row.
    void setItemStyle(int kind);

    QLabel *label() const { return m_label; }
    QWidget *editor() const { return m_editor; }
    QImageButton *infoButton() const { return m_infoButton; }
    int stretch() const { return m_stretch; }
    int tabNumber() const { return m_tabNumber; }
    void setTabNumber(int tab) { m_tabNumber = tab; }

    // The message the information button shows: each line indented by two
    // blanks, lines separated by a blank line.
    static QString infoMessage(const QString &info);

public slots:
    void onInfoButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addEditorPart(QWidget *editor);

    QHBoxLayout *m_rowLayout = nullptr;
    QHBoxLayout *m_labelPart = nullptr;
    QHBoxLayout *m_editorPart = nullptr;
    QLabel *m_label = nullptr;
    QWidget *m_editor = nullptr;
    QImageButton *m_infoButton = nullptr;
    int m_stretch = -1;
    int m_tabNumber = 0;
};
