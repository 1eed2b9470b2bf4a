/*
 * Polls QApplication::activeModalWidget() from a QTimer and hands the first visible widget that
 * passes the wants test to the answer, once. The constructors tie the timer to the object, while
 * start() puts it on the heap under qApp, where it ends itself. Both take their first look through
 * poll() at interval 0 and slow down to kNextModalPollMs after a miss.
 */
#include "NextModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QObject>
#include <QtTest>

#include <utility>

namespace testsupport {

namespace {
constexpr int kNextModalPollMs = 10;

// Drops every '&', so "&Save" and "Save" compare equal.
QString nextModalButtonText(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The test function and data row running now ("" outside a test).
QByteArray nextModalRunningTest()
{
    QByteArray running(QTest::currentTestFunction());
    // Row "b" of function "a" gives "a/b", so start() can tell two rows of one function apart.
    if (const char *tag = QTest::currentDataTag())
        running.append('/').append(tag);
    return running;
}
} // namespace

NextModal::NextModal(Wants wantsIt, Answer answerIt)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this, wantsIt, answerIt]() {
        QWidget *modal = wanted(wantsIt);
        if (!modal) {
            m_timer.setInterval(kNextModalPollMs);
            return;
        }
        m_timer.stop();
        // Set before the answer runs, so fired() is already true inside it.
        m_fired = true;
        answerIt(modal);
    });
    poll(m_timer);
}

NextModal::NextModal(std::function<void(QDialog *)> answerIt)
    : NextModal(wants<QDialog>(), answerAs<QDialog>(std::move(answerIt)))
{
}

NextModal::~NextModal() = default;

QWidget *NextModal::wanted(const Wants &wantsIt)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && wantsIt(modal) ? modal : nullptr;
}

void NextModal::start(Wants wantsIt, Answer answerIt)
{
    auto *timer = new QTimer(qApp);
    const QByteArray startedIn = nextModalRunningTest();
    QObject::connect(timer, &QTimer::timeout, qApp,
                     [timer, startedIn, wantsIt = std::move(wantsIt), answerIt = std::move(answerIt)]() {
        if (nextModalRunningTest() != startedIn) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        QWidget *modal = wanted(wantsIt);
        if (!modal) {
            timer->setInterval(kNextModalPollMs);
            return;
        }
        timer->stop();
        // Deletion waits for the event loop because the lambda running here, with the captured
        // answerIt it is about to call, belongs to this timer's connection.
        timer->deleteLater();
        answerIt(modal);
    });
    poll(*timer);
}

void NextModal::poll(QTimer &timer)
{
    timer.setInterval(0);
    timer.start();
}

void NextModal::click(const QString &buttonText, std::function<void(QWidget *)> check)
{
    const QString wantedText = nextModalButtonText(buttonText);
    start(wants<QWidget>(), [wantedText, check](QWidget *modal) {
        if (check)
            check(modal);
        // The first button with the wanted text wins, and the return keeps the dialog from being
        // rejected after its click.
        for (QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
            if (nextModalButtonText(button->text()).compare(wantedText, Qt::CaseInsensitive) == 0) {
                button->click();
                return;
            }
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
}

} // namespace testsupport
