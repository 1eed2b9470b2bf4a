#include "QDialogPerformanceInfo.h"

#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "QKvlStyle.h"
#include "QWidgetPerformanceInfo.h"
#include "QtKvlWord.h"
#include "WidgetKit.h"

#include <atomic>
#include <mutex>

namespace {
// Held while a report uses the registered dialog and while the dialog
// unregisters, so a dialog is never destroyed under a report.
std::mutex &perfDialogRegistryMutex()
{
    static std::mutex m;
    return m;
}
std::atomic<QDialogPerformanceInfo *> gPerfDialogInstance{nullptr};
} // namespace

QDialogPerformanceInfo::QDialogPerformanceInfo(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Tool);
    setWindowTitle(QtKvlWord::tr(QStringLiteral("Devices"), 0, -1, false));
    setMinimumSize(int(QKvlStyle::scaledValue(600)), int(QKvlStyle::scaledValue(450)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    info = new QWidgetPerformanceInfo(this);
    layout->addWidget(info);
    {
        std::lock_guard<std::mutex> guard(perfDialogRegistryMutex());
        QDialogPerformanceInfo *none = nullptr;
        gPerfDialogInstance.compare_exchange_strong(none, this);
    }
    show();
}

QDialogPerformanceInfo *QDialogPerformanceInfo::create(QWidget *parent)
{
    return kvlNewDeletedOnClose<QDialogPerformanceInfo>(parent);
}

QDialogPerformanceInfo::~QDialogPerformanceInfo()
{
    std::lock_guard<std::mutex> guard(perfDialogRegistryMutex());
    QDialogPerformanceInfo *self = this;
    gPerfDialogInstance.compare_exchange_strong(self, nullptr);
}

QDialogPerformanceInfo *QDialogPerformanceInfo::instance()
{
    return gPerfDialogInstance.load();
}

bool QDialogPerformanceInfo::exists()
{
    return gPerfDialogInstance.load(std::memory_order_relaxed) != nullptr;
}

void QDialogPerformanceInfo::report(int group, int line, const QString &text, double milliseconds)
{
    // The engine tick reports here and never waits for the GUI thread: while
    // the dialog registers or unregisters, the report is left out.
    std::unique_lock<std::mutex> guard(perfDialogRegistryMutex(), std::try_to_lock);
    if (!guard.owns_lock())
        return;
    if (QDialogPerformanceInfo *dialog = gPerfDialogInstance.load())
        dialog->addTiming(group, line, text, milliseconds);
}

void QDialogPerformanceInfo::addTiming(int group, int line, const QString &text, double milliseconds)
{
    info->addTiming(group, line, text, milliseconds);
}

void QDialogPerformanceInfo::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
