/*
 * Shows a fixed text read-only and can save it to a file chosen by the user. The constructor
 * builds a tool bar above the text view; its save button leads to onSaveButtonClicked(), which
 * asks for a path, calls writeTextFile() and reports the outcome in a message box. What gets saved
 * is m_text, the string given at construction, not the contents of the view.
 */
#include "QDialogText.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

#include "QDialogMessage.h"
#include "QKvlStyle.h"
#include "WidgetKit.h"

QDialogText::QDialogText(QWidget *parent, const QString &title, const QString &text, bool showToolBar)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    , m_title(title)
    , m_text(text)
    , m_toolBarShown(showToolBar)
{
    auto s = [](float v) { return int(QKvlStyle::scaledValue(v)); };
    buttonBox()->setStandardButtons(QDialogButtonBox::Ok);
    // Comes after setStandardButtons(), which deletes the previous standard buttons and creates
    // new ones.
    polishButtons();
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QStringLiteral("QDialogMessage"));
    setTitle(title);
    m_mainLayout = new QVBoxLayout;
    m_mainLayout->setContentsMargins(s(0), s(0), s(0), s(0));
    m_mainLayout->setSpacing(s(0));
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("StandardToolBar"));
    m_toolBarLayout = new QHBoxLayout(m_toolBar);
    m_toolBarLayout->setContentsMargins(s(10), s(5), s(10), s(5));
    m_toolBarLayout->setSpacing(s(5));
    m_mainLayout->addWidget(m_toolBar);
    // The tool bar is built even when it isn't wanted and is merely hidden, so the button
    // accessors never return null.
    m_toolBar->setVisible(showToolBar);
    m_saveButton = new QPushButton(kvlTr("Save"), m_toolBar);
    m_saveButton->setObjectName(QStringLiteral("StandardButton"));
    m_printButton = new QPushButton(kvlTr("Print"), m_toolBar);
    m_printButton->setObjectName(QStringLiteral("StandardButton"));
    m_toolBarLayout->addWidget(m_saveButton);
    m_toolBarLayout->addWidget(m_printButton);
    m_toolBarLayout->addStretch();
    auto *textLayout = new QVBoxLayout;
    textLayout->setContentsMargins(s(10), s(10), s(10), s(10));
    m_textView = new QTextEdit(this);
    m_textView->setReadOnly(true);
    m_textView->setPlainText(text);
    QFont font(QStringLiteral("Courier"));
    font.setPointSize(10);
    m_textView->setFont(font);
    m_textView->setFontPointSize(10);
    textLayout->addWidget(m_textView);
    m_mainLayout->addLayout(textLayout);
    m_printButton->hide();
    setContentLayout(m_mainLayout);
    connect(m_saveButton, &QPushButton::clicked, this, &QDialogText::onSaveButtonClicked);
    connect(m_printButton, &QPushButton::clicked, this, &QDialogText::onPrintButtonClicked);
}

QDialogText *QDialogText::create(QWidget *parent, const QString &title, const QString &text, bool showToolBar)
{
    return kvlNewDeletedOnClose<QDialogText>(parent, title, text, showToolBar);
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so returning
// early leaves an existing file untouched.
bool QDialogText::writeTextFile(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream << m_text;
    // The stream buffers its output, so it must be emptied into the file before commit(); text
    // still buffered would miss the saved file.
    stream.flush();
    // Also false when an earlier write failed, for instance on a full disk.
    return file.commit();
}

void QDialogText::onSaveButtonClicked()
{
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save File"), m_defaultFileName, tr("Text (*.txt)"));
    // An empty path means that the user cancelled, so nothing is written or reported.
    if (path.isEmpty())
        return;
    const bool written = writeTextFile(path);
    QDialogMessage *result = QDialogMessage::create(
        kvlTr("Write file"), written ? kvlTr("File written successfully") : kvlTr("Impossible to open the file."),
        QDialogButtonBox::Ok);
    // Shown before centring so that the box has its real size by then; exec() afterwards blocks
    // until it is closed. The box deletes itself, so result must not be used after that.
    result->show();
    centerDialog(result);
    result->exec();
}

void QDialogText::onPrintButtonClicked()
{
}
