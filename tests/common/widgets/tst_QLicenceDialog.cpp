/*
 * Tests a widget that lists libraries in a combo box with a page for the chosen one, and the
 * dialog around it. Libraries are added first and appear after refresh(), which showing the dialog
 * also brings about. The tests follow page changes and closing with QPointer, because old pages
 * and closed dialogs are deleted through the event loop.
 */
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <QtTest>

#include "KitTestSupport.h"
#include "QLicenceDialog.h"
#include "QLicenceWidget.h"

namespace {
QLicenceLibrary licenceRows()
{
    QLicenceLibrary library;
    library.name = QStringLiteral("zlib");
    // Items with a caption and a value become rows of labels; the third argument is the text shown
    // for the link.
    library.items << QLicenceItem(QStringLiteral("Name"), QStringLiteral("zlib"))
                  << QLicenceItem(QStringLiteral("Project"), QStringLiteral("https://example.invalid/zlib"),
                                  QStringLiteral("zlib home"));
    return library;
}

QLicenceLibrary licenceText()
{
    QLicenceLibrary library;
    library.name = QStringLiteral("Qt");
    // An item with one text alone gives a page with a read-only text edit instead of rows.
    library.items << QLicenceItem(QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE"));
    return library;
}
} // namespace

class tst_QLicenceDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void withoutLibraries();
    void pages();
    void shownEntriesAddedLater();
    void closingDeletes();
};

void tst_QLicenceDialog::withoutLibraries()
{
    QLicenceWidget widget;
    widget.refresh();
    // With nothing added, refresh() builds no page, so page() may be null and callers have to
    // check it.
    QVERIFY(!widget.page());
    QCOMPARE(widget.comboBox()->count(), 0);
    QCOMPARE(widget.headerLabel()->text(), QStringLiteral("This software is using the following libraries:"));
}

void tst_QLicenceDialog::pages()
{
    QLicenceWidget widget;
    widget.addLibrary(licenceRows());
    widget.addLibrary(licenceText());
    widget.refresh();
    QCOMPARE(widget.comboBox()->count(), 2);
    QPointer<QWidget> first = widget.page();
    QVERIFY(first);
    const QList<QLabel *> labels = first->findChildren<QLabel *>();
    // Two rows with a caption and a value label each make at least four labels.
    QVERIFY(labels.size() >= 4);
    bool link = false;
    for (QLabel *l : labels)
        link = link || (l->textFormat() == Qt::RichText && l->openExternalLinks() &&
                        l->text() == QStringLiteral("<a href=\"https://example.invalid/zlib\">zlib home</a>"));
    QVERIFY(link);
    widget.comboBox()->setCurrentIndex(1);
    QVERIFY(widget.page() != first);
    QVERIFY(first); // deleted later, not at once
    // Runs the event loop until the deferred deletion has cleared the pointer.
    QTRY_VERIFY(!first);
    QCOMPARE(widget.page()->findChildren<QTextEdit *>().size(), 1);
    QVERIFY(widget.page()->findChildren<QTextEdit *>().first()->isReadOnly());
    QCOMPARE(widget.currentIndex(), 1);
}

void tst_QLicenceDialog::shownEntriesAddedLater()
{
    QLicenceDialog *dialog = QLicenceDialog::create(QStringLiteral("Third-part legal notes"));
    QCOMPARE(dialog->buttonBox()->buttons().size(), 1);
    QVERIFY(dialog->buttonBox()->button(QDialogButtonBox::Ok));
    dialog->addLibrary(licenceRows());
    // Adding a library does not fill the combo box; the entry turns up when the dialog is shown.
    QCOMPARE(dialog->licenceWidget()->comboBox()->count(), 0);
    dialog->show();
    QCOMPARE(dialog->licenceWidget()->comboBox()->count(), 1);
    dialog->accept();
    // 1 is QDialog::Accepted. The dialog can still be read here, right after accept().
    QCOMPARE(dialog->result(), 1);
}

void tst_QLicenceDialog::closingDeletes()
{
    // The cast selects the overload that takes a QWidget, which gives the default title and a
    // Close button, where the one called with a title gives Ok.
    QPointer<QLicenceDialog> dialog = QLicenceDialog::create(static_cast<QWidget *>(nullptr));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Third-part legal notes"));
    QVERIFY(dialog->buttonBox()->button(QDialogButtonBox::Close));
    dialog->show();
    dialog->close();
    // close() deletes the dialog by itself, so its creator must not delete it again or keep a
    // plain pointer to it.
    QTRY_VERIFY(!dialog);
}

QTEST_MAIN(tst_QLicenceDialog)
#include "tst_QLicenceDialog.moc"
