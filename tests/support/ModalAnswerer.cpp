#include "ModalAnswerer.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace testsupport {

ModalAnswerer::ModalAnswerer(Answer toQuestions) : m_toQuestions(toQuestions)
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
    m_timer.start();
}

int ModalAnswerer::count(const QString &words) const
{
    int n = 0;
    for (const QString &t : texts)
        n += t.contains(words) ? 1 : 0;
    return n;
}

// True while a pop-up menu is up (picked from, or left to close).
bool ModalAnswerer::pickInMenu()
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    if (menuEntry.isEmpty() && !menuPath.isEmpty())
        menuEntry = menuPath.takeFirst();
    for (QAction *action : menu->actions()) {
        if (!menuEntry.isEmpty() && action->text() == menuEntry && menu->isVisible()) {
            menuEntry.clear();
            // The menu takes a release only after the mouse moved.
            const QPoint at = menu->actionGeometry(action).center();
            QTest::mouseMove(menu, at - QPoint(2, 0));
            QTest::mouseMove(menu, at);
            if (action->menu()) {
                // Pointed at, the entry opens its submenu, which becomes the
                // active pop-up.
                menu->setActiveAction(action);
                return true;
            }
            // Clicked once this answer has returned: what the entry does
            // then runs outside it, so the dialogs it opens are answered.
            QPointer<QMenu> picked(menu);
            QTimer::singleShot(0, &m_timer, [this, picked, at] {
                if (!picked)
                    return;
                QTest::mouseClick(picked, Qt::LeftButton, Qt::NoModifier, at);
                if (picked && picked->isVisible()) {
                    texts << QStringLiteral("menu stayed open");
                    picked->close();
                }
            });
            return true;
        }
    }
    // A submenu pointed at opens after a moment; its entry is picked there.
    QAction *pointed = menu->activeAction();
    if (!menuEntry.isEmpty() && pointed && pointed->menu() && !pointed->menu()->isVisible())
        return true;
    if (!menuEntry.isEmpty()) {
        texts << QStringLiteral("no menu entry ") + menuEntry;
        menu->close();
    }
    return true;
}

void ModalAnswerer::answer()
{
    if (pickInMenu())
        return;
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || (leave && leave(dialog)))
        return;
    // The program's progress dialog (the memory test's), known by its
    // class name: this library does not link the widget kit.
    if (QDialog *progress = dialog->inherits("QDialogProgressBar") ? dialog : nullptr) {
        const QString label = progress->property("labelText").toString();
        if (label.contains(QStringLiteral("passed")) || label.contains(QStringLiteral("failed"))) {
            texts << label;
            if (QPushButton *close = progress->findChild<QPushButton *>())
                QTest::mouseClick(close, Qt::LeftButton);
        } else if (duringTest) {
            duringTest();
        }
        return;
    }
    QStringList labels;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        labels << label->text();
    const QString text = labels.join(QLatin1Char('|'));
    texts << text;
    dialogs << QString::fromLatin1(dialog->metaObject()->className());
    bool yes = m_toQuestions == Yes;
    for (const QString &words : qAsConst(yesTo))
        yes = yes || text.contains(words);
    auto *box = dialog->findChild<QDialogButtonBox *>();
    QPushButton *button = nullptr;
    if (box) {
        button = box->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No);
        if (!button)
            button = box->button(QDialogButtonBox::Ok);
    }
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        dialog->reject();
}

} // namespace testsupport
