#include "QtKvlCore.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QMutex>
#include <QThread>

#include "QtKvlWord.h"

// The profile library's folder is known to the profile library, which sits
// above the core; it registers a provider at start-up.
#include "QKvlLibraryPath.h"

struct QtKvlCoreHolder
{
    QtKvlCore core;
};

namespace {
// Static object of the program: constructed before main() in the main thread,
// destroyed after main() has returned.
QtKvlCoreHolder g_core;
} // namespace

QtKvlCore::QtKvlCore()
    : QObject(nullptr)
{
    setObjectName(QStringLiteral("QtKvlCore"));
}

QtKvlCore::~QtKvlCore()
{
    if (m_builder && m_builderDeleter)
        m_builderDeleter(m_builder);
    m_builder = nullptr;
}

QtKvlCore *QtKvlCore::instance()
{
    return &g_core.core;
}

void QtKvlCore::installBuilder(QtKvlCoreBuilder *builder, BuilderDeleter deleter)
{
    m_builder = builder;
    m_builderDeleter = deleter;
}

void QtKvlCore::connectSignals()
{
    if (m_connected)
        return;
    m_connected = connect(this, SIGNAL(fxlMissingQuestion(QString)), this, SLOT(onFxlMissingQuestion(QString)),
                          Qt::BlockingQueuedConnection);
}

QString QtKvlCore::askForMissingProfile(const QString &fileName)
{
    // Only one question at a time: the answer is a single shared field.
    static QMutex questionMutex;
    QMutexLocker lock(&questionMutex);
    if (QThread::currentThread() == thread()) {
        // A blocking queued emission from the core's own thread would wait
        // for itself for ever: ask directly.
        onFxlMissingQuestion(fileName);
    } else if (m_connected) {
        emit fxlMissingQuestion(fileName);
    } else {
        // Before start-up connected the question, it still has to be asked on
        // the GUI thread: dialogs cannot be shown from a worker.
        QMetaObject::invokeMethod(this, "onFxlMissingQuestion", Qt::BlockingQueuedConnection,
                                  Q_ARG(QString, fileName));
    }
    return replacementFileName;
}

void QtKvlCore::onFxlMissingQuestion(QString fileName)
{
    replacementFileName.clear();
    if (m_resolver) {
        replacementFileName = m_resolver(fileName);
        return;
    }
    QMessageBox::warning(nullptr, QtKvlWord::tr(QStringLiteral("Warning"), 0, -1, false),
                         QStringLiteral("Unable to find the %1 library").arg(fileName), QMessageBox::Ok);
    replacementFileName = QFileDialog::getOpenFileName(nullptr, fileName, QKvlLibraryPath::get(),
                                                       QStringLiteral("fxl2 Files (*.fxl2)"));
}
