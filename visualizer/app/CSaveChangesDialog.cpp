/*
 * Asks whether to save changes and hands the choice back as a message box button. ask() puts the
 * dialog on the stack, sets whether it may be cancelled, publishes it for shown() while the event
 * loop runs, and then reads the answer. The button handlers store the answer before they close the
 * dialog, and reject() is the one path that depends on the cancellable flag.
 */
#include "CSaveChangesDialog.h"

#include "CViscora2App.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"
#include "VscaWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace {
QString saveChangesTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

// The question that ask() runs (one at a time: it is modal).
CSaveChangesDialog *saveChangesShown = nullptr;
} // namespace

CSaveChangesDialog::CSaveChangesDialog(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(0);

    auto *picture = new QLabel(this);
    if (QKvlStyle *style = QKvlStyle::instance())
        picture->setPixmap(QPixmap(style->glyphPixmap(59848, QSize(64, 64), Qt::white)));
    picture->setFixedSize(64, 64);
    grid->addWidget(picture, 1, 1, 4, 1, Qt::AlignTop | Qt::AlignHCenter);

    auto *question = new QLabel(
        saveChangesTr("Do you want to save the changes you made in\nthe document %1 ?").arg(CViscora2App::projectTitle()),
        this);
    question->setStyleSheet(QStringLiteral("font-weight:bold;"));
    question->setMinimumWidth(340);
    grid->addWidget(question, 1, 3, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(new QLabel(saveChangesTr("Your changes will be lost if you don't save them."), this), 2, 3,
                    Qt::AlignLeft | Qt::AlignTop);

    auto *row = new QWidget(this);
    row->setFixedHeight(32);
    auto *buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addItem(new QSpacerItem(500, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    const QSize size(100, 24);
    m_yes = createTextButton(saveChangesTr("Yes"), -1, 0, QColor(), size, row);
    m_no = createTextButton(saveChangesTr("No"), -1, 0, QColor(), size, row);
    m_cancel = createTextButton(saveChangesTr("Cancel"), -1, 0, QColor(), size, row);
    for (QPushButton *b : {m_yes, m_no, m_cancel})
        buttons->addWidget(b, 0, Qt::AlignCenter);
    // The default for a dialog built directly; setCancellable() moves it to Yes when Cancel is
    // hidden.
    m_cancel->setDefault(true);
    grid->addWidget(row, 4, 3, Qt::AlignBottom | Qt::AlignHCenter);

    // Expanding spacers in columns 0, 2 and 4 share the spare width, which keeps the picture and
    // the text grouped in the middle.
    grid->addItem(new QSpacerItem(1000, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0, 5, 1);
    grid->addItem(new QSpacerItem(1000, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2, 4, 1);
    grid->addItem(new QSpacerItem(1000, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4, 5, 1);
    grid->addItem(new QSpacerItem(10, 12, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 1, 1, 3);
    grid->addItem(new QSpacerItem(10, 1000, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 3);

    setWindowTitle(saveChangesTr("Save") + QStringLiteral(" ?"));
    setFixedSize(500, 130);
    if (parent) {
        // Centres on the top-level window, even if the parent is a small child widget. The fixed
        // size must be set before this: half of 500 by 130 gives an offset of 250 and 65.
        const QWidget *top = parent->window();
        const QPoint centre = top->mapToGlobal(top->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }

    connect(m_yes, &QPushButton::clicked, this, [this] {
        // Yes and No both finish as Accepted, so the result code of exec() cannot tell them apart;
        // callers must read answer().
        m_answer = QMessageBox::Yes;
        done(QDialog::Accepted);
    });
    connect(m_no, &QPushButton::clicked, this, [this] {
        m_answer = QMessageBox::No;
        done(QDialog::Accepted);
    });
    connect(m_cancel, &QPushButton::clicked, this, &CSaveChangesDialog::reject);
}

// Clears the pointer if it still refers to this dialog, so that shown() does not return a
// destroyed one.
CSaveChangesDialog::~CSaveChangesDialog()
{
    if (saveChangesShown == this)
        saveChangesShown = nullptr;
}

// Hiding the button alone would not be enough: the flag also makes reject() ignore Escape and
// window closing.
void CSaveChangesDialog::setCancellable(bool on)
{
    m_cancellable = on;
    m_cancel->setVisible(on);
    m_cancel->setDefault(on);
    m_yes->setDefault(!on);
}

void CSaveChangesDialog::reject()
{
    // Escape, closing the window and Cancel: the changes stay, unless the
    // question must be answered.
    if (!m_cancellable)
        return;
    m_answer = QMessageBox::Cancel;
    QDialog::reject();
}

CSaveChangesDialog *CSaveChangesDialog::shown()
{
    return saveChangesShown;
}

QMessageBox::StandardButton CSaveChangesDialog::ask(QWidget *parent, bool cancellable)
{
    CSaveChangesDialog dialog(parent);
    dialog.setCancellable(cancellable);
    // The earlier pointer is put back afterwards, so a nested question would leave shown() at the
    // outer one.
    CSaveChangesDialog *before = saveChangesShown;
    saveChangesShown = &dialog;
    dialog.exec();
    saveChangesShown = before;
    return dialog.answer();
}
