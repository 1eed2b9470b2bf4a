/*
 * Puts the colour control dialog in place of the one the current widget host would create. Other
 * questions go to the next host, or to the base class when there is none.
 */
#include "QDialogControlColorHost.h"

#include "QDialogControlColor.h"

#include <QSettings>

QDialogControlColorHost::QDialogControlColorHost(QKvlWidgetHost *next) : m_next(next) {}

QDialogControlColorHost::~QDialogControlColorHost() = default;

std::unique_ptr<QSettings> QDialogControlColorHost::settings() const
{
    return m_next ? m_next->settings() : QKvlWidgetHost::settings();
}

QWidget *QDialogControlColorHost::mainWindow() const
{
    return m_next ? m_next->mainWindow() : QKvlWidgetHost::mainWindow();
}

QWidget *QDialogControlColorHost::mainView() const
{
    return m_next ? m_next->mainView() : QKvlWidgetHost::mainView();
}

// Never handed on to the next host: this answer is the reason for the class.
QDialogColorEditBase *QDialogControlColorHost::createColorDialog(QWidget *parent,
                                                                 QDialogButtonBox::StandardButtons buttons, int mode,
                                                                 bool palette) const
{
    return new QDialogControlColor(parent, buttons, mode, palette);
}

// The static pointer lets repeated calls return early instead of stacking hosts. The host is never
// deleted here, and the one it fronts must outlive it, since the pointer is kept.
void QDialogControlColorHost::install()
{
    static QDialogControlColorHost *host = nullptr;
    if (host)
        return;
    QKvlWidgetHost *current = QKvlWidgetHost::instance();
    host = new QDialogControlColorHost(current);
    QKvlWidgetHost::setInstance(host);
}
