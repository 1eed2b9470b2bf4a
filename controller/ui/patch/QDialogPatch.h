#pragma once

#include "QDaliBusAccess.h"
#include "QDaliGearPatchTableControl.h"
#include "QDaliGroupPatchTableControl.h"
#include "QDialogBorderless.h"

#include <QList>
#include <QListWidgetItem>
#include <QPointer>

#include <functional>

class CFixture;
class QAction;
class QActionGroup;
class QButtonCheckBox;
class QControlPatch;
class QControlUnpatchFixtureList;
class QGroupBox;
class QItemSelection;
class QKvlComboBox;
class QLabel;
class QLedPixelProfileWidget;
class QSPIFixturePatchTableControl;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QWidget;

// The "Patch" dialog: DMX fixtures onto universes, DALI gears and groups
// onto DALI buses, LED-pixel fixtures onto LED-pixel buses. Each tab shows
// what is not patched yet, the universes or buses with Add and Delete, and
// the page's patch grid. Every change is one undo command.
class QDialogPatch : public QDialogBorderless
{
    Q_OBJECT
public:
    enum Tab { DmxTab = 0, DaliTab = 1, LedPixelTab = 2 };

    // A child of parent (the main window) on the given tab.
    explicit QDialogPatch(int tab, QWidget *parent = nullptr);
    ~QDialogPatch() override;

    // The plan view every command refreshes, and the properties view most
    // of them refresh too.
    void setViews(QObject *planView, QObject *propertiesView);
    // Messages and Yes/No questions go through these when set (tests,
    // scripted runs); a question answers 0 for Yes.
    using MessageHandler = std::function<void(const QString &title, const QString &text)>;
    using QuestionHandler = std::function<int(const QString &title, const QString &text)>;
    void setMessageHandler(MessageHandler handler) { m_message = std::move(handler); }
    void setQuestionHandler(QuestionHandler handler) { m_question = std::move(handler); }
    // What OK does to the hardware routing; by default the output manager
    // routes every device again.
    void setOutputsUpdater(std::function<void()> updater) { m_outputsUpdater = std::move(updater); }
    // The DALI bus reading of "Read BUS configuration" (by default the
    // program's installed access).
    void setDaliBusAccess(QDaliBusAccess *access) { m_daliAccess = access; }

    // The controls, for the plan view and for checks.
    QTabBar *tabBar() const { return m_tabBar; }
    QControlPatch *grid() const { return m_grid; }
    QControlUnpatchFixtureList *dmxList() const { return m_dmxList; }
    QControlUnpatchFixtureList *daliList() const { return m_daliList; }
    QControlUnpatchFixtureList *groupList() const { return m_groupList; }
    QDaliGearPatchTableControl *gearGrid() const { return m_gearGrid; }
    QDaliGroupPatchTableControl *groupGrid() const { return m_groupGrid; }
    QControlUnpatchFixtureList *pixelList() const { return m_pixelList; }
    QSPIFixturePatchTableControl *pixelGrid() const { return m_pixelGrid; }
    QLedPixelProfileWidget *profileWidget() const { return m_profileWidget; }
    QListWidget *universeList() const { return m_universeList; }
    QKvlComboBox *universeCombo() const { return m_universeCombo; }
    QKvlComboBox *addressCombo() const { return m_addressCombo; }
    QPushButton *patchButton() const { return m_patchButton; }
    QPushButton *autoPatchButton() const { return m_autoPatchButton; }
    QPushButton *readBusButton() const { return m_readBusButton; }
    QButtonCheckBox *invertedBox() const { return m_invertedBox; }
    QButtonCheckBox *lightUpBox() const { return m_lightUpBox; }
    QAction *addAction() const { return m_addAction; }
    QAction *deleteAction() const { return m_deleteAction; }
    QAction *unpatchAction() const { return m_unpatchAction; }
    QAction *unpatchAllAction() const { return m_unpatchAllAction; }
    const QList<CFixture *> &selectedFixtures() const { return m_selected; }
    int currentUniverse() const { return m_currentUniverse; }

    // Enables the two context actions as the grid's menu would show them.
    void updateContextActions();

    // A row of the universe list.
    class QUniverseListItem : public QListWidgetItem
    {
    public:
        QUniverseListItem(const QString &text, QListWidget *list);
    };

public slots:
    void OnUpdateView();
    void onToolbarTriggered(QAction *action);
    void OnButtonAutoPatch();
    void OnButtonPatch();
    void OnButtonRefreshDaliBusClicked();
    void OnButtonGenerateDaliGearClicked();
    void OnContextMenuControlPatch(const QPoint &point);
    void onCurrentTabChanged(int index);
    void OnMenuControlPatch(QAction *action);
    void OnPatchFixtureMoved(QList<CFixture *> list, int deltaAddr, int deltaUnivers);
    void OnUniverseChanged(int index);
    void OnUnPatchListSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void OnPatchControlSelectionChanged();

    void accept() override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildDmxPage(QWidget *page);
    void connectSignals();
    void disconnectSignals();
    void fillUnpatchedList();
    void refresh();
    void refillAddresses(int universe);
    int universeRows() const;
    // Places the fixtures from (address, universe) with one command; the
    // fixtures that find no room are named to the user.
    void patchFrom(const QList<CFixture *> &fixtures, int address, int universe);
    void push(class QKvlUndoCommand *command, bool withProperties);
    void tell(const QString &title, const QString &text);
    int ask(const QString &title, const QString &text);
    static QPixmap zoneDot(CFixture *fixture);

    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_pages = nullptr;
    QGroupBox *m_unpatchedBox = nullptr;
    QGroupBox *m_groupsBox = nullptr;
    QWidget *m_addressForm = nullptr;
    QWidget *m_daliPage = nullptr;
    QDaliGearPatchTableControl *m_gearGrid = nullptr;
    QDaliGroupPatchTableControl *m_groupGrid = nullptr;
    QWidget *m_pixelPage = nullptr;
    QSPIFixturePatchTableControl *m_pixelGrid = nullptr;
    QLedPixelProfileWidget *m_profileWidget = nullptr;
    QControlUnpatchFixtureList *m_dmxList = nullptr;
    QControlUnpatchFixtureList *m_daliList = nullptr;
    QControlUnpatchFixtureList *m_groupList = nullptr;
    QControlUnpatchFixtureList *m_pixelList = nullptr;
    QKvlComboBox *m_universeCombo = nullptr;
    QKvlComboBox *m_addressCombo = nullptr;
    QPushButton *m_patchButton = nullptr;
    QButtonCheckBox *m_lightUpBox = nullptr;
    QListWidget *m_universeList = nullptr;
    QActionGroup *m_toolGroup = nullptr;
    QAction *m_addAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QControlPatch *m_grid = nullptr;
    QPushButton *m_autoCreateButton = nullptr;
    QPushButton *m_readBusButton = nullptr;
    QPushButton *m_autoPatchButton = nullptr;
    QButtonCheckBox *m_invertedBox = nullptr;
    QAction *m_unpatchAction = nullptr;
    QAction *m_unpatchAllAction = nullptr;
    QList<CFixture *> m_selected;
    int m_currentUniverse = -1;
    bool m_connected = false;
    QPointer<QObject> m_planView;
    QPointer<QObject> m_propertiesView;
    QPointer<QDaliBusAccess> m_daliAccess;
    MessageHandler m_message;
    QuestionHandler m_question;
    std::function<void()> m_outputsUpdater;
};
