// The kit's dialogs that delete themselves when they close do so only when
// made by their own heap helper (create()): one made on the stack, as callers
// make a message or a viewer they run modally, is answered by mouse and
// closes without being freed by its own close (QDialog::exec deletes a
// dialog that has the attribute), and one made by the helper is gone once
// closed.

#include <QPointer>
#include <QtTest>

#include <memory>

#include "KitTestSupport.h"
#include "NextModal.h"
#include "QDialogBorderless.h"
#include "QDialogMessage.h"
#include "QDialogRessourcesImport.h"
#include "QDialogText.h"
#include "QLicenceDialog.h"

namespace {

enum DeletedOnCloseKind { MessageKind, TextKind, LicenceKind, ResourcesKind };

// A dialog of the kind, made on the heap by its helper or by its constructor.
QDialogBorderless *deletedOnCloseMake(int kind, bool byHelper)
{
    const QString title = QStringLiteral("Title");
    switch (kind) {
    case MessageKind:
        return byHelper ? QDialogMessage::create(title, QStringLiteral("Text"), QDialogButtonBox::Ok)
                        : new QDialogMessage(title, QStringLiteral("Text"), QDialogButtonBox::Ok);
    case TextKind:
        return byHelper ? QDialogText::create(nullptr, title, QStringLiteral("one\ntwo\n"), true)
                        : new QDialogText(nullptr, title, QStringLiteral("one\ntwo\n"), true);
    case LicenceKind:
        return byHelper ? QLicenceDialog::create(title) : new QLicenceDialog(title);
    default:
        // No caller wants it to delete itself: it has no helper.
        return new QDialogRessourcesImport(nullptr, QStringLiteral("/tmp/show"));
    }
}

// Clicks the dialog's first button, as the user ends it.
void deletedOnCloseAnswer(QDialog *dialog)
{
    auto *borderless = static_cast<QDialogBorderless *>(dialog);
    QVERIFY(borderless->buttonBox() && !borderless->buttonBox()->buttons().isEmpty());
    QTest::mouseClick(borderless->buttonBox()->buttons().first(), Qt::LeftButton);
}

} // namespace

class tst_deletedonclose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kitTestStyle();
        QKvlWidgetHost::setInstance(&m_host);
    }
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }

    void onTheStack_data() { rows(true); }
    // Made on the stack (the constructor's dialog) and run modally: it
    // closes and lives until its scope ends.
    void onTheStack()
    {
        QFETCH(int, kind);
        // Made here as a caller makes it on the stack: the object is
        // destroyed by the scope, never by its own close.
        std::unique_ptr<QDialogBorderless> dialog(deletedOnCloseMake(kind, false));
        QPointer<QDialogBorderless> watched = dialog.get();
        testsupport::NextModal::answer(deletedOnCloseAnswer);
        dialog->exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!watched)
            dialog.release(); // freed by its close: a stack dialog would be freed twice
        QVERIFY(watched);
        QVERIFY(!dialog->isVisible());
    }

    void byItsHelper_data() { rows(false); }
    // Made by its helper and answered: it deletes itself.
    void byItsHelper()
    {
        QFETCH(int, kind);
        QPointer<QDialogBorderless> dialog = deletedOnCloseMake(kind, true);
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        testsupport::NextModal::answer(deletedOnCloseAnswer);
        dialog->exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
    }

private:
    // The kit's dialogs that delete themselves; the resources question
    // (never asked to) only on the stack.
    static void rows(bool withResources)
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("message") << int(MessageKind);
        QTest::newRow("text viewer") << int(TextKind);
        QTest::newRow("legal notices") << int(LicenceKind);
        if (withResources)
            QTest::newRow("resources import") << int(ResourcesKind);
    }

    KitTestHost m_host;
};

QTEST_MAIN(tst_deletedonclose)
#include "tst_deletedonclose.moc"
