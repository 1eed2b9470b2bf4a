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
#include "QKvlLineText.h"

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
    if (QThread::currentThread() == thread()) {
        // A blocking queued emission from the core's own thread would wait
        // for itself for ever: ask directly. The answer is taken at once, as
        // the dialogs' own event loops may serve a worker's question meanwhile.
        const QString answer = answerMissingProfile(fileName);
        QMutexLocker lock(&m_answerMutex);
        replacementFileName = answer;
        return answer;
    }
    // Workers ask one at a time. The GUI thread never takes this lock: it may
    // have to ask itself while a worker's question waits for it.
    static QMutex workerQuestions;
    QMutexLocker questions(&workerQuestions);
    if (m_connected) {
        emit fxlMissingQuestion(fileName);
    } else {
        // Before start-up connected the question, it still has to be asked on
        // the GUI thread: dialogs cannot be shown from a worker.
        QMetaObject::invokeMethod(this, "onFxlMissingQuestion", Qt::BlockingQueuedConnection,
                                  Q_ARG(QString, fileName));
    }
    QMutexLocker lock(&m_answerMutex);
    return m_workerAnswer;
}

void QtKvlCore::onFxlMissingQuestion(QString fileName)
{
    const QString answer = answerMissingProfile(fileName);
    QMutexLocker lock(&m_answerMutex);
    replacementFileName = answer;
    m_workerAnswer = answer;
}

QString QtKvlCore::answerMissingProfile(const QString &fileName)
{
    if (m_resolver)
        return m_resolver(fileName);
    // The name comes from the file being read: shown on one line, without
    // marks that would turn the question or the dialog's title around.
    const QString shown = QKvlLineText::fromName(fileName);
    QMessageBox::warning(nullptr, QtKvlWord::tr(QStringLiteral("Warning"), 0, -1, false),
                         QStringLiteral("Unable to find the %1 library").arg(shown), QMessageBox::Ok);
    return QFileDialog::getOpenFileName(nullptr, shown, QKvlLibraryPath::get(), QStringLiteral("fxl2 Files (*.fxl2)"));
}
