/*
 * Wraps the profile builder view in an Ok/Cancel dialog and carries the built profile from the
 * view to the caller. The dialog owns m_built until takeProfile() empties it; whatever is still
 * there is deleted on Cancel, on the next Ok or with the dialog.
 */
#include "QtKvlProfileBuilderDialog.h"

#include "CFXLFixture.h"
#include "QKvlApplication.h"
#include "QKvlStyle.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlProfileBuilderView.h"

#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

QtKvlProfileBuilderDialog::QtKvlProfileBuilderDialog(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    QDialogBorderless::setContentsMargins(0, 0, 0, 0);
    polishButtons();
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new QtKvlProfileBuilderView(this);
    layout->addWidget(m_view);
    setContentLayout(layout);
    setResizable(true);
    setMinimumHeight(int(QKvlStyle::scaledValue(275)));
    setTitle(tr("Create profile"));
}

QtKvlProfileBuilderDialog::~QtKvlProfileBuilderDialog()
{
    // A profile nobody took goes with the dialog.
    delete m_built;
}

CFXLFixture *QtKvlProfileBuilderDialog::takeProfile()
{
    CFXLFixture *profile = m_built;
    m_built = nullptr;
    return profile;
}

void QtKvlProfileBuilderDialog::accept()
{
    // The cast gives null when the main window is of another type; the profile is then built
    // without the busy notice.
    auto *window = qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow());
    if (window)
        window->beginBusy(tr("Creating profile..."));
    m_view->buildProfile();
    // Frees the result of an earlier Ok that was not taken; deleting null does nothing.
    delete m_built;
    m_built = m_view->takeProfile();
    if (window)
        window->endBusy();
    // Closing comes last, so code that reacts to the accepted dialog already finds the new profile
    // in m_built.
    QDialogBorderless::accept();
}

void QtKvlProfileBuilderDialog::reject()
{
    m_view->clearProfile();
    delete m_built;
    // Cleared so that the destructor does not delete it again and profile() returns null after
    // Cancel.
    m_built = nullptr;
    QDialogBorderless::reject();
}

void QtKvlProfileBuilderDialog::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QDialogBorderless::paintEvent(event);
}
