/*
 * Wraps the profile finder widget in a borderless dialog with Ok and Cancel and keeps the user's
 * choice for the caller. selectedProfile and selectedMode follow the selection while the dialog is
 * open, but selectedPath is filled only in accept, so a caller has to check the dialog's result
 * before using them.
 */
#include "QtKvlProfileFinderDialog.h"

#include "CFXLFixture.h"
#include "QKvlApplication.h"
#include "QKvlStyle.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlProfileFinderWidget.h"

#include <QPainter>
#include <QStyleOption>

QtKvlProfileFinderDialog::QtKvlProfileFinderDialog(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    QDialogBorderless::setContentsMargins(0, 0, 0, 0);
    m_widget = new QtKvlProfileFinderWidget(this);
    setContentWidget(m_widget);
    setTitle(tr("Find profile"));
    polishButtons();
    setResizable(true);
    setMinimumSize(int(QKvlStyle::scaledValue(350)), int(QKvlStyle::scaledValue(500)));
    connect(m_widget, &QtKvlProfileFinderWidget::fixtureDoubleClicked, this,
            &QtKvlProfileFinderDialog::onFixtureDoubleClicked);
    connect(m_widget, &QtKvlProfileFinderWidget::profileSelectionChanged, this,
            &QtKvlProfileFinderDialog::onProfileSelectionChanged);
}

void QtKvlProfileFinderDialog::setSearchText(const QString &text)
{
    m_widget->setSearchText(text);
}

void QtKvlProfileFinderDialog::accept()
{
    auto *window = qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow());
    if (window)
        window->beginBusy(tr("Creating profile..."));
    // Stored before the base accept ends the dialog, so that the values are in place when its
    // result is handled.
    selectedPath = m_widget->selectedPath();
    selectedMode = m_widget->selectedMode();
    if (window)
        window->endBusy();
    QDialogBorderless::accept();
}

void QtKvlProfileFinderDialog::reject()
{
    QDialogBorderless::reject();
}

// Mode 0 is a valid choice and a negative one means none; a double click that yields no path or no
// mode leaves the dialog open.
void QtKvlProfileFinderDialog::onFixtureDoubleClicked()
{
    // A double-clicked profile or mode is the user's choice: as Ok.
    if (!m_widget->selectedPath().isEmpty() && m_widget->selectedMode() >= 0)
        accept();
}

void QtKvlProfileFinderDialog::onProfileSelectionChanged(CFXLFixture *pFixtureSelection)
{
    selectedProfile = pFixtureSelection;
    // Without a profile the mode falls back to -1, so the mode of the previous selection does not
    // linger.
    selectedMode = pFixtureSelection ? pFixtureSelection->currentMode : -1;
}

void QtKvlProfileFinderDialog::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QDialogBorderless::paintEvent(event);
}
