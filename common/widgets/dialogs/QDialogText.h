#pragma once

#include "QDialogBorderless.h"

class QHBoxLayout;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

// Read-only text viewer with a "Save" to text file button. Made by create()
// it deletes itself when it closes; made by the constructor it never does.
class QDialogText : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogText(QWidget *parent, const QString &title, const QString &text, bool showToolBar);
    // On the heap, deleted when it closes.
    static QDialogText *create(QWidget *parent, const QString &title, const QString &text, bool showToolBar);

    void setDefaultFileName(const QString &name) { m_defaultFileName = name; }
    QString defaultFileName() const { return m_defaultFileName; }
    QTextEdit *textView() const { return m_textView; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *printButton() const { return m_printButton; }
    QWidget *toolBar() const { return m_toolBar; }
    // Writes the text to a file; false when the file cannot be written (an
    // existing file stays as it was).
    bool writeTextFile(const QString &path) const;

public slots:
    void onSaveButtonClicked();
    void onPrintButtonClicked();

private:
    QVBoxLayout *m_mainLayout = nullptr;
    QTextEdit *m_textView = nullptr;
    QString m_title;
    QString m_text;
    QString m_defaultFileName;
    QWidget *m_toolBar = nullptr;
    QHBoxLayout *m_toolBarLayout = nullptr;
    bool m_toolBarShown = true;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_printButton = nullptr;
};
