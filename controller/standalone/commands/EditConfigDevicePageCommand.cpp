#include "EditConfigDevicePageCommand.h"

#include "CSAControllerDevice.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

EditConfigDevicePageCommand::EditConfigDevicePageCommand(CSADevicePage *page, const CSADevicePageSettings &settings,
                                                         QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_page(page), m_new(settings)
{
    setText(QtKvlWord::tr(QStringLiteral("Edit page")));
    if (page)
        page->getSettings(m_old);
}

void EditConfigDevicePageCommand::apply(const CSADevicePageSettings &settings)
{
    if (!m_page)
        return;
    m_page->applySettings(settings);
    ISAOutputRefresh::refreshDevice(m_page->device());
}

void EditConfigDevicePageCommand::redo()
{
    QTimerLocker lock(QStringLiteral("EditConfigDevicePageCommand::redo"));
    apply(m_new);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditConfigDevicePageCommand::undo()
{
    QTimerLocker lock(QStringLiteral("EditConfigDevicePageCommand::undo"));
    apply(m_old);
    emit updateView();
    QKvlUndoCommand::undo();
}
