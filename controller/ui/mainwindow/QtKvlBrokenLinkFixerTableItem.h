#pragma once

#include <QWidget>

#include <functional>

class BrokenLinkEntry;
class QLabel;
class QPushButton;

// One row of the broken-link list: the file's name, its path shortened
// (green when the file is there, red when not) and an "Edit" button to
// choose where the file is now.
class QtKvlBrokenLinkFixerTableItem : public QWidget
{
    Q_OBJECT
public:
    explicit QtKvlBrokenLinkFixerTableItem(BrokenLinkEntry *entry, QWidget *parent = nullptr);
    ~QtKvlBrokenLinkFixerTableItem() override;

    BrokenLinkEntry *entry() const { return m_entry; }
    void setEntry(BrokenLinkEntry *entry) { m_entry = entry; }
    virtual void refresh();

    bool exists() const { return m_exists; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *pathOkLabel() const { return m_pathOk; }
    QLabel *pathKoLabel() const { return m_pathKo; }
    QPushButton *editButton() const { return m_edit; }

    // Every middle folder of a path becomes "...": the first two parts and
    // the last two stay.
    static QString shortenedPath(const QString &path);

    // The file chooser (caption, folder, filter) and the Yes/No question
    // (title, text; true for Yes); by default the desktop's dialog and the
    // program's message box.
    using FileChooser = std::function<QString(const QString &, const QString &, const QString &)>;
    using Question = std::function<bool(const QString &, const QString &)>;
    static void setFileChooser(FileChooser chooser);
    static void setQuestion(Question question);

public slots:
    void onEditClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BrokenLinkEntry *m_entry;
    QString m_nameText;
    QString m_shortPath;
    bool m_exists = false;
    QLabel *m_name = nullptr;
    QLabel *m_pathOk = nullptr;
    QLabel *m_pathKo = nullptr;
    QPushButton *m_edit = nullptr;
};
