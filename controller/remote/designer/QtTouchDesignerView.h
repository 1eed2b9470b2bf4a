#pragma once

#include "ITouchDesigner.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CSADeviceInterface;
class CTouchControl;
class CTouchPage;
class CTrovaPro2TouchPage;
class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QMimeData;
class QPushButton;
class QScrollArea;
class QTabBar;
class QTouchControlWidget;
class QTrovaPro2TouchPageWidget;
class QUndoCommand;
class QVBoxLayout;
class QTrovaPro2MainWindow;
class QWidgetFixtureType;
class QtKvlCustomTabWidget;

// The view in which the user designs the pages of one touch device: a title
// bar with the live preview switch, the page tabs, the page canvas, and a
// side panel whose palettes ("Controls" and "Project") the user drags onto
// the canvas. Page actions become the touch page commands; the automatic
// navigation buttons of all pages follow the device's navigation setting.
// Holds no model data of its own.
class QtTouchDesignerView : public QWidget, public ITouchDesigner
{
    Q_OBJECT

public:
    explicit QtTouchDesignerView(QWidget *parent = nullptr);
    ~QtTouchDesignerView() override;

    // Puts one view into the window's devices area (hidden until a touch
    // device is given to it), makes the program's touch style follow its
    // device's theme and tells the remote manager which page it shows.
    static QtTouchDesignerView *install(QTrovaPro2MainWindow *window);

    void setTouchDevice(CSATouchDevice *device);
    // The device view's selection changed to this first device (null: none
    // selected): a touch device is shown here, any other kind hides the
    // view and keeps its device, an empty selection clears it.
    void showSelectedDevice(CSADeviceInterface *device);
    CSATouchDevice *touchDevice() const override { return m_device; }
    QtKvlCustomTabWidget *pageTabWidget() const override { return m_tabs; }
    QObject *designerView() override { return this; }
    QTrovaPro2TouchPageWidget *pageWidget() const { return m_canvas; }
    bool isLivePreview() const { return m_livePreview; }
    QPushButton *livePreviewButton() const { return m_liveButton; }
    QAction *duplicateAction() const { return m_duplicateAction; }
    QWidget *sidePanel() const { return m_sidePanel; }
    QList<QWidgetFixtureType *> paletteTiles() const;
    const QList<QWidgetFixtureType *> &projectTiles() const { return m_projectTiles; }

    // Places, moves or removes the automatic navigation buttons of the
    // pages (the device's when empty) for a navigation type and position,
    // as children of parent (or as one step of their own), and pushes the
    // step. False after a warning; then nothing is applied.
    bool placeAutoNavigationButtons(QObject *view, int type, int position, QList<CTrovaPro2TouchPage *> pages,
                                    QUndoCommand *parent);
    // The name followed by " (n)", n the smallest from 2 up that no name has.
    static QString uniquePageName(const QString &name, const QStringList &names);
    // The drag data of a palette tile: one entry per dynamic property.
    static QMimeData *tileDragData(const QObject *tile);

public slots:
    void OnUpdateView();
    // After an undo or a redo of one of its steps: the page's selected
    // controls show in the properties dock (QTouchPageWidget's).
    void showSelectionProperties();
    void onSelectIndex(int index);
    void onControlTabBarChanged(int index);
    void onUpdateProperties(QList<CTouchControl *> &lControls);
    void onLivePreviewToggled(bool on);
    void addPage();
    void duplicatePage(int index, QAction *action);
    void deletePage(int index);
    void movePage(int from, int to);
    void showPage(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControlsPalette(QVBoxLayout *layout);
    QWidgetFixtureType *addTile(QVBoxLayout *layout, const QString &icon, const QString &name, int id);
    void refreshProjectTab();
    void refreshNavigationTiles(const CTouchPage *page);
    // The properties dock shows the page of the current tab.
    void showCurrentPageProperties();
    void applyLivePreview(bool on);

    CSATouchDevice *m_device = nullptr;
    QtKvlCustomTabWidget *m_tabs;
    QTrovaPro2TouchPageWidget *m_canvas;
    QScrollArea *m_canvasArea;
    QList<QTouchControlWidget *> m_selection;
    QButtonGroup *m_palette;
    QAction *m_duplicateAction;
    QList<QWidgetFixtureType *> m_projectTiles;
    QList<QLabel *> m_projectLabels;
    QVBoxLayout *m_projectLayout = nullptr;
    bool m_livePreview = false;
    // The window whose properties dock shows the selection; set by install.
    QPointer<QTrovaPro2MainWindow> m_window;
    QPushButton *m_liveButton;
    QFrame *m_separator;
    QWidget *m_sidePanel;
    QTabBar *m_sideTabs;
    QScrollArea *m_controlsArea;
    QScrollArea *m_projectArea;
};
