#pragma once

#include "KvlHook.h"

#include <QList>
#include <QString>
#include <QWidget>

class CSAControllerDevice;
class CSADevice;
class CSADeviceInterface;
class CSADevicePage;
class QImageButton;
class QLabel;
class QProgressBar;
class QPushButton;
class QSplitButton;
class QTabWidgetStandAlone;
class QTrovaPro2MainWindow;

// The main window's view of one stand-alone controller: a state line with
// its name, model and serial; a tool bar that writes its show (into the
// device's memory, into a folder on the computer or into one ".xsa" file),
// reads the project back from its memory, tests that memory, writes the
// site location and shows the scene and trigger lists; a result line (a
// progress bar while a write, test or read runs, then its result or the
// reason nothing was done); below, the device's pages
// (QTabWidgetStandAlone). The view itself writes nothing: each operation
// goes through the hooks that the window sets (the hardware output
// manager's entry points, the device view's selection, questions); the
// show writer's progress and results reach the result line through
// showOperationStarted, showOperationProgress and showOperationResult.
class QtKvlStandAlonePageView : public QWidget
{
    Q_OBJECT
public:
    // Ids of the write button's entries (the writing targets).
    enum WriteTarget { WriteMemory = 0, WriteFolder = 1, WriteXsa = 2 };

    explicit QtKvlStandAlonePageView(QWidget *parent = nullptr);

    // Places the view in the window's place for it and answers its hooks
    // from the running program. The window's docks and views must exist.
    static QtKvlStandAlonePageView *install(QTrovaPro2MainWindow *window);
    // The first controller of the current configuration, or null.
    static CSAControllerDevice *firstController();
    // The window's views that the stand-alone commands of scene entries and
    // pages refresh: the views that show devices
    // (QTrovaPro2MainWindow::deviceViews) but the device tree.
    static QList<QObject *> commandViews(QTrovaPro2MainWindow *window);

    void setDevice(CSAControllerDevice *device);
    CSAControllerDevice *device() const;
    void setCurrentPageIndex(int index);
    // The page shown (a follower shows its leader's pages), or null.
    CSADevicePage *currentPage() const;

    QTabWidgetStandAlone *pageTabs() const { return m_tabs; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *modelLabel() const { return m_modelLabel; }
    QLabel *serialLabel() const { return m_serialLabel; }
    QImageButton *readButton() const { return m_readButton; }
    QImageButton *testButton() const { return m_testButton; }
    QImageButton *locationButton() const { return m_locationButton; }
    QPushButton *scenesListButton() const { return m_scenesButton; }
    QPushButton *triggersListButton() const { return m_triggersButton; }
    QSplitButton *writeButton() const { return m_writeButton; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *resultLabel() const { return m_resultLabel; }
    // The result line's text (the last result, line breaks kept).
    QString resultText() const { return m_resultText; }
    // Whether the write entry (a WriteTarget) is enabled.
    bool isWriteEntryEnabled(int target) const;

    // --- what the window provides ---------------------------------------
    // The output manager's show operations: the devices to write with a
    // target and its path; the memory test and the read back of a device.
    KvlHook<bool(const QList<CSADevice *> &devices, int mode, const QString &path)> writeShow{
        "QtKvlStandAlonePageView::writeShow"};
    KvlHook<bool(CSADevice *device)> testShow{"QtKvlStandAlonePageView::testShow"};
    KvlHook<bool(CSADevice *device)> readShow{"QtKvlStandAlonePageView::readShow"};
    // The site location into the device (after the location dialog).
    KvlHook<bool(CSADevice *device)> writeLocation{"QtKvlStandAlonePageView::writeLocation"};
    // The device view's selected devices (empty when none is selected).
    KvlHook<QList<CSADeviceInterface *>()> selectedDevices{"QtKvlStandAlonePageView::selectedDevices"};
    // Whether the device's hardware is connected, and whether it offers its
    // files (the read back needs them).
    KvlHook<bool(const CSADevice *device)> hardwarePresent{"QtKvlStandAlonePageView::hardwarePresent"};
    KvlHook<bool(const CSADevice *device)> hardwareOffersFiles{"QtKvlStandAlonePageView::hardwareOffersFiles"};
    // A Yes/No question (0 for Yes) and a message with Ok (unset: the
    // view's own message boxes), the save question before a read (false:
    // stop), closing the device wizard.
    KvlHook<int(const QString &title, const QString &text)> question{"QtKvlStandAlonePageView::question",
                                                                     KvlHookOptional};
    KvlHook<void(const QString &title, const QString &text)> message{"QtKvlStandAlonePageView::message",
                                                                     KvlHookOptional};
    KvlHook<bool()> maybeSave{"QtKvlStandAlonePageView::maybeSave"};
    KvlHook<void()> closeDeviceWizard{"QtKvlStandAlonePageView::closeDeviceWizard"};
    // Emitted by the output manager at the end of a read or write; the view
    // calls it for a write it refuses itself. Nobody need listen.
    KvlHook<void(const QString &text)> readWriteFinished{"QtKvlStandAlonePageView::readWriteFinished",
                                                         KvlHookOptional};
    // The choosers: a folder for "Write to computer", a file name for
    // "Write for cloud" (proposed name given), the location dialog (true
    // when accepted), the list text dialog. Each has a default.
    KvlHook<QString()> chooseFolder{"QtKvlStandAlonePageView::chooseFolder", KvlHookOptional};
    KvlHook<QString(const QString &proposedName)> chooseXsaFile{"QtKvlStandAlonePageView::chooseXsaFile",
                                                                KvlHookOptional};
    KvlHook<bool()> runLocationDialog{"QtKvlStandAlonePageView::runLocationDialog", KvlHookOptional};
    KvlHook<void(const QString &title, const QString &text, const QString &fileName)> showText{
        "QtKvlStandAlonePageView::showText", KvlHookOptional};

public slots:
    void OnUpdateView();
    // The result line: an operation began (the bar runs as a busy
    // indicator), went on (max 0: no measure, else current of max) and
    // ended (the bar goes, the text stays until the next operation).
    void showOperationStarted(const QString &text);
    void showOperationProgress(int current, int max, const QString &text);
    void showOperationResult(const QString &text);
    void onReadShowPressed();
    void onTestShowPressed();
    void onWriteLocationPressed();
    void onWriteSceneListPressed();
    void onWriteTCAListPressed();
    void onSplitButtonClicked(int iIndex);
    void onWriteShowPressed();
    void onWriteOnComputerPressed();
    void onWriteXSAPressed();

signals:
    void currentPageIndexChanged(int index);

private:
    void updateDeviceState();
    // The devices a write to the memory or to a computer goes to: the
    // controller the view shows and its controller followers, or, when
    // the selection holds it (or a touch panel or node of it), the
    // selected controllers (a touch panel or node standing for its
    // controller); then, after the question, the followers not in the
    // list yet.
    QList<CSAControllerDevice *> writeTargets(bool memory, QList<CSAControllerDevice *> *selected);
    void closeWizard();
    // A message, and the reason on the result line, for an operation the
    // view refuses itself; the end of it is told (readWriteFinished).
    void refuse(const QString &title, const QString &text);
    void setResultLine(const QString &text);
    void tell(const QString &title, const QString &text);
    int ask(const QString &title, const QString &text);
    void showList(bool scenes);
    QString defaultChooseFolder();
    QString defaultChooseXsaFile(const QString &proposedName);
    bool defaultRunLocationDialog();
    void defaultShowText(const QString &title, const QString &text, const QString &fileName);

    QLabel *m_nameLabel = nullptr;
    QLabel *m_modelLabel = nullptr;
    QLabel *m_serialLabel = nullptr;
    QImageButton *m_readButton = nullptr;
    QImageButton *m_testButton = nullptr;
    QImageButton *m_locationButton = nullptr;
    QPushButton *m_scenesButton = nullptr;
    QPushButton *m_triggersButton = nullptr;
    QSplitButton *m_writeButton = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_resultLabel = nullptr;
    QString m_resultText;
    // The controller shown when the result was told (compared only), and
    // whether it was inactive then.
    const CSAControllerDevice *m_resultDevice = nullptr;
    bool m_resultWhileInactive = false;
    QTabWidgetStandAlone *m_tabs = nullptr;
    bool m_entryEnabled[3] = {false, false, false};
};
