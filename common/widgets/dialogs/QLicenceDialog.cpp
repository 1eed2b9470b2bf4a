/*
 * Hosts a licence widget in a dialog, either with a Close button and a standard title or with Ok
 * and a title from the caller. Both constructors end in buildContent(), which creates the widget
 * that addLibrary() and showEvent() rely on.
 */
#include "QLicenceDialog.h"

#include <QVBoxLayout>

#include "QLicenceWidget.h"
#include "WidgetKit.h"

QLicenceDialog::QLicenceDialog(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Close)
{
    setTitle(kvlTr("Third-part legal notes"));
    buildContent();
}

QLicenceDialog::QLicenceDialog(const QString &title)
    : QDialogBorderless(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
{
    buttonBox()->setStandardButtons(QDialogButtonBox::Ok);
    setTitle(title);
    // Must follow setStandardButtons(), which has just replaced the button objects.
    polishButtons();
    buildContent();
}

QLicenceDialog *QLicenceDialog::create(QWidget *parent)
{
    return kvlNewDeletedOnClose<QLicenceDialog>(parent);
}

QLicenceDialog *QLicenceDialog::create(const QString &title)
{
    return kvlNewDeletedOnClose<QLicenceDialog>(title);
}

void QLicenceDialog::buildContent()
{
    auto *content = new QWidget(this);
    m_contentLayout = new QVBoxLayout(content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    m_widget = new QLicenceWidget(content);
    m_contentLayout->addWidget(m_widget, 1);
    m_widget->refresh();
    setContentWidget(content);
}

void QLicenceDialog::addLibrary(const QLicenceLibrary &library)
{
    m_widget->addLibrary(library);
}

void QLicenceDialog::accept()
{
    QDialog::accept();
}

void QLicenceDialog::showEvent(QShowEvent *event)
{
    // Refreshed at each show as well as in buildContent(), since libraries can be added in
    // between; it runs before the base class handles the event.
    m_widget->refresh();
    QDialogBorderless::showEvent(event);
}
