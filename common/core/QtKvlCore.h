#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

class QtKvlCoreBuilder;

// The core singleton: holds the builder that the running program installed
// and asks the user for a replacement when a show names a profile file that
// the library does not have.
class QtKvlCore : public QObject
{
    Q_OBJECT
public:
    static QtKvlCore *instance();

    QtKvlCoreBuilder *getBuilder() const { return m_builder; }
    // Takes ownership. The program installs its builder once at start-up; a
    // builder stored earlier is neither deleted nor returned. The builder's
    // class is defined with the show model, above the core, so the deleter is
    // made where the class is known.
    template <typename Builder>
    void setBuilder(Builder *builder)
    {
        installBuilder(builder, [](QtKvlCoreBuilder *b) { delete static_cast<Builder *>(b); });
    }
    void connectSignals();

    // Raises the missing-profile question and returns the replacement path
    // (empty when the user chose none). Safe from any thread: on the core's
    // own thread the question is asked directly, elsewhere the caller blocks
    // until the GUI thread has answered.
    QString askForMissingProfile(const QString &fileName);

    // Path chosen by the last missing-profile question; empty when none.
    QString replacementFileName;

    // Replaces the question dialogs, for automated runs: returns the chosen path.
    using MissingProfileResolver = QString (*)(const QString &fileName);
    void setMissingProfileResolver(MissingProfileResolver resolver) { m_resolver = resolver; }

signals:
    void fxlMissingQuestion(QString fileName);

public slots:
    void onFxlMissingQuestion(QString fileName);

private:
    // Asks (dialogs or the resolver) and returns the answer; GUI thread only.
    QString answerMissingProfile(const QString &fileName);

    using BuilderDeleter = void (*)(QtKvlCoreBuilder *);
    void installBuilder(QtKvlCoreBuilder *builder, BuilderDeleter deleter);

    QtKvlCore();
    ~QtKvlCore() override;
    friend struct QtKvlCoreHolder;

    QtKvlCoreBuilder *m_builder = nullptr;
    BuilderDeleter m_builderDeleter = nullptr;
    MissingProfileResolver m_resolver = nullptr;
    bool m_connected = false;
    // Guards the answers; never held while a question is asked.
    QMutex m_answerMutex;
    // The answer to the question a worker waits on (workers ask one at a time).
    QString m_workerAnswer;
};
