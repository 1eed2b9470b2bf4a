#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace testsupport {

// Answers a file dialog (the widget dialog Qt shows here) as a user who
// knows the path: the name put into its file name field whole (typed key by
// key, the completer's list would take the Return), then Return. A dialog
// without that field is rejected; false then.
inline bool enterInFileDialog(QFileDialog *dialog, const QString &path)
{
    auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name) {
        if (dialog)
            dialog->reject();
        return false;
    }
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
    return true;
}

} // namespace testsupport
