#pragma once

#include <QStringList>
#include <QWidget>

class CFXLFixture;
class QButtonGroup;
class QControlSearchBox;
class QImageButton;
class QtKvlProfileFinderList;

// The profile finder's content: the search field, refresh and import
// buttons, the source buttons and the profile tree.
class QtKvlProfileFinderWidget : public QWidget
{
    Q_OBJECT
public:
    // Larger files are not taken into the library.
    static constexpr qint64 MaxImportSize = 16 * 1024 * 1024;

    explicit QtKvlProfileFinderWidget(QWidget *parent = nullptr);

    void setSearchText(const QString &text);
    QString selectedPath() const;
    int selectedMode() const;
    // Copies the files into the library's "_imported" folder (each through
    // a temporary file that replaces the target only once complete) and
    // selects the first one; the number of files copied.
    int importFiles(const QStringList &files);

    QtKvlProfileFinderList *list() const { return m_list; }
    QControlSearchBox *searchBox() const { return m_search; }
    QImageButton *refreshButton() const { return m_refresh; }
    QImageButton *importButton() const { return m_import; }
    QImageButton *sourceButton(int source) const;

signals:
    void fixtureDoubleClicked();
    void profileSelectionChanged(CFXLFixture *pFixtureSelection);

public slots:
    void onFixtureListCloudUpdateFinished();
    void onImportClicked();
    void onRefreshClicked();
    void onPatchListSelectionChanged();
    void onTreeFixtureDoubleClick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onLoadingChanged(bool loading);
    void selectImported(const QString &file);
    bool importFile(const QString &source, const QString &target, QString *error);

    QControlSearchBox *m_search = nullptr;
    QImageButton *m_refresh = nullptr;
    QImageButton *m_import = nullptr;
    QButtonGroup *m_sources = nullptr;
    QtKvlProfileFinderList *m_list = nullptr;
    QString m_pendingSelection;
};
